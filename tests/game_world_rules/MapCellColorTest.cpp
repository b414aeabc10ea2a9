// The colour codes of the grid cells and the two comparisons everything that reads them uses.

#include <gtest/gtest.h>

#include <string>

#include "game/world/MapCellColor.h"

namespace game {
namespace {

// One grid colour and the answer expected from each predicate. The name becomes the suffix of the
// generated test, so it must be unique and hold only letters, digits and underscores.
struct CellCase {
  const char* name;
  glm::vec4 color;
  bool wall;
  bool candidate;
  TreasuryDoor door;
  bool shownInEditor;
  // Compared only when shownInEditor is true, so the false in rows such as open or grey claims
  // nothing.
  bool editorCollider;
};

class CellKinds : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellKinds, EachCodeIsAWallACandidateATreasurySiteAndAnEditorCubeOrNot) {
  const CellCase& c = GetParam();
  // The position is the same in each row, which leaves the colour as the only thing that can
  // change an answer.
  const MapGridData cell{{3.0f, 4.0f}, c.color};
  EXPECT_EQ(IsWallCell(cell), c.wall);
  EXPECT_EQ(IsPopulationCandidate(cell), c.candidate);
  EXPECT_EQ(TreasuryDoorFor(c.color), c.door);
  // A treasury site has no column of its own: it is expected exactly where the door is not none.
  EXPECT_EQ(IsTreasurySite(cell), c.door != TreasuryDoor::none);
  EXPECT_EQ(ShownInEditorView(c.color), c.shownInEditor);
  if (c.shownInEditor) {
    EXPECT_EQ(EditorCubeHasCollider(c.color), c.editorCollider);
  }
}

using D = TreasuryDoor;
// The noisy rows sit on both sides of the exact test. noisyWall is off by 1e-6 in red, a squared
// difference of 1e-12, and still matches; darkGrey is off by 0.01 in three components, 3e-4 in
// total, and does not. roundedEast drifts by about 2e-6 in all, far inside the approximate limit.
// The two keptFree rows are neither wall nor candidate, so one flag cannot be derived from the
// other.
INSTANTIATE_TEST_SUITE_P(
    Codes, CellKinds,
    ::testing::Values(CellCase{"open", {1, 1, 1, 1}, false, true, D::none, false, false},
                      CellCase{"grey", {0.5f, 0.5f, 0.5f, 1}, false, true, D::none, false, false},
                      CellCase{"gateNS", {0.5f, 0.8f, 0, 1}, false, true, D::none, false, false},
                      CellCase{"gateEW", {0.5f, 0.8f, 0.5f, 1}, false, true, D::none, false, false},
                      CellCase{"north", {1, 1, 0.5f, 1}, false, true, D::north, true, false},
                      CellCase{"south", {0.5f, 0.5f, 0.25f, 1}, false, true, D::south, true, false},
                      CellCase{"east", {1, 1, 0, 1}, false, true, D::east, true, false},
                      CellCase{"west", {0.25f, 0.25f, 0, 1}, false, true, D::west, true, false},
                      CellCase{"wall", {0, 0, 0, 1}, true, false, D::none, true, true},
                      CellCase{"keptFree", {0.25f, 0.75f, 0.35f, 1}, false, false, D::none, true, true},
                      CellCase{"keptFreeOpen", {0.75f, 0.75f, 0.25f, 1}, false, false, D::none, true, false},
                      CellCase{"otherColour", {0.3f, 0.6f, 0.9f, 1}, false, true, D::none, true, true},
                      // Exact tests: a wall written with a little noise is still a wall, a grey a
                      // hair too dark is no longer grey (the editor shows it), and a wall whose
                      // alpha is 0 is not a wall at all.
                      CellCase{"noisyWall", {1e-6f, 0, 0, 1}, true, false, D::none, true, true},
                      CellCase{"darkGrey", {0.49f, 0.49f, 0.49f, 1}, false, true, D::none, true, true},
                      CellCase{"clearWall", {0, 0, 0, 0}, false, true, D::none, true, true},
                      // Approximate tests: rounding errors keep a treasury site a site.
                      CellCase{"roundedEast", {0.999999f, 1.0f, 0.000001f, 1}, false, true, D::east, true, false},
                      CellCase{
                          "roundedKeptFreeOpen", {0.749999f, 0.75f, 0.25f, 1}, false, false, D::none, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The differences are summed as absolute values. In the third check they are +0.02, +0.02 and
// -0.02: a signed sum would be 0.02 and pass, and so would a test of each component alone.
TEST(Approximate, AddsTheColourDifferencesAndIgnoresAlpha) {
  EXPECT_TRUE(Approximate({0.74f, 0.76f, 0.25f, 0.0f}, {0.75f, 0.75f, 0.25f, 1.0f}));  // sum 0.02
  EXPECT_FALSE(Approximate({0.7f, 0.7f, 0.25f, 1.0f}, {0.75f, 0.75f, 0.25f, 1.0f}));   // sum 0.1
  EXPECT_FALSE(Approximate({0.77f, 0.77f, 0.23f, 1.0f}, {0.75f, 0.75f, 0.25f, 1.0f}))
      << "0.02 on each of three components adds up to 0.06";
  // Together with the 0.06 refused above, this accepted 0.04 pins the limit between the two.
  EXPECT_TRUE(Approximate({0.5f, 0.8f, 0.0f, 1.0f}, {0.5f, 0.8f, 0.04f, 1.0f}));
}

// Unlike Approximate, alpha counts here, which is why the clearWall row is no wall. The limit lies
// between the 1e-12 accepted and the 1e-4 refused.
TEST(ExactColorMatch, ComparesAllFourComponentsBySquaredDifference) {
  EXPECT_TRUE(ExactColorMatch({0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_TRUE(ExactColorMatch({0.499999f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}));  // 1e-12
  EXPECT_FALSE(ExactColorMatch({0.5f, 0.5f, 0.5f, 0.99f}, {0.5f, 0.5f, 0.5f, 1.0f}));     // 1e-4
}

// North and none both turn by 0 degrees, so the turn alone cannot tell a found door from a missing
// one; the log line can.
TEST(TreasuryDoor, EachSideTurnsTheBuildingAndHasItsLogLine) {
  struct Case {
    TreasuryDoor door;
    float turn;
    const char* log;
  };
  for (const Case& c :
       {Case{TreasuryDoor::north, 0.0f, "宝库门在北侧"}, Case{TreasuryDoor::south, 180.0f, "宝库门在南侧"},
        Case{TreasuryDoor::east, 90.0f, "宝库门在东侧"}, Case{TreasuryDoor::west, -90.0f, "宝库门在西侧"},
        Case{TreasuryDoor::none, 0.0f, "宝库没有找到方向"}}) {
    EXPECT_EQ(TreasuryTurnDegrees(c.door), c.turn) << c.log;
    EXPECT_EQ(TreasuryDoorLog(c.door), c.log);
  }
}

}  // namespace
}  // namespace game
