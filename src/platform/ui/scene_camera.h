#pragma once
// A perspective camera looking along its node's forward (+z), and the conversions between world
// points and screen points: screen x and y in pixels of the camera's viewport with the origin at
// the bottom left, z the distance in front of the camera along its forward (negative behind).
// The node's scale plays no part. Switched with its own enabled flag; the front end draws with
// the live camera.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class SceneCamera final : public Component {
 public:
  // Set by the scene file.
  float fieldOfView = 60.0f;  // vertical, degrees
  // On a narrow (portrait) screen the view widens until it spans at least this many degrees
  // across; 0 keeps the vertical angle whatever the shape of the screen.
  float minHorizontalFieldOfView = 0.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  static void Describe(FieldTable<SceneCamera>& table);

  void SetPixelViewport(float x, float y, float width, float height);
  Vec2 PixelSize() const { return {width_, height_}; }
  // `fieldOfView`, or wider where the screen's width needs it.
  float VerticalFieldOfView() const;
  float Aspect() const { return height_ > 0.0f ? width_ / height_ : 1.0f; }

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

 private:
  float x_ = 0.0f;
  float y_ = 0.0f;
  float width_ = 1080.0f;
  float height_ = 1920.0f;
};

// Marks where the game's sound is heard from; switched together with its camera.
class AudioListener : public Component {
 public:
  static void Describe(FieldTable<AudioListener>&) {}
};

}  // namespace larkspin
