#include "app/headless_services.h"

#include <utility>

namespace larkspin {

HeadlessServices::HeadlessServices(std::unique_ptr<Preferences> preferences, AppSettings settings)
    : preferences_(std::move(preferences)),
      settings_(std::move(settings)),
      services_{preferences_.get(), &audio_, &haptics_, &keys_, &settings_} {}

}  // namespace larkspin
