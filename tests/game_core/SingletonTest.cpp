/*
 * Checks that a Singleton type is built by its first Instance() call and that later calls return
 * the same object, using a constructor that counts its runs.
 */
#include <gtest/gtest.h>

#include "game/core/Singleton.h"

namespace game {
namespace {

int g_constructions = 0;

struct PathFinder : Singleton<PathFinder> {
  PathFinder() { ++g_constructions; }
  int searches = 0;
};

TEST(SingletonTest, CreatedOnFirstUseAndSharedAfterwards) {
  const int before = g_constructions;
  PathFinder& first = PathFinder::Instance();
  EXPECT_EQ(g_constructions, before + 1);
  first.searches = 3;
  PathFinder& second = PathFinder::Instance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.searches, 3);
  EXPECT_EQ(g_constructions, before + 1);
}

}  // namespace
}  // namespace game
