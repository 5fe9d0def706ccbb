#pragma once
// The strip along the top of the screen that the HUD's counters and buttons own: from the top edge
// down to the lowest of the live elements anchored to the top. Things drawn over the world (the
// customers' demand panels) keep out of it, so that the cash counter, the career bar and the gear
// always read.

namespace larkspin {

class SceneObject;

// The band's lower edge in screen pixels (origin bottom left) under the canvas `canvasRoot`;
// the screen's top (`screenHeight`) when nothing is anchored there.
float HudBandBottom(const SceneObject& canvasRoot, float screenHeight);

}  // namespace larkspin
