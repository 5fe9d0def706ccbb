/*
 * Spots a refill by comparing the bar's fill with the one seen at the previous Refresh, so the bar
 * must already show its new fill when Refresh runs.
 */
#include "economy/career_level_counter.h"

#include <string>

#include "platform/scene_files/component_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace larkspin {

void CareerLevelCounter::Describe(FieldTable<CareerLevelCounter>& table) {
  table.Field("bar", &CareerLevelCounter::bar)
      .Field("levelText", &CareerLevelCounter::levelText)
      .Field("level", &CareerLevelCounter::level)
      .Operation("Refresh", &CareerLevelCounter::Refresh);
}

void CareerLevelCounter::OnStart() {
  if (bar) lastFill_ = bar->FillAmount();
  Show();
}

void CareerLevelCounter::Refresh() {
  if (!bar) return;
  const float fill = bar->FillAmount();
  // Fill going from 0.9 to 0.1 adds a level; 0.1 to 0.4, or no change, only updates lastFill_.
  if (fill < lastFill_) {
    ++level;
    Show();
  }
  lastFill_ = fill;
}

void CareerLevelCounter::Show() {
  if (levelText) levelText->SetText(std::to_string(level));
}

}  // namespace larkspin
