#pragma once
// Several files in one fuzz input, so that a scene and the prefab files it names mutate
// together while every file the loader asks for comes from the input itself:
//
//   { "prefabs": ["prefabs/stone.json"], "objects": [ { "prefab": "Stone1", "name": "S" } ] }
//   --- prefabs/stone.json
//   { "name": "Stone1", "components": [ { "type": "ItemCollectable" } ] }
//
// The text before the first "--- " line is the main file; each "--- name" line starts a file of
// that name, which runs to the next such line. JSON cannot hold such a line (a string cannot
// span lines), so a valid scene never splits by accident.

#include <map>
#include <string>
#include <string_view>

namespace larkspin {

struct FileBundle {
  std::string_view main;
  // By name as written after "--- "; a later file of the same name replaces an earlier one.
  std::map<std::string, std::string_view, std::less<>> files;
};

// The views point into `text`.
FileBundle SplitFileBundle(std::string_view text);

}  // namespace larkspin
