/*
 * Collects what is needed to compare a declared module graph with the real one. The declared side
 * comes from a marked table in a page and from a module's qf_module call, the real side from the
 * folders and quoted includes of the source tree. Both name modules alike, as "app", "engine/x" or
 * "game/x", so the results can be compared directly. The functions share no changing state and can
 * be called in any order, except that the cycle search needs a table already read.
 */
#include "tests/architecture/ModuleGraph.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace qf::architecture {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBeginMarker = "<!-- module graph: begin -->";
constexpr const char* kEndMarker = "<!-- module graph: end -->";

// Backticks go along with the blanks, so "`engine/core` " becomes "engine/core"; a cell of nothing
// else becomes empty.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t`");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t`");
  return s.substr(first, last - first + 1);
}

std::vector<std::string> SplitCells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  // The row must begin with '|', which is skipped. A cell is stored only when its closing '|'
  // arrives, so "| a | b |" gives a and b, but "| a | b" gives just a.
  for (char c : row.substr(1)) {
    if (c == '|') {
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += c;
    }
  }
  return cells;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "engine/core/Scene.h" -> "engine/core"; a path outside engine/x and game/x gives "".
std::string ModuleOfPath(const std::string& relative) {
  if (relative.rfind("app/", 0) == 0) return "app";
  for (const char* top : {"engine/", "game/"}) {
    if (relative.rfind(top, 0) != 0) continue;
    // The search starts behind the top folder's own slash. A file lying directly in it, such as
    // "engine/Foo.h", has no second slash and belongs to no module.
    const auto slash = relative.find('/', std::string(top).size());
    if (slash == std::string::npos) return "";
    return relative.substr(0, slash);
  }
  return "";
}

}  // namespace

ModuleTable ReadModuleTable(const fs::path& architecturePage) {
  const std::string text = ReadFile(architecturePage);
  const auto begin = text.find(kBeginMarker);
  const auto end = text.find(kEndMarker);
  // The order is checked too, because end - begin is unsigned and would wrap to a huge length if
  // the markers were swapped.
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    throw std::runtime_error(architecturePage.string() + " has no module graph table between its markers");
  }
  std::istringstream rows(text.substr(begin, end - begin));
  ModuleTable table;
  std::string row;
  int rowNumber = 0;
  while (std::getline(rows, row)) {
    if (row.empty() || row[0] != '|') continue;
    if (++rowNumber <= 2) continue;  // the heading and its rule
    const std::vector<std::string> cells = SplitCells(row);
    if (cells.size() < 2 || cells[0].empty()) throw std::runtime_error("malformed module graph row: " + row);
    // The entry is created before any name is read, so a module without dependencies still
    // appears, with an empty set; a second row for the same module adds to the first.
    std::set<std::string>& allowed = table[cells[0]];
    std::istringstream names(cells[1]);
    std::string name;
    while (std::getline(names, name, ',')) {
      // Trimming the cell removed just its outer backticks; those around the inner commas go here.
      name = Trim(name);
      if (!name.empty() && name != "—") allowed.insert(name);
    }
  }
  return table;
}

std::vector<IncludeEdge> FindIncludeEdges(const fs::path& sourceRoot) {
  // Angle-bracket includes and quoted paths outside engine/ and game/ don't match, so no edge ever
  // leads to app.
  static const std::regex include(R"(^\s*#\s*include\s*"((?:engine|game)/[^"]+)\")");
  std::vector<IncludeEdge> edges;
  for (const char* top : {"app", "engine", "game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string relative = fs::relative(entry.path(), sourceRoot).generic_string();
      const std::string from = ModuleOfPath(relative);
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string to = ModuleOfPath(m[1].str());
        if (to.empty() || to == from) continue;
        // One edge per include line, repeats kept, so each can be traced to its file and its line,
        // counted from 1.
        edges.push_back({relative, number, from, to});
      }
    }
  }
  return edges;
}

std::set<std::string> FindModules(const fs::path& sourceRoot) {
  std::set<std::string> modules{"app"};
  for (const char* top : {"engine", "game"}) {
    for (const auto& entry : fs::directory_iterator(sourceRoot / top)) {
      if (entry.is_directory()) modules.insert(std::string(top) + "/" + entry.path().filename().string());
    }
  }
  return modules;
}

std::set<std::string> DeclaredDependencies(const fs::path& moduleCMakeLists) {
  const std::string text = ReadFile(moduleCMakeLists);
  // The \S+ consumes the module's own name, which would otherwise be listed as its own dependency;
  // the captured rest ends at the first closing parenthesis.
  static const std::regex call(R"(qf_module\s*\(\s*\S+([^)]*)\))");
  std::smatch m;
  if (!std::regex_search(text, m, call)) throw std::runtime_error(moduleCMakeLists.string() + " has no qf_module");
  static const std::regex target(R"(\b(engine|game)_([a-z0-9]+)\b)");
  std::set<std::string> deps;
  // Needs a named string: the regex iterators point into it for the whole loop.
  const std::string args = m[1].str();
  for (auto it = std::sregex_iterator(args.begin(), args.end(), target); it != std::sregex_iterator(); ++it) {
    deps.insert((*it)[1].str() + "/" + (*it)[2].str());
  }
  return deps;
}

// Depth-first search in which path holds exactly the modules in state 1. Meeting one of them again
// closes a cycle: with A to B, B to C and C to B, path is A, B, C and the result is B, C, B.
// Finished modules are skipped, as no cycle was found through them.
std::vector<std::string> FindCycle(const ModuleTable& table) {
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& module) {
    state[module] = 1;
    path.push_back(module);
    if (auto row = table.find(module); row != table.end()) {
      for (const std::string& next : row->second) {
        if (state[next] == 1) {
          cycle.assign(std::find(path.begin(), path.end(), next), path.end());
          cycle.push_back(next);
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[module] = 2;
    return false;
  };
  // Starts from each module not yet seen, since one start need not reach the whole graph.
  for (const auto& [module, allowed] : table) {
    if (state[module] == 0 && visit(module)) return cycle;
  }
  return {};
}

}  // namespace qf::architecture
