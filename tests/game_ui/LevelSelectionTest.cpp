// The level selection: the kinds of its two bars every third level, their lands, shops and
// events, the region map, and what taking a bar does.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventRegistry.h"
#include "game/ui/InnWindow.h"
#include "game/ui/SelectLevelWindow.h"
#include "game/ui/SmithyWindow.h"
#include "game/world/GameEventRules.h"
#include "game/world/LevelSelectionRules.h"
#include "tests/game_ui/FlowFixture.h"

namespace game::test {
namespace {

using K = GameEventKind;

// Fixture for the level selection tests, which open and close the window many times in one test,
// usually after setting a new random seed.
class LevelSelectionTest : public FlowFixture {
 protected:
  // The window draws its bars while opening, so seed, win count and profile must be set before
  // this call. The pointer is valid until the window closes.
  SelectLevelWindow* OpenSelection() {
    manager->OpenSelectLevelWindow();
    StepFrames(1);
    return manager->selectLevelWindow.get();
  }
  // The extra frame lets the closed window go before the next one is opened.
  void CloseSelection() {
    manager->CloseAllWindows();
    StepFrames(1);
  }
};

// One row of the table: the state of the game before opening and the type expected for the first
// bar. The level shown is wins + 1, and held lists the ids of the lands held.
struct BarKindCase {
  const char* name;
  int wins;
  bool independent;
  std::vector<int> held;
  LevelType first;
};

class EveryThirdLevelTest : public LevelSelectionTest, public ::testing::WithParamInterface<BarKindCase> {};

// Bar1 is special when wins + 1 divides by three: founding before independence, then occupation
// while some land is not held, then defence once all are held. Bar2 stays normal throughout.
TEST_P(EveryThirdLevelTest, TheFirstBarIsSpecialOnEveryThirdLevelAndTheBarsTakeDifferentLands) {
  const BarKindCase& c = GetParam();
  std::map<int, int> standing;
  // Each land gets a different standing, for example 14 for land 4, so a label that shows another
  // land's value is caught. The keys of this map are what marks a land as held.
  for (int land : c.held) standing[land] = 10 + land;
  CharacterData& profile = *gm().GetCharacterData();
  profile.isIndependent = c.independent;
  profile.mapUniformityDic = standing;
  gm().winCount = c.wins;
  const std::set<int> held(c.held.begin(), c.held.end());

  // Lands and shops are random, so each case is repeated over twelve seeds and the rules must hold
  // for all of them.
  for (std::uint32_t seed = 0; seed < 12; ++seed) {
    qf::Random::InitState(seed);
    SelectLevelWindow* window = OpenSelection();
    ASSERT_NE(window, nullptr);
    SelectLevelBar& bar1 = *window->Bar1;
    SelectLevelBar& bar2 = *window->Bar2;
    EXPECT_EQ(window->level, c.wins + 1);
    EXPECT_EQ(window->levelText->text(), "第" + std::to_string(c.wins + 1) + "关");
    EXPECT_EQ(bar1.levelType, c.first) << c.name;
    EXPECT_EQ(bar2.levelType, LevelType::normal);
    ASSERT_TRUE(bar1.mapData && bar2.mapData);
    EXPECT_NE(bar1.mapData->id, bar2.mapData->id);
    EXPECT_EQ(bar1.nameText->text(), bar1.mapData->name);
    EXPECT_EQ(bar1.icon->sprite(), "Texture/Map/" + bar1.mapData->spriteName);
    EXPECT_EQ(bar1.shopType->text(), bar1.inn ? "客栈" : "铁匠铺");

    const std::string desc = bar1.descText->text();
    switch (c.first) {
      case LevelType::foundState:
        EXPECT_EQ(desc, "一大波山贼入侵村庄\n村庄危在旦夕");
        EXPECT_EQ(bar1.gameEventKindList, std::vector<K>{K::ShanZeiElite});
        break;
      case LevelType::occupy:
        EXPECT_FALSE(held.count(bar1.mapData->id)) << "an occupation battle is for a land not held";
        // The battle line comes last, after whatever the bar says about its events, so only the
        // end of the text is compared.
        EXPECT_TRUE(desc.ends_with("\n此地陷入混乱可统一该地区，进行占领战")) << desc;
        break;
      case LevelType::guard:
        EXPECT_TRUE(held.count(bar1.mapData->id)) << "a defence battle is for a land held";
        EXPECT_TRUE(desc.ends_with("\n有势力攻打该地区，可在此打防守战")) << desc;
        break;
      case LevelType::normal:
        // A normal bar's text depends on its drawn events, so the check is limited to the absence
        // of the occupation line.
        EXPECT_EQ(desc.find("此地陷入混乱"), std::string::npos);
        break;
    }

    EXPECT_EQ(window->RegionMap->activeSelf(), c.independent);
    if (c.independent) {
      for (size_t i = 0; i < window->regionMapImags.size(); ++i) {
        const qf::Image& image = *window->regionMapImags[i];
        EXPECT_EQ(image.sprite(), "Texture/Map/Map" + std::to_string(i) + "Plate");
        // Both sides are booleans: the tint must be there exactly when the land is not held. The
        // image index serves as the land id, so with {4} held image 4 alone lacks the tint.
        EXPECT_EQ(image.color == qf::Vec4(0.6f, 0.85f, 0.7f, 1.0f), !held.count(static_cast<int>(i))) << i;
      }
      for (SelectLevelBar* bar : {&bar1, &bar2}) {
        // After independence the standing label depends on the bar's own land: shown with its
        // number on a held land, hidden on another.
        const bool onHeldLand = held.count(bar->mapData->id) > 0;
        EXPECT_EQ(bar->UniformityText->gameObject()->activeSelf(), onHeldLand);
        if (onHeldLand) {
          EXPECT_EQ(bar->UniformityText->text(), "统一度：" + std::to_string(standing.at(bar->mapData->id)));
        }
      }
    } else {
      EXPECT_FALSE(bar1.UniformityText->gameObject()->activeSelf());
    }
    CloseSelection();
  }
}

// The win counts 2, 5, 8 and 11 give levels 3, 6, 9 and 12. In the case with only land 8 missing,
// the occupation has a single possible target on each seed. In the last case founding is offered
// again at level 12, as independence has not come yet.
INSTANTIATE_TEST_SUITE_P(
    Levels, EveryThirdLevelTest,
    ::testing::Values(BarKindCase{"Level1", 0, false, {}, LevelType::normal},
                      BarKindCase{"Level2", 1, false, {}, LevelType::normal},
                      BarKindCase{"Level3Founding", 2, false, {}, LevelType::foundState},
                      BarKindCase{"Level4Held", 3, true, {4}, LevelType::normal},
                      BarKindCase{"Level6Occupation", 5, true, {2, 5}, LevelType::occupy},
                      BarKindCase{
                          "Level9OccupationOfTheLastLand", 8, true, {0, 1, 2, 3, 4, 5, 6, 7, 9}, LevelType::occupy},
                      BarKindCase{"Level9Defence", 8, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, LevelType::guard},
                      BarKindCase{"Level12StillNotFounded", 11, false, {}, LevelType::foundState}),
    [](const auto& info) { return std::string(info.param.name); });

// An event that only records that it was made and initialised.
class PlainEvent : public GameEvent {
 public:
  explicit PlainEvent(K kind) : kind_(kind) {}
  // The kind is set here and not in the constructor, so a correct gameEventKind in the level's
  // list also proves that Init ran.
  void Init() override { gameEventKind = kind_; }
  void End() override {}

