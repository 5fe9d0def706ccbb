/*
 * Keeps a character's parameter values in one flat list, each entry tagged with a handle and a
 * kind. OnCreate builds the list from the three name lists, and setters and getters then look
 * entries up by handle and kind together. A setter that finds no entry goes to a warning shared by
 * the three kinds, while a getter answers zero or false without logging. Until OnCreate has run
 * there is no entry to set.
 */
#include "platform/sequences/character_animator.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace larkspin {

namespace {

// Indexed by the value of Kind, so the order must match that enum. The log message also builds the
// field name from it: "bool" gives boolParameters.
constexpr std::string_view kKindNames[] = {"float", "integer", "bool"};

}  // namespace

void CharacterAnimator::Describe(FieldTable<CharacterAnimator>& table) {
  table.Field("floatParameters", &CharacterAnimator::floatParameters)
      .Field("integerParameters", &CharacterAnimator::integerParameters)
      .Field("boolParameters", &CharacterAnimator::boolParameters);
}

// Only makes room. The clear() in OnCreate keeps the capacity, so declaring the same names later
// needs no further allocation.
void CharacterAnimator::OnPooled() {
  parameters_.reserve(floatParameters.size() + integerParameters.size() + boolParameters.size());
}

void CharacterAnimator::OnCreate() {
  parameters_.clear();
  parameters_.reserve(floatParameters.size() + integerParameters.size() + boolParameters.size());
  Declare(floatParameters, Kind::Float);
  Declare(integerParameters, Kind::Integer);
  Declare(boolParameters, Kind::Bool);
}

// Skips a handle this kind already has, so a repeated name adds no second entry. The same name
// under two kinds makes two entries with separate values.
void CharacterAnimator::Declare(const std::vector<std::string>& names, Kind kind) {
  for (const std::string& name : names) {
    const std::int32_t handle = ParameterHandle(name);
    if (Find(handle, kind)) continue;
    Parameter parameter;
    parameter.handle = handle;
    parameter.kind = kind;
    parameters_.push_back(parameter);
  }
}

// The result points into parameters_, so it must not be kept across a rebuild or growth of the
// list.
CharacterAnimator::Parameter* CharacterAnimator::Find(std::int32_t handle, Kind kind) {
  for (Parameter& parameter : parameters_)
    if (parameter.handle == handle && parameter.kind == kind) return &parameter;
  return nullptr;
}

const CharacterAnimator::Parameter* CharacterAnimator::Find(std::int32_t handle, Kind kind) const {
  for (const Parameter& parameter : parameters_)
    if (parameter.handle == handle && parameter.kind == kind) return &parameter;
  return nullptr;
}

// Once per animator: a character posed every frame would otherwise flood the log.
void CharacterAnimator::WarnUndeclared(std::int32_t handle, Kind kind) {
  if (warned_) return;
  warned_ = true;
  spdlog::warn("animator of '{}': no {} parameter with handle {}; expected its name in {}Parameters",
               Object().Path(), kKindNames[static_cast<int>(kind)], handle, kKindNames[static_cast<int>(kind)]);
}

void CharacterAnimator::SetFloat(std::int32_t handle, float value) {
  if (Parameter* parameter = Find(handle, Kind::Float))
    parameter->floatValue = value;
  else
    WarnUndeclared(handle, Kind::Float);
}

void CharacterAnimator::SetInteger(std::int32_t handle, std::int32_t value) {
  if (Parameter* parameter = Find(handle, Kind::Integer))
    parameter->integerValue = value;
  else
    WarnUndeclared(handle, Kind::Integer);
}

void CharacterAnimator::SetBool(std::int32_t handle, bool value) {
  if (Parameter* parameter = Find(handle, Kind::Bool))
    parameter->boolValue = value;
  else
    WarnUndeclared(handle, Kind::Bool);
}

float CharacterAnimator::GetFloat(std::int32_t handle) const {
  const Parameter* parameter = Find(handle, Kind::Float);
  return parameter ? parameter->floatValue : 0.0f;
}

std::int32_t CharacterAnimator::GetInteger(std::int32_t handle) const {
  const Parameter* parameter = Find(handle, Kind::Integer);
  return parameter ? parameter->integerValue : 0;
}

bool CharacterAnimator::GetBool(std::int32_t handle) const {
  const Parameter* parameter = Find(handle, Kind::Bool);
  return parameter && parameter->boolValue;
}

}  // namespace larkspin
