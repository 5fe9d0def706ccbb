/*
 * Puts one check in front of every opener: Launch, which subclasses supply, runs only after
 * IsOpenableLink has accepted the address.
 */
#include "platform/services/link_opener.h"

#include "platform/services/link_address.h"
#include "platform/core/log.h"

namespace larkspin {

bool LinkOpener::Open(std::string_view address) {
  if (!IsOpenableLink(address)) {
    spdlog::warn("link '{}' not opened: expected an address starting with '{}' or '{}'", address,
                 kWebScheme, kStoreScheme);
    return false;
  }
  return Launch(address);
}

}  // namespace larkspin
