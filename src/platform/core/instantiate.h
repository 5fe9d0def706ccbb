#pragma once
// Copies of object subtrees: prefab templates, pool copies, refills.
//
// A copy has the original's names, tags, own active flags, local placement and components, each
// with its designer fields copied; working state is not copied, the copy starts its own life.
// References inside the subtree point into the copy; references outside stay. The root is placed
// under `parent` with the original root's local placement.

namespace larkspin {

class SceneObject;

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);
// The same, with the copy's root switched off before any of its components is created, so that
// they are created when the copy is first activated (the pool hands out such copies).
SceneObject& InstantiateInactive(const SceneObject& original, SceneObject* parent);

}  // namespace larkspin
