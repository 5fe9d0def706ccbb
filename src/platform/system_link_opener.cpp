/*
 * Opens a link by spawning kProgram with the address's web form as its argument.
 */
#include "platform/system_link_opener.h"

#include <string>
#include <vector>

#include "platform/link_address.h"
#include "platform/posix_spawner.h"

namespace larkspin {

// A spawner passed in is borrowed and must outlive this object; null creates an owned one.
SystemLinkOpener::SystemLinkOpener(ProcessSpawner* spawner)
    : ownSpawner_(spawner ? nullptr : std::make_unique<PosixSpawner>()),
      spawner_(spawner ? spawner : ownSpawner_.get()) {}

SystemLinkOpener::~SystemLinkOpener() = default;

bool SystemLinkOpener::Launch(std::string_view address) {
  return spawner_->Spawn({kProgram, WebFormOfLink(address)});
}

}  // namespace larkspin
