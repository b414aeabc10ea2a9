// The code keeps the module graph that docs/architecture.md declares: every #include between
// modules is an edge of the table, every module's DEPS names exactly its row, and the table has no
// cycle.

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/architecture/ModuleGraph.h"

namespace qf::architecture {
namespace {

const std::filesystem::path kRoot = QF_SOURCE_DIR;

class ModuleGraphTest : public ::testing::Test {
 protected:
  // Read afresh for each test; a malformed row throws before the test body runs.
  ModuleTable table = ReadModuleTable(kRoot / "docs/architecture.md");
};

TEST_F(ModuleGraphTest, EveryModuleFolderHasARow) {
  for (const std::string& module : FindModules(kRoot)) {
    EXPECT_TRUE(table.count(module)) << module << " has no row in the module graph of docs/architecture.md";
  }
  // The other direction: a name listed as a dependency must have a row of its own, so a misspelt
  // one is caught here instead of passing as a module.
  for (const auto& [module, allowed] : table) {
    for (const std::string& dependency : allowed) {
      EXPECT_TRUE(table.count(dependency)) << module << " may include " << dependency << ", which has no row";
    }
  }
}

TEST_F(ModuleGraphTest, EveryIncludeBetweenModulesIsAllowed) {
  std::ostringstream forbidden;
  for (const IncludeEdge& edge : FindIncludeEdges(kRoot)) {
    const auto row = table.find(edge.from);
    // An edge from a module without a row falls through and counts as forbidden too. The edges are
    // gathered first, so one failure lists them all together.
    if (row != table.end() && row->second.count(edge.to)) continue;
    forbidden << "  " << edge.file << ":" << edge.line << ": " << edge.from << " includes " << edge.to << "\n";
  }
  EXPECT_TRUE(forbidden.str().empty()) << "includes the module graph does not allow:\n" << forbidden.str();
}

TEST_F(ModuleGraphTest, EachModuleLinksExactlyWhatItMayInclude) {
  for (const auto& [module, allowed] : table) {
    if (module == "app") continue;  // the executable links the whole game
    const std::filesystem::path cmake = kRoot / module / "CMakeLists.txt";
    // ASSERT ends the test here, so DeclaredDependencies is not asked to read a file that does not
    // exist.
    ASSERT_TRUE(std::filesystem::exists(cmake)) << module;
    // Comparing whole sets catches both a link that the row does not allow and a row entry that is
    // not linked.
    EXPECT_EQ(DeclaredDependencies(cmake), allowed) << module << ": DEPS of " << cmake.string();
  }
}

TEST_F(ModuleGraphTest, TheGraphHasNoCycle) {
  const std::vector<std::string> cycle = FindCycle(table);
  std::ostringstream text;
  for (const std::string& module : cycle) text << module << " ";
  EXPECT_TRUE(cycle.empty()) << "cycle: " << text.str();
}

TEST(ModuleGraphReader, FindsACycleAndTheEdgesOfASmallTable) {
  const ModuleTable acyclic{{"a", {"b"}}, {"b", {"c"}}, {"c", {}}};
  EXPECT_TRUE(FindCycle(acyclic).empty());
  const ModuleTable cyclic{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
  const std::vector<std::string> cycle = FindCycle(cyclic);
  ASSERT_FALSE(cycle.empty());
  // The cycle comes back closed, with its first module repeated at the end: three modules and the
  // repeat make four entries.
  EXPECT_EQ(cycle.front(), cycle.back());
  EXPECT_EQ(cycle.size(), 4u);
}

}  // namespace
}  // namespace qf::architecture
