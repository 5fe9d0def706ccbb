#pragma once
// The parameters that pose a character: named floats, integers and bools, declared by the
// designer as the character's animation controller names them. The game sets them; the front
// end reads them to pose the model. There is no playback here.
//
// Parameters are addressed by a handle computed from the name alone, so a component can look its
// handles up once, even before it is attached to anything. Setting a parameter the controller
// does not declare (or declares as another kind) changes nothing; reading one answers zero.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class CharacterAnimator : public Component {
 public:
  // Set by the scene file.
  std::vector<std::string> floatParameters;
  std::vector<std::string> integerParameters;
  std::vector<std::string> boolParameters;

  static void Describe(FieldTable<CharacterAnimator>& table);
  // The same name always gives the same handle (32-bit FNV-1a of its bytes).
  static constexpr std::int32_t ParameterHandle(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<std::uint8_t>(c);
      hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
  }

  void OnCreate() override;
  void OnPooled() override;

  void SetFloat(std::int32_t handle, float value);
  void SetInteger(std::int32_t handle, std::int32_t value);
  void SetBool(std::int32_t handle, bool value);
  float GetFloat(std::int32_t handle) const;
  std::int32_t GetInteger(std::int32_t handle) const;
  bool GetBool(std::int32_t handle) const;

 private:
  enum class Kind : std::uint8_t { Float, Integer, Bool };
  struct Parameter {
    std::int32_t handle = 0;
    Kind kind = Kind::Float;
    float floatValue = 0.0f;
    std::int32_t integerValue = 0;
    bool boolValue = false;
  };

  void Declare(const std::vector<std::string>& names, Kind kind);
  Parameter* Find(std::int32_t handle, Kind kind);
  const Parameter* Find(std::int32_t handle, Kind kind) const;
  void WarnUndeclared(std::int32_t handle, Kind kind);

  std::vector<Parameter> parameters_;
  bool warned_ = false;
};

}  // namespace larkspin
