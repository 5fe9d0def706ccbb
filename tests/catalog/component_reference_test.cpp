// The component reference in docs/ is the registry's own description, and what it lists as a
// field's default is a value a scene file may write.

#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "platform/scene_files/component_reference.h"
#include "platform/scene_files/component_registry.h"
#include "platform/scene_files/load_context.h"

namespace larkspin {
namespace {

const ComponentRegistry& Registry() {
  RegisterGameComponents();
  return ComponentRegistry::Global();
}

TEST(ComponentReference, CommittedCopyMatchesTheCode) {
  const std::string file = LARKSPIN_TEST_DATA_DIR "/../../docs/components.md";
  std::ifstream in(file);
  ASSERT_TRUE(in) << "cannot read " << file;
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_TRUE(committed.str() == ComponentReference(Registry()))
      << file << " is out of date: run `build/debug/larkspin --list-components > docs/components.md`";
}

TEST(ComponentReference, NamesFieldsTypesDefaultsAndOperations) {
  const std::string reference = ComponentReference(Registry());
  // A table's counter, with a designer number and its default as the scene file writes it.
  EXPECT_NE(reference.find("\n## ItemStackHolder\n"), std::string::npos);
  EXPECT_NE(reference.find("| `maxStackSize` | int | `"), std::string::npos);
  EXPECT_NE(reference.find("Operations: `Click()`"), std::string::npos);
  EXPECT_NE(reference.find("\n# Records\n"), std::string::npos);
}

// Every default written in the reference reads back into a fresh component without an error, so
// a designer can copy it into a scene file.
TEST(ComponentReference, EveryDefaultReadsBack) {
  for (const ComponentType* type : Registry().Components()) {
    std::unique_ptr<Component> fresh = type->create();
    for (const FieldInfo& field : type->fields) {
      LoadContext context("reference", Registry());
      field.read(type->self(*fresh), field.writeDefault(), context);
      EXPECT_FALSE(context.Failed()) << type->name << "." << field.name << ": " << context.Error();
    }
  }
}

}  // namespace
}  // namespace larkspin
