#include "app/headless_services.h"

#include <utility>

namespace larkspin {

HeadlessServices::HeadlessServices(std::unique_ptr<Preferences> preferences)
    : preferences_(std::move(preferences)),
      services_{preferences_.get(), &audio_, &haptics_, &keys_} {}

}  // namespace larkspin
