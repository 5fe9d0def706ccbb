/*
 * Turns a component registry into Markdown for designers. ComponentReference walks the components
 * and then the records, and WriteFields gives each a table of its fields. Defaults come from each
 * field's writeDefault, which reads a newly made instance, so the text follows the code. Nothing
 * is sorted here: stable output rests on the registry handing out its types in name order.
 */
#include "platform/scene_files/component_reference.h"

#include <fmt/format.h>

#include "platform/scene_files/component_registry.h"

namespace larkspin {

namespace {

const char* ArgumentName(SceneEventArgument::Kind kind) {
  switch (kind) {
    // Empty, so that an operation without an argument is printed with bare parentheses.
    case SceneEventArgument::Kind::None: return "";
    case SceneEventArgument::Kind::Bool: return "bool";
    case SceneEventArgument::Kind::Int: return "int";
    case SceneEventArgument::Kind::Float: return "float";
    case SceneEventArgument::Kind::String: return "string";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new kind is left out above.
  return "?";
}

// A table cell: pipes would end the cell early.
std::string Cell(std::string text) {
  // The text a|b becomes a\|b, which Markdown tables show as a plain pipe.
  std::string escaped;
  for (char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
  return escaped;
}

void WriteFields(std::string& out, const RecordType& type) {
  if (type.fields.empty()) {
    out += "No fields.\n";
    return;
  }
  out += "| Field | Type | Default |\n| --- | --- | --- |\n";
  // Type and default go through Cell, but the name does not, so field names must not contain a
  // pipe.
  for (const FieldInfo& field : type.fields)
    out += fmt::format("| `{}` | {} | `{}` |\n", field.name, Cell(field.typeName), Cell(field.writeDefault().dump()));
}

}  // namespace

std::string ComponentReference(const ComponentRegistry& registry) {
  std::string out =
      "# Scene-file components\n\n"
      "Every component type a scene file can name in an object's `components`, with its designer\n"
      "fields (their types and the values a fresh component carries) and the operations a scene\n"
      "event (`{\"target\": path, \"call\": operation, \"arg\": value}`) can call on it. Records are\n"
      "the plain values some fields hold.\n\n"
      "Written by `larkspin --list-components > docs/components.md`; a test fails when this file\n"
      "falls behind the code.\n";
  for (const ComponentType* type : registry.Components()) {
    out += fmt::format("\n## {}\n\n", type->name);
    WriteFields(out, *type);
    if (!type->operations.empty()) {
      out += "\nOperations:";
      for (const OperationInfo& operation : type->operations)
        out += fmt::format(" `{}({})`", operation.name, ArgumentName(operation.argument));
      out += "\n";
    }
  }
  out += "\n# Records\n";
  for (const RecordType* type : registry.Records()) {
    out += fmt::format("\n## {}\n\n", type->name);
    WriteFields(out, *type);
  }
  return out;
}

}  // namespace larkspin
