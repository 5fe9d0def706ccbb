#pragma once
// A second start of the social service, kept on its own object, which also reports a successful
// start as the design event "Facebook initialized". It survives scene loads; a copy brought by a
// later scene removes itself.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class FacebookManager : public Component {
 public:
  static constexpr const char* kInitializedEvent = "Facebook initialized";

  static FacebookManager* instance;

  ~FacebookManager() override;
  static void Describe(FieldTable<FacebookManager>&) {}

  void OnCreate() override;

  void InitCallback();
  // The social service needs one; pausing is left to AnalyticsAdsManager.
  void OnHideGame(bool /*isGameShown*/) {}
};

}  // namespace larkspin