 private:
  K kind_;
};

// Every kind has a class while these tests run.
class LevelSelectionWithEventsTest : public LevelSelectionTest {
 protected:
  LevelSelectionWithEventsTest() {
    for (int v = 1; v < kGameEventKindCount; ++v) {
      const auto kind = static_cast<K>(v);
      // GetProp gets no class: when a bar draws it, another event is made to carry the prop.
      if (kind == K::GetProp) continue;
      // The factory runs long after the loop, so it captures the kind by value.
      GameEventRegistry::Instance().Register(kind, [kind] { return std::make_shared<PlainEvent>(kind); });
    }
  }
  ~LevelSelectionWithEventsTest() override {
    // The registry is shared by the whole process, and the test without event classes needs it
    // empty, so everything registered above is taken out again.
    for (int v = 1; v < kGameEventKindCount; ++v) GameEventRegistry::Instance().Unregister(static_cast<K>(v));
    gm().SetGameEventArr({});
  }
  std::vector<K> LevelEventKinds() {
    std::vector<K> kinds;
    // The cast is not checked for null, so the level's list may hold nothing but GameEvent objects
    // here.
    for (const auto& e : gm().gameEventArr) kinds.push_back(std::dynamic_pointer_cast<GameEvent>(e)->gameEventKind);
    return kinds;
  }
};

TEST_F(LevelSelectionWithEventsTest, EachBarDescribesItsDrawnEventsAndASmithyBarNoShopEvent) {
  int smithies = 0;
  int withProp = 0;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    qf::Random::InitState(seed);
    SelectLevelWindow* window = OpenSelection();
    for (SelectLevelBar* bar : {window->Bar1.get(), window->Bar2.get()}) {
      const std::string desc = bar->descText->text();
      // Each described event takes one line, so lines are newlines plus one, with an empty text
      // counted as none.
      const size_t lines = desc.empty() ? 0 : static_cast<size_t>(std::count(desc.begin(), desc.end(), '\n')) + 1;
      ASSERT_GE(lines, 1u);
      ASSERT_LE(lines, 2u);
      EXPECT_GE(bar->gameEventKindList.size(), lines);
      EXPECT_LE(bar->gameEventKindList.size(), lines + 1) << "at most one hidden event";
      // Described events stand first and a hidden one last. With two lines and three kinds, the
      // first two are described and the third is hidden.
      const std::vector<K> described(bar->gameEventKindList.begin(),
                                     bar->gameEventKindList.begin() + static_cast<long>(lines));
      std::string prop;
      if (bar->propAwardInfo) prop = gm().propDataDic.at(bar->propAwardInfo->id)->name;
      EXPECT_EQ(desc, DescribeGameEvents(described, prop));
      if (!bar->inn) {
        ++smithies;
        // This relies on the numeric order of the enum, with the shop events below SaveDoctor. A
        // kind added or moved there changes what the check means.
        for (K k : bar->gameEventKindList) EXPECT_GE(static_cast<int>(k), static_cast<int>(K::SaveDoctor));
      }
      // The prop is named only when GetProp is among the described events; a hidden GetProp gives
      // nothing away.
      if (std::find(described.begin(), described.end(), K::GetProp) != described.end()) {
        ++withProp;
        EXPECT_NE(desc.find("据说这里有人持有宝物" + prop), std::string::npos);
      }
    }
    CloseSelection();
  }
  // Of 80 bars more than ten must be smithies, otherwise the smithy check above might hardly have
  // run.
  EXPECT_GT(smithies, 10) << "both shops were drawn";
  EXPECT_GT(withProp, 0);
}

TEST_F(LevelSelectionWithEventsTest, TakingABarSetsTheLevelOpensItsShopAndMakesItsEventsTheHiddenOneToo) {
  bool sawHidden = false;
  for (std::uint32_t seed = 0; seed < 40 && !sawHidden; ++seed) {
    qf::Random::InitState(seed);
    SelectLevelWindow* window = OpenSelection();
    SelectLevelBar& bar = *window->Bar2;
    const std::string desc = bar.descText->text();
    const size_t described = static_cast<size_t>(std::count(desc.begin(), desc.end(), '\n')) + 1;
    // Everything needed later is copied before the click, because taking the bar closes the window
    // and bar is a reference into it.
    const std::vector<K> kinds = bar.gameEventKindList;
    const bool hidden = kinds.size() > described;
    const bool getProp = std::find(kinds.begin(), kinds.end(), K::GetProp) != kinds.end();
    const bool inn = bar.inn;
    const MapData land = *bar.mapData;
    // A different type is set first, so finding normal afterwards proves that the click wrote it.
    gm().levelType = LevelType::guard;

    Click(bar.bgButton.get());
    EXPECT_EQ(gm().levelType, LevelType::normal);
    ASSERT_TRUE(gm().mapData);
    EXPECT_EQ(*gm().mapData, land);
    EXPECT_FALSE(manager->selectLevelWindow) << "the shop replaces the selection";
    EXPECT_EQ(OpenWindows(), std::vector<std::string>{inn ? "InnWindow" : "SmithyWindow"});
    const std::vector<K> made = LevelEventKinds();
    ASSERT_EQ(made.size(), kinds.size());
    // GetProp is replaced by its carrier's kind in the made list, so with it only the sizes can be
    // compared.
    if (!getProp) {
      EXPECT_EQ(made, kinds);
    }
    if (hidden) {
      // The event the bar does not describe is made too (a hidden GetProp as its carrier).
      sawHidden = true;
      // The hidden kind is last in the bar's list and the events keep that order, so the last
      // event is the one to check.
      const auto last = std::dynamic_pointer_cast<GameEvent>(gm().gameEventArr.back());
      if (kinds.back() == K::GetProp) {
        EXPECT_TRUE(CanCarryProp(last->gameEventKind));
        EXPECT_TRUE(last->awardProp());
      } else {
        EXPECT_EQ(last->gameEventKind, kinds.back());
      }
    }
    CloseSelection();
  }
  EXPECT_TRUE(sawHidden);
}

TEST_F(LevelSelectionWithEventsTest, TakingTheFoundingBarStartsTheFoundingWithTheEliteBandits) {
  // Two wins make this level 3, and without independence the first bar is the founding one.
  gm().winCount = 2;
  SelectLevelWindow* window = OpenSelection();
  Click(window->Bar1->bgButton.get());
  EXPECT_EQ(gm().levelType, LevelType::foundState);
  EXPECT_EQ(LevelEventKinds(), std::vector<K>{K::ShanZeiElite});
}

// This uses the plain fixture, which registers no classes. Bars offer only kinds that can be made,
// so the description stays empty too.
TEST_F(LevelSelectionTest, WithoutEventClassesTheBarsOfferNoEventsAndTakingOneMakesNone) {
  SelectLevelWindow* window = OpenSelection();
  EXPECT_TRUE(window->Bar1->gameEventKindList.empty());
  EXPECT_EQ(window->Bar1->descText->text(), "");
  Click(window->Bar1->bgButton.get());
  EXPECT_TRUE(gm().gameEventArr.empty());
}

}  // namespace
}  // namespace game::test
