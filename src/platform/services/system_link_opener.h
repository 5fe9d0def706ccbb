#pragma once
// Opens links on a Linux desktop with xdg-open, which hands web pages to the browser. Store pages
// go as the store's web page, since nothing on a desktop handles "appstore:". xdg-open is started
// from an argument vector, so the address is one argument and never reaches a shell. In the
// browser the page opens them.

#include <memory>
#include <string_view>

#include "platform/services/link_opener.h"
#include "platform/services/process_spawner.h"

namespace larkspin {

class SystemLinkOpener : public LinkOpener {
 public:
  static constexpr const char* kProgram = "xdg-open";

  // Without a spawner, programs are started with posix_spawnp.
  explicit SystemLinkOpener(ProcessSpawner* spawner = nullptr);
  ~SystemLinkOpener() override;

 protected:
  bool Launch(std::string_view address) override;

 private:
  std::unique_ptr<ProcessSpawner> ownSpawner_;
  ProcessSpawner* spawner_;
};

}  // namespace larkspin
