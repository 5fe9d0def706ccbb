#pragma once
// The designers' reference of every component a scene file can name: its fields with their types
// and the values a fresh instance carries, and the operations a scene event can call on it.
// `larkspin --list-components` prints it; docs/components.md is its committed copy.

#include <string>

namespace larkspin {

class ComponentRegistry;

// Markdown, in name order, so that the same registry always gives the same text.
std::string ComponentReference(const ComponentRegistry& registry);

}  // namespace larkspin
