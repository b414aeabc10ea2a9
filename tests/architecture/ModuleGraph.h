#pragma once
// The declared module graph (docs/architecture.md, "Module graph") and the include edges and DEPS
// lists found in the source tree, for the test that holds one against the other.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qf::architecture {

// Module name ("engine/core", "game/combat", "app") -> the modules it may include.
using ModuleTable = std::map<std::string, std::set<std::string>>;

// The rows of the table between the "module graph" markers of the page; a malformed row throws.
ModuleTable ReadModuleTable(const std::filesystem::path& architecturePage);

struct IncludeEdge {
  std::string file;  // relative to the source root
  int line = 0;
  std::string from;  // module of the file
  std::string to;    // module of the included header
};

// Every `#include "engine/x/..."` and `#include "game/x/..."` in the sources of app/, engine/ and
// game/, with the modules on both ends (edges inside one module are left out).
std::vector<IncludeEdge> FindIncludeEdges(const std::filesystem::path& sourceRoot);

// The module folders of engine/ and game/, and app.
std::set<std::string> FindModules(const std::filesystem::path& sourceRoot);

// The engine_x / game_x targets named in the DEPS of a module's qf_module(...) call, as module
// names ("engine/x", "game/x").
std::set<std::string> DeclaredDependencies(const std::filesystem::path& moduleCMakeLists);

// A cycle in the table, as the modules along it, or empty.
std::vector<std::string> FindCycle(const ModuleTable& table);

}  // namespace qf::architecture
