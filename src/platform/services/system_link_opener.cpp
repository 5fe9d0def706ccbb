#include "platform/services/system_link_opener.h"

#include <string>
#include <vector>

#include "platform/services/link_address.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include "platform/services/posix_spawner.h"
#endif

namespace larkspin {

#ifdef __EMSCRIPTEN__
// The page opens links in a new tab, unless a spawner was given; node, which runs the headless
// game, has no window.
EM_JS(int, OpenInNewTab, (const char* address), {
  if (typeof window === 'undefined') return 0;
  window.open(UTF8ToString(address), '_blank', 'noopener');
  return 1;
});

SystemLinkOpener::SystemLinkOpener(ProcessSpawner* spawner) : spawner_(spawner) {}

bool SystemLinkOpener::Launch(std::string_view address) {
  if (spawner_) return spawner_->Spawn({kProgram, WebFormOfLink(address)});
  return OpenInNewTab(WebFormOfLink(address).c_str()) != 0;
}
#else
SystemLinkOpener::SystemLinkOpener(ProcessSpawner* spawner)
    : ownSpawner_(spawner ? nullptr : std::make_unique<PosixSpawner>()),
      spawner_(spawner ? spawner : ownSpawner_.get()) {}

bool SystemLinkOpener::Launch(std::string_view address) {
  return spawner_->Spawn({kProgram, WebFormOfLink(address)});
}
#endif

SystemLinkOpener::~SystemLinkOpener() = default;

}  // namespace larkspin
