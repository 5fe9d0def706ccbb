/*
 * Tells whether a load has ended by comparing its number with the manager's count.
 */
#include "platform/core/scene_load.h"

#include "platform/core/scene_manager.h"

namespace larkspin {

bool SceneLoad::IsDone() const { return !manager_ || number_ <= manager_->loadsEnded_; }

}  // namespace larkspin
