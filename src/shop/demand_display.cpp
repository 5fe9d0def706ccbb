/*
 * Passes the demand text on to the indicator when the scene has set one and does nothing
 * otherwise; scene bindings call it by its operation name.
 */
#include "shop/demand_display.h"

#include "platform/scene_files/component_registry.h"
#include "ui/indicator_ui.h"

namespace larkspin {

void DemandDisplay::Describe(FieldTable<DemandDisplay>& table) {
  table.Field("indicator", &DemandDisplay::indicator)
      .Field("ImgSprite", &DemandDisplay::ImgSprite)
      .Operation("UpdateDemand", &DemandDisplay::UpdateDemand);
}

void DemandDisplay::UpdateDemand(const std::string& demand) {
  if (indicator) indicator->UpdateText(demand);
}

}  // namespace larkspin
