#pragma once
// Refills a pile: every `delay` seconds, if nothing hangs under its node any more, it puts
// `limit` copies of `objToFill` there, all at the node's origin and switched on. The copies are
// its own, not taken from the pool: first those it made before that have since been switched
// off (used up: pressed, thrown away), placed as a new copy would be. Objects are never freed
// during play, so a pile that made new ones at every refill would grow the scene for as long as
// the game runs. A pile holds at most kMaxStackItems.
//
// Its copies are all made when it starts, switched off and hung under the pool: as many as the
// pile holds, and as many more as can be away from it at once (see CopiesAwayAtOnce), so that
// a refill in play makes none.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class FillStack : public Component {
 public:
  // Set by the scene file.
  float delay = 1.0f;
  SceneObject* objToFill = nullptr;
  std::int32_t limit = 1;

  static void Describe(FieldTable<FillStack>& table);

  void OnStart() override;

  // The copies it has made so far.
  std::size_t CopyCount() const { return copies_.size(); }

 private:
  void MakeCopies();
  void FillArray();
  // The first free copy at or after `searchFrom`, else a new one; `searchFrom` moves past it.
  SceneObject& NextCopy(std::size_t& searchFrom);

  std::vector<SceneObject*> copies_;
};

}  // namespace larkspin
