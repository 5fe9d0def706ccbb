/*
 * Owns the services and fills services_ with pointers into this object, ready for scenes to use.
 */
#include "app/desktop/desktop_services.h"

#include <utility>

namespace larkspin {

// services_ is declared last, so the members it points to are already constructed.
DesktopServices::DesktopServices(std::unique_ptr<Preferences> preferences,
                                 std::unique_ptr<AudioService> audio, AppSettings settings,
                                 const std::filesystem::path& dataDirectory)
    : preferences_(std::move(preferences)),
      audio_(std::move(audio)),
      settings_(std::move(settings)),
      analytics_(dataDirectory),
      services_{preferences_.get(), audio_.get(), &haptics_, &keys_, &settings_, &links_} {
  ProvideAnalytics(services_, &analytics_);
}

}  // namespace larkspin
