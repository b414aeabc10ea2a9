/*
 * Checks how the Launcher gets from its first frame to an open start window, whatever the account
 * service answers, and how its test mode begins a game straight away. The fixture adds a Launcher
 * with a chosen service and steps frames until it reports started; the tests then read the
 * recorded log lines and windows. The service doubles cover a stored sign-in, a login that
 * succeeds and failures of a foreign exception type. In test mode the profile comes from the save
 * files and the enemies from tagged objects in the scene.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "game/core/AccountService.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/Launcher.h"
#include "game/core/TestLevelSetUp.h"
#include "tests/game_core/GMFixture.h"

namespace game {
namespace {

// A marker text that the tests search for in the log lines; any hit means the service's token has
// leaked into the log.
constexpr const char* kSecretToken = "tok-5e3f9a77c1d24b";

// A store service that is signed in (or logs in) successfully and holds a token internally.
class SignedInService : public AccountService {
 public:
  explicit SignedInService(bool hasStoredSignIn) : hasStoredSignIn_(hasStoredSignIn) {}
  void Init(std::string_view clientId) override { initialisedWith = std::string(clientId); }
  // The task is already completed or failed when it is returned, so the caller has nothing to wait
  // for. A stored sign-in yields just a flag saying that a token exists, never the token itself;
  // otherwise the task fails with an AccountError, which sends the Launcher on to Login.
  AccountTask<AccessTokenState> GetAccessToken() override {
    auto task = std::make_shared<AccountOperation<AccessTokenState>>();
    if (hasStoredSignIn_) {
      task->Complete(AccessTokenState{!token_.empty()});
    } else {
      task->Fail(std::make_exception_ptr(AccountError(1, "no stored sign-in")));
    }
    return task;
  }
  AccountTask<AccountProfile> Login() override { return Profile(); }
  AccountTask<AccountProfile> GetCachedProfile() override { return Profile(); }
  AccountTask<AccountProfile> FetchProfile() override { return Profile(); }

  std::string initialisedWith;

 private:
  // The one source for all three profile calls, so login, cached and fetched profiles cannot
  // differ.
  AccountTask<AccountProfile> Profile() {
    auto task = std::make_shared<AccountOperation<AccountProfile>>();
    task->Complete(AccountProfile{"剑客", "avatar.png", "open-1"});
    return task;
  }
  bool hasStoredSignIn_;
  std::string token_ = kSecretToken;
};

// A service whose calls fail in ways that are not its own error type.
class BrokenService : public OfflineAccountService {
 public:
  AccountTask<AccessTokenState> GetAccessToken() override { throw std::runtime_error("socket closed"); }
  AccountTask<AccountProfile> Login() override {
    auto task = std::make_shared<AccountOperation<AccountProfile>>();
    task->Fail(std::make_exception_ptr(std::runtime_error("unexpected reply")));
    return task;
  }
};

class LauncherTest : public test::GMFixture {
 protected:
  // Adds a Launcher that has not yet run a frame, so a test can still change its fields. A null
  // service leaves the component with the one it has by default, which cancels the login.
  Launcher& AddLauncher(std::shared_ptr<AccountService> service) {
    gm();  // the manager with its window manager, as the game scene has them
    qf::GameObject* object = scene().CreateObject("Launcher");
    Launcher* launcher = object->AddComponent<Launcher>();
    if (service) launcher->accountService = std::move(service);
    launcher->accountClientId = "abcdefghij01234567";
    return *launcher;
  }
  // Steps up to 30 frames and stops as soon as the Launcher has started, so a sign-in that hangs
  // fails the test instead of blocking it. A failed ASSERT_TRUE leaves this helper only; the
  // calling test carries on.
  void RunUntilStarted(Launcher& launcher) {
    for (int frame = 0; frame < 30 && !launcher.started(); ++frame) StepFrames(1);
    ASSERT_TRUE(launcher.started());
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const auto& line : logs.lines()) texts.push_back(line.text);
    return texts;
  }
};

TEST_F(LauncherTest, OfflineSignInIsCancelledAndTheStartWindowOpens) {
  Launcher& launcher = AddLauncher(nullptr);
  RunUntilStarted(launcher);
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> expected = {
      "当前未登录", "encounter exception:80002 message:login cancelled: this build has no account service", "登录取消"};
  // std::search looks for an unbroken run, so the three lines must follow one another directly and
  // not merely appear in this order.
  auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
  EXPECT_NE(at, lines.end()) << "the sign-in lines appear in order";
  EXPECT_FALSE(logs.Contains("已登录"));
  EXPECT_EQ(windows.With("start").size(), 1u);
}

TEST_F(LauncherTest, StoredSignInIsReportedAndTheTokenNeverLogged) {
  auto service = std::make_shared<SignedInService>(true);
  Launcher& launcher = AddLauncher(service);
  RunUntilStarted(launcher);
  EXPECT_EQ(service->initialisedWith, "abcdefghij01234567");
  EXPECT_TRUE(logs.Contains("已登录"));
  EXPECT_FALSE(logs.Contains("当前未登录"));
  // Goes through the whole log rather than the sign-in lines alone, since a leak could come from
  // any step.
  for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find(kSecretToken), std::string::npos) << line.text;
}

TEST_F(LauncherTest, InteractiveLoginLogsSuccessWithTheProfile) {
  // Without a stored sign-in the token request fails first, so the log shows the signed-out line
  // and then the success of the login.
  Launcher& launcher = AddLauncher(std::make_shared<SignedInService>(false));
  RunUntilStarted(launcher);
  EXPECT_TRUE(logs.Contains("当前未登录"));
  EXPECT_TRUE(logs.Contains("登录成功"));
  EXPECT_TRUE(logs.Contains(R"(登录成功：{"avatar":"avatar.png","name":"剑客","openid":"open-1"})"));
  for (const auto& line : logs.lines()) EXPECT_EQ(line.text.find(kSecretToken), std::string::npos) << line.text;
}

TEST_F(LauncherTest, FailuresOutsideTheServiceErrorTypeAreIgnored) {
  Launcher& launcher = AddLauncher(std::make_shared<BrokenService>());
  RunUntilStarted(launcher);
  EXPECT_TRUE(logs.Contains("当前未登录"));
  // That prefix belongs to errors of the service's own type. Here neither failure may produce it,
  // yet the player is still treated as signed out and gets the start window.
  EXPECT_EQ(logs.Count("encounter exception:"), 0u);
  EXPECT_EQ(windows.With("start").size(), 1u);
}

TEST_F(LauncherTest, TestModeSetsUpTheHandPlacedLevel) {
  // Stands in for the enemy set-up and notes the names it is given, which shows which scene
  // objects the Launcher picked.
  struct RecordingEnemySetUp : TestEnemySetUp {
    std::vector<std::string>* names;
    explicit RecordingEnemySetUp(std::vector<std::string>* n) : names(n) {}
    bool SetUpTestEnemy(GM&, qf::GameObject& enemy) override {
      names->push_back(enemy.name);
      return true;
    }
  };
  std::vector<std::string> enemies;
  // The manager takes ownership of the recorder, while the list of names stays with the test and
  // is reached by pointer.
  gm().providers.Install<TestEnemySetUp>(std::make_unique<RecordingEnemySetUp>(&enemies));
  qf::GameObject* placed = scene().CreateObject("Boss1");
  // The tag is what marks a hand-placed enemy. The object keeps the name Boss1, so the match does
  // not depend on its name.
  placed->tag = "Enemy";
  // Only the bag is saved, with amounts unlike those of a new game, so the check on the profile
  // proves that the bag was read from this file. Weapon 12 in it becomes the one existing weapon.
  WriteSaveFile(PathData::bagPath, R"({"1": 50, "12": 1})");
  Launcher& launcher = AddLauncher(nullptr);
  launcher.isModel = true;
  RunUntilStarted(launcher);

  EXPECT_TRUE(logs.Contains(" 测试模式"));
  EXPECT_TRUE(logs.Contains("enemyObjs.Length: 1"));
  EXPECT_EQ(enemies, (std::vector<std::string>{"Boss1"}));
  EXPECT_EQ(gm().canvas.get(), canvas);
  ASSERT_TRUE(gm().characterDataCache);
  EXPECT_EQ(gm().characterDataCache->bag, (std::map<int, int>{{1, 50}, {12, 1}}));
  EXPECT_EQ(gm().existingWeapon, (std::vector<int>{12}));
  // Test mode puts fewer handlers on the bus than Init does: healing and death are heard, killed
  // is not.
  EXPECT_EQ(EventCenter::ListenerCount(EventName::recoverHP), 1u);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::dead), 1u);
  EXPECT_FALSE(EventCenter::HasEntry(EventName::killed));
  gm().ResetInit();
}

TEST_F(LauncherTest, TheSceneSetsTestModeAndTheClientIdentifier) {
  gm();  // the recording windows and the awards, before the Launcher begins the test game
  // Must come before Instantiate, which has to resolve the type name Launcher in the prefab to a
  // component.
  RegisterCoreComponents(qf::ComponentRegistry::Instance());
  // Both fields are given in the prefab and not by code, so the checks below show that the scene
  // data reaches the component.
  WriteResource("Prefab/Start.json", R"({"name": "Start", "components": [
      {"type": "Launcher", "isModel": true, "accountClientId": "qingfeng0123456789"}]})");
  qf::GameObject* start = qf::Instantiate("Prefab/Start");
  ASSERT_NE(start, nullptr);
  Launcher* launcher = start->GetComponent<Launcher>();
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(launcher->isModel);
  EXPECT_EQ(launcher->accountClientId, "qingfeng0123456789");
  RunUntilStarted(*launcher);
  EXPECT_TRUE(logs.Contains(" 测试模式"));
  gm().ResetInit();
}

}  // namespace
}  // namespace game
