/*
 * Plays the game through its own interface: touches for the windows, and AutoFighter for the
 * battles. BeforeFrame is the entry point; it lifts the last tap's finger, tracks when a level
 * starts and ends, then hands the frame either to the fighter or to Navigate, which chooses a step
 * by the name of the topmost window that asks for input. A step makes at most one successful tap
 * and returns, so longer tasks such as buying or choosing props advance over several calls, with
 * their progress kept in members. The run is over once finished_ is set, and error_ is filled only
 * when it ended through Fail.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GM.h"
#include "game/statehash/StateHash.h"
#include "game/ui/InnWindow.h"
#include "game/ui/PrepareWindow.h"
#include "game/ui/ShopItem.h"
#include "game/ui/SmithyWindow.h"
#include "game/ui/UIManager.h"

namespace app {

namespace {

// Frames to wait after a tap, so that what it opened has run its set-up.
constexpr int kPauseAfterTap = 4;
// Frames the same window may stay on top with nothing to press before the run is called stuck.
constexpr int kStuckFrames = 60 * 30;
// Purchases tried in one shop visit.
constexpr int kMostPurchases = 4;
// Coins kept back at the inn (for a medicine at the next one).
constexpr int kCoinsKept = 0;
// The bag's medicines, the better one first.
constexpr int kMedicines[] = {5, 3};

// Windows drawn over the battle that take no input: the fight goes on under them.
bool PassesInput(const std::string& window) {
  // The battle HUD itself is in the list so that a fight with nothing above it counts as fighting;
  // Navigate makes its own exception for it.
  return window == "FightPanel" || window == "GetItemTip" || window == "DialogWindow" ||
         window == "CharacterGetWindow" || window == "ScrollReportWindow";
}

// Depth first: a match deep under the first child wins over a direct child further on. The root's
// own name is not compared, and hidden objects are found too, so it is left to Tap to refuse them.
qf::GameObject* Descendant(qf::GameObject& root, const std::string& name) {
  for (qf::Transform* child : root.transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (qf::GameObject* found = Descendant(*child->gameObject(), name)) return found;
  }
  return nullptr;
}

qf::GameObject* WindowObject(const std::string& name) {
  const qf::Ref<game::UIManager>& manager = game::UIManager::uIManager;
  if (!manager) return nullptr;
  // The loop runs on after a match, so the last child of that name wins. One already being
  // destroyed is passed over, or a tap could go to a closing window.
  qf::GameObject* found = nullptr;
  // The topmost window of that name.
  for (qf::Transform* child : manager->gameObject()->transform().children())
    if (child->gameObject()->name == name && !child->gameObject()->IsDestroying()) found = child->gameObject();
  return found;
}

const char* KindName(game::LevelType type) {
  switch (type) {
    case game::LevelType::normal:
      return "ordinary";
    case game::LevelType::foundState:
      return "founding";
    case game::LevelType::occupy:
      return "occupation";
    case game::LevelType::guard:
      return "defence";
  }
  return "?";
}

// Uses find, so asking about an item never adds an entry to the bag. No game data and no entry
// both count as 0.
int BagCount(const game::GM& gm, int item) {
  if (!gm.characterDataCache) return 0;
  const auto it = gm.characterDataCache->bag.find(item);
  return it == gm.characterDataCache->bag.end() ? 0 : it->second;
}

}  // namespace

// The same seed gives the same sequence of random draws. The fighter holds random_ by reference,
// so both draw from one generator. The clamp matters: at a skill of 1.5 the fighter's reaction
// delay would turn negative, up to 0.175 s early.
AutoPlayer::AutoPlayer(qf::Engine& engine, qf::Input& input, const AutoplaySettings& settings)
    : engine_(engine),
      input_(input),
      settings_(settings),
      random_(settings.seed ^ 0x9e3779b9u),
      fighter_(input, random_, std::clamp(settings.skill, 0.0f, 1.0f)) {}

void AutoPlayer::Fail(const std::string& what) {
  // The first outcome stands: a later failure can't replace an earlier error or spoil a run that
  // already finished. The keys are let go below because BeforeFrame stops short of the fighter
  // once finished_ is set.
  if (finished_) return;
  error_ = what;
  finished_ = true;
  fighter_.ReleaseAll();
  qf::log::Error("autoplay: " + what);
}

// Returns whether a touch was really injected; a refusal changes nothing, and callers rely on that
// to try another button. Only the press happens here, with finger 0 since finger 1 holds the
// fighter's joystick; the next BeforeFrame lifts it at the same point.
bool AutoPlayer::Tap(qf::GameObject* control) {
  if (!control || !control->activeInHierarchy() || control->IsDestroying()) return false;
  if (!control->GetComponent<qf::RectTransform>()) return false;
  // A control without a Selectable may still be tapped; one that has it must be interactable.
  if (const auto* selectable = control->GetComponent<qf::Selectable>(); selectable && !selectable->IsInteractable())
    return false;
  fingerAt_ = qf::UiSystem::ClickPoint(*control);
  input_.InjectTouchDown(0, fingerAt_);
  fingerDown_ = true;
  pause_ = kPauseAfterTap;
  idleFrames_ = 0;
  return true;
}

bool AutoPlayer::TapNamed(qf::GameObject& window, const std::string& name) {
  return Tap(Descendant(window, name));
}

void AutoPlayer::BeforeFrame(float frameSeconds) {
  (void)frameSeconds;
  // Comes before the finished_ check, so that a finger still down when the run ends is lifted all
  // the same.
  if (fingerDown_) {
    input_.InjectTouchUp(0, fingerAt_);
    fingerDown_ = false;
  }
  if (finished_) return;
  const double now = engine_.time().time;
  const std::vector<std::string> windows = game::OpenWindowNames();
  game::GM* gm = game::GM::Existing();

  const bool battle = std::find(windows.begin(), windows.end(), "FightPanel") != windows.end();
  // A window such as the bag over the HUD stops the fighting but not the battle: inLevel_ stays
  // set and the level's time limit keeps running. windows.back() is reached only when the HUD was
  // found, so the list isn't empty there.
  const bool fighting = battle && gm && gm->playerO && PassesInput(windows.back());
  if (battle && gm && gm->playerO && !inLevel_) {
    inLevel_ = true;
    levelStartedAt_ = now;
    levelWallStart_ = std::chrono::steady_clock::now();
    fighter_.BeginLevel();
    levelKind_ = KindName(gm->levelType);
    qf::log::Infof("autoplay: level {} ({}) begins on land {}", levelsWon_ + 1, levelKind_,
                   gm->mapData ? gm->mapData->id : -1);
  }
  // levelStartedAt_ is left as it is, because the report at ClearingWindow still measures from it.
  if (!battle && inLevel_) inLevel_ = false;
  if (inLevel_ && now - levelStartedAt_ > settings_.levelTimeLimit) {
    Fail(fmt::format("level {} was not won within {:.0f} s of game time", levelsWon_ + 1, settings_.levelTimeLimit));
    return;
  }
  if (fighting) {
    idleFrames_ = 0;
    fighter_.Step(engine_, *gm, now);
    return;
  }
  // Runs on each frame outside the fight, so that no key or joystick stays held under a window.
  // Once all is released, further calls inject nothing.
  fighter_.ReleaseAll();
  if (pause_ > 0) {
    --pause_;
    return;
  }
  Navigate(windows, now);
}

void AutoPlayer::Navigate(const std::vector<std::string>& windows, double now) {
  (void)now;
  // The topmost window that asks for input.
  std::string top;
  // Searches from the top down past the overlays: with SelectLevelWindow under GetItemTip, the
  // result is SelectLevelWindow. If only overlays are open, top stays empty.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!PassesInput(*it) || *it == "FightPanel") {
      top = *it;
      break;
    }
  }
  if (top != lastTop_) {
    // A window that has just come up is left to set itself up first.
    lastTop_ = top;
    idleFrames_ = 0;
    pause_ = kPauseAfterTap;
    return;
  }
  // Only calls that reach this point count; pauses don't, and a successful tap or a frame of
  // fighting starts again from 0. The 1801st call in a row without a tap ends the run.
  if (++idleFrames_ > kStuckFrames) {
    Fail("nothing to do at " + (top.empty() ? std::string("an empty screen") : "the window " + top));
    return;
  }
  qf::GameObject* window = top.empty() ? nullptr : WindowObject(top);
  if (!window) return;
  // Progress lasts for one visit and is reset once a different window is handled here. The inn and
  // the smithy share purchases_, so going straight from one to the other carries the count over.
  if (top != "InnWindow" && top != "SmithyWindow") purchases_ = 0;
  if (top != "PrepareWindow") propsChosen_ = -1;
  if (top != "ClearingWindow") clearingCounted_ = false;

  if (top == "StartWindow") {
    AtTitle(*window);
  } else if (top == "MessageTip") {
    if (!TapNamed(*window, "EnterBtn")) TapNamed(*window, "CloseBtn");
  } else if (top == "PrepareSelectLevelWindow") {
    AtHub(*window);
  } else if (top == "AnimationWindow" || top == "MapPlateWindow" || top == "SettingWindow" || top == "GameRuleWindow" ||
             top == "SkillPointWindow") {
    TapNamed(*window, "CloseBtn");
  } else if (top == "SelectLevelWindow") {
    TapNamed(*window, "Bar1");
  } else if (top == "InnWindow") {
    AtInn(*window);
  } else if (top == "SmithyWindow") {
    AtSmithy(*window);
  } else if (top == "PrepareWindow") {
    AtPrepare(*window);
  } else if (top == "ClearingWindow") {
    // The window can be handled several times before it closes; the flag keeps one victory from
    // being counted at each attempt to press EnterBtn.
    if (!clearingCounted_) {
      clearingCounted_ = true;
      ++levelsWon_;
      // The wall clock only reports: how fast the level ran, never what the player does.
      const double game = engine_.time().time - levelStartedAt_;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - levelWallStart_).count();
      qf::log::Infof("autoplay: level {} ({}) won after {:.1f} s in {:.2f} s of wall time ({:.0f}x), state hash {}",
                     levelsWon_, levelKind_, game, wall, wall > 0.0 ? game / wall : 0.0,
                     game::HashHex(game::ComputeStateHash(engine_).value));
    }
    TapNamed(*window, "EnterBtn");
  } else if (top == "PlayerDeadWindow") {
    AtDeath(*window);
  } else if (top == "BagWindow") {
    AtBag(*window);
  }
}

void AutoPlayer::AtTitle(qf::GameObject& window) {
  if (gaveUp_) {
    finished_ = true;
    qf::log::Infof("autoplay: the run was given up after {} won levels", levelsWon_);
    return;
  }
  // Must come before the started_ check: the hub has already set started_ when the player returns
  // to the title to load its own save, and that return would otherwise be taken for a failure.
  if (loadPending_) {
    if (TapNamed(window, "LoadGameBtn")) {
      loadPending_ = false;
      savedAndLoaded_ = true;
      qf::log::Info("autoplay: loading the saved game");
    }
    return;
  }
  if (started_) {
    Fail("the game went back to the title");
    return;
  }
  // A saved game waiting at the title is continued, as a person would; else a new game begins.
  if (TapNamed(window, "LoadGameBtn")) {
    qf::log::Info("autoplay: continuing the saved game");
    return;
  }
  TapNamed(window, "NewGameBtn");
}

void AutoPlayer::AtHub(qf::GameObject& window) {
  started_ = true;
  qf::GameObject* confirm = Descendant(window, "ConfirmWindow");
  if (confirm && confirm->activeInHierarchy()) {
    // saving_ marks a confirmation this player asked for; any other one is cancelled.
    if (saving_ && TapNamed(*confirm, "ConfirmBtn")) {
      saving_ = false;
      loadPending_ = true;
      qf::log::Info("autoplay: saving from the hub");
    } else {
      TapNamed(*confirm, "CancelBtn");
    }
    return;
  }
  // Checked before saving: with a goal of 1 level the run ends here without a save, while with 2
  // the first win leads to one save and load before the second level.
  if (levelsWon_ >= settings_.levels) {
    finished_ = true;
    qf::log::Infof("autoplay: {} levels won", levelsWon_);
    return;
  }
  if (levelsWon_ >= 1 && !savedAndLoaded_ && !saving_) {
    saving_ = TapNamed(window, "SaveBtn");
    if (saving_) return;
  }
  // A refused tap is not retried but ends the run at once, without an error.
  if (!TapNamed(window, "SelectLevelBtn")) {
    // Every land is held: the campaign is over.
    finished_ = true;
    qf::log::Infof("autoplay: the campaign is over after {} won levels", levelsWon_);
  }
}

// A purchase takes two passes: one selects the good, a later one finds it in checkItem and presses
// BuyBtn. The choice is made anew each time from the coins left, so a good that has become too
// dear drops out.
void AutoPlayer::AtInn(qf::GameObject& window) {
  auto* inn = window.GetComponent<game::InnWindow>();
  game::GM* gm = game::GM::Existing();
  if (!inn || !gm || purchases_ >= kMostPurchases) {
    TapNamed(window, "CloseBtn");
    return;
  }
  const int coins = BagCount(*gm, 1);
  // The first good the purse pays for: medicine first, then the rest in the order shown.
  game::ShopItem* pick = nullptr;
  for (const qf::Ref<game::ShopItem>& item : inn->shopItemList) {
    if (!item || item->Price() > coins - kCoinsKept) continue;
    const bool medicine = item->itemData && (item->itemData->id == 3 || item->itemData->id == 5);
    // Medicine displaces another good but not an earlier medicine: with an affordable sword, item
    // 3 and item 5 in that order, item 3 is picked.
    if (!pick || (medicine && !(pick->itemData && (pick->itemData->id == 3 || pick->itemData->id == 5))))
      pick = item.get();
  }
  if (!pick) {
    TapNamed(window, "CloseBtn");
    return;
  }
  if (inn->checkItem.get() != pick) {
    if (!Tap(pick->gameObject())) TapNamed(window, "CloseBtn");
    return;
  }
  // Counted before the tap, so a BuyBtn that refuses uses up attempts as well and the visit still
  // comes to an end.
  ++purchases_;
  if (TapNamed(window, "BuyBtn"))
    qf::log::Infof("autoplay: buys {} for {} coins", pick->itemData ? pick->itemData->name : "a good", pick->Price());
}

void AutoPlayer::AtSmithy(qf::GameObject& window) {
  auto* smithy = window.GetComponent<game::SmithyWindow>();
  game::GM* gm = game::GM::Existing();
  if (!smithy || !gm || purchases_ >= kMostPurchases) {
    TapNamed(window, "CloseBtn");
    return;
  }
  const int iron = BagCount(*gm, 2);
  game::ShopItem* pick = nullptr;
  for (const qf::Ref<game::ShopItem>& item : smithy->shopItemList) {
    if (!item || !item->gameObject()->activeInHierarchy() || item->Price() > iron || item->Price() <= 0) continue;
    // The strongest affordable upgrade wins, and the earlier one on a tie. With 50 iron and offers
    // of +1 for 10, +5 for 40 and +9 for 60, it picks +5.
    if (!pick || item->intValue > pick->intValue) pick = item.get();
  }
  if (!pick) {
    TapNamed(window, "CloseBtn");
    return;
  }
  if (smithy->checkItem.get() != pick) {
    if (!Tap(pick->gameObject())) TapNamed(window, "CloseBtn");
    return;
  }
  ++purchases_;
  if (TapNamed(window, "BuyBtn"))
    qf::log::Infof("autoplay: buys +{} weapon power for {} iron", pick->intValue, pick->Price());
}

void AutoPlayer::AtPrepare(qf::GameObject& window) {
  auto* prepare = window.GetComponent<game::PrepareWindow>();
  game::GM* gm = game::GM::Existing();
  const bool owns = gm && gm->characterDataCache && !gm->characterDataCache->ownedPropDic.empty();
  if (!prepare || !owns) {
    TapNamed(window, "StartGameBtn");
    return;
  }
  // propsChosen_ is -1 until the prop panel has been opened on this visit, then the index of the
  // next entry to try. Past the last entry the panel is closed, and the value, no longer negative,
  // leads on to StartGameBtn.
  if (propsChosen_ < 0) {
    if (TapNamed(window, "UsePropBtn")) propsChosen_ = 0;
    return;
  }
  const bool panelOpen = prepare->PropWindow && prepare->PropWindow->activeInHierarchy();
  if (panelOpen) {
    // Each entry in turn: selected, then used.
    const std::vector<int> chosen = prepare->ChosenPropIds();
    if (propsChosen_ < static_cast<int>(prepare->shopItems.size())) {
      game::ShopItem* entry = prepare->shopItems[static_cast<std::size_t>(propsChosen_)].get();
      if (!entry) {
        ++propsChosen_;
        return;
      }
      if (prepare->checkItem.get() != entry) {
        // An entry that can't be selected is skipped, or the panel would be stuck on it.
        if (!Tap(entry->gameObject())) ++propsChosen_;
        return;
      }
      const bool already =
          entry->itemData && std::find(chosen.begin(), chosen.end(), entry->itemData->id) != chosen.end();
      if (!already && TapNamed(window, "UseBtn"))
        qf::log::Infof("autoplay: takes the prop {} into the level", entry->itemData ? entry->itemData->name : "?");
      // Moves on whether or not the prop was taken, so each entry gets a single try.
      ++propsChosen_;
      return;
    }
    TapNamed(window, "ClosePropWindowBtn");
    return;
  }
  TapNamed(window, "StartGameBtn");
}

void AutoPlayer::AtDeath(qf::GameObject& window) {
  // Giving up is only the fallback when reviving is refused. gaveUp_ then lets AtTitle end the run
  // normally instead of failing it.
  if (TapNamed(window, "ResurgenceBtn")) {
    qf::log::Info("autoplay: revived");
    return;
  }
  if (TapNamed(window, "OverBtn")) {
    gaveUp_ = true;
    qf::log::Info("autoplay: giving up");
  }
}

void AutoPlayer::AtBag(qf::GameObject& window) {
  // The medicine's cell, then 使用, then the bag closes.
  if (!bagUsed_) {
    if (qf::GameObject* take = Descendant(window, "TakeBtn"); bagCellTapped_ && take && take->activeInHierarchy()) {
      bagUsed_ = Tap(take);
      if (bagUsed_) return;
    }
    if (!bagCellTapped_) {
      for (int medicine : kMedicines) {
        if (Tap(Descendant(window, "Item" + std::to_string(medicine)))) {
          bagCellTapped_ = true;
          return;
        }
      }
    }
  }
  bagCellTapped_ = false;
  bagUsed_ = false;
  TapNamed(window, "CloseBtn");
}

}  // namespace app
