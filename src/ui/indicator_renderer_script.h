#pragma once
// Holds the renderer on whose canvas the game's indicators are drawn; indicators find it
// through Instacne when they are enabled.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class MarkerRenderer;
class Scene;

class IndicatorRendererScript : public Component {
 public:
  // Set by the scene file.
  MarkerRenderer* indicatorRenderer = nullptr;

  static void Describe(FieldTable<IndicatorRendererScript>& table);
  ~IndicatorRendererScript() override;
  // Publishes itself while no holder is published.
  void OnCreate() override;

  // The holder of `scene`: the published one, else the first active one found in `scene`, which
  // is published in its place. A holder of another scene (one being replaced) does not count.
  static IndicatorRendererScript* Instacne(Scene& scene);

 private:
  static IndicatorRendererScript* _instance;
};

}  // namespace larkspin
