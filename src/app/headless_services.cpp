/*
 * Owns the objects behind a headless run's services and fills the table of pointers through which
 * scenes reach them.
 */
#include "app/headless_services.h"

#include <utility>

namespace larkspin {

// services_ is declared last, so the members it points to are already built here.
HeadlessServices::HeadlessServices(std::unique_ptr<Preferences> preferences, AppSettings settings,
                                   const std::filesystem::path& dataDirectory,
                                   EventReporter* events)
    : preferences_(std::move(preferences)),
      settings_(std::move(settings)),
      analytics_(dataDirectory),
      services_{preferences_.get(), &audio_, &haptics_, &keys_, &settings_} {
  ProvideAnalytics(services_, &analytics_);
  // Without a reporter the tracing wrapper is never made.
  if (!events) return;
  ProvideAnalytics(services_, &tracedAnalytics_.emplace(analytics_, *events));
  services_.events = events;
}

}  // namespace larkspin
