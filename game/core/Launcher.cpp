/*
 * Runs the start-up as one routine: Start launches Run, which waits for SignIn to end and only
 * then calls OpenGame. Within SignIn, each service call after Init is started through Begin and
 * awaited through Completion, so the calls run strictly one after another. Failures end up in the
 * task or in a local handler, which lets the routine go on to OpenGame.
 */
#include "game/core/Launcher.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/GM.h"

namespace game {

namespace {

// The lambda copies the task, which keeps the operation alive while the routine is suspended. A
// null task counts as complete.
template <class T>
qf::WaitUntil Completion(const AccountTask<T>& task) {
  return qf::WaitUntil{[task] { return !task || task->done(); }};
}

// Starts one service call; a call that throws at once counts as a failed operation.
template <class T, class Call>
AccountTask<T> Begin(Call&& call) {
  try {
    return call();
  } catch (...) {
    // Storing the exception in a task gives callers one failure path, whether the call threw at
    // once or failed later.
    auto task = std::make_shared<AccountOperation<T>>();
    task->Fail(std::current_exception());
    return task;
  }
}

template <class T>
bool Succeeded(const AccountTask<T>& task) {
  return task && task->done() && !task->failed();
}

}  // namespace

Launcher::Launcher() : accountService(std::make_shared<OfflineAccountService>()) {}

void Launcher::Fields(qf::FieldVisitor& v) {
  v("isModel", isModel);
  v("accountClientId", accountClientId);
}

void Launcher::Start() {
  StartRoutine(Run());
}

qf::Routine Launcher::Run() {
  co_await SignIn();
  OpenGame();
}

qf::Routine Launcher::SignIn() {
  AccountService& service = *accountService;
  try {
    service.Init(accountClientId);
  } catch (...) {
    co_return;  // sign-in problems never stop the start-up
  }

  auto token = Begin<AccessTokenState>([&] { return service.GetAccessToken(); });
  co_await Completion(token);
  bool signedIn = false;
  try {
    // A token that is not present counts as not signed in, just like a failed call, and leads to
    // the login below.
    signedIn = Succeeded(token) && token->Get().present;
  } catch (...) {
  }

  if (signedIn) {
    qf::log::Info("已登录");
  } else {
    qf::log::Info("当前未登录");
    auto login = Begin<AccountProfile>([&] { return service.Login(); });
    co_await Completion(login);
    bool loggedIn = false;
    try {
      // Called only for its exception: a failed login throws here, leaving loggedIn false and
      // skipping the profile.
      login->Get();
      loggedIn = true;
      qf::log::Info("登录成功");
    } catch (const AccountError& e) {
      qf::log::Info("encounter exception:" + std::to_string(e.code()) + " message:" + e.message());
      if (e.code() == kLoginCancelledCode) qf::log::Info("登录取消");
    } catch (...) {
    }
    if (loggedIn) {
      auto profile = Begin<AccountProfile>([&] { return service.FetchProfile(); });
      co_await Completion(profile);
      try {
        qf::log::Info("登录成功：" + nlohmann::json(profile->Get()).dump());
      } catch (...) {
      }
    }
  }

  // Read the cached profile and fetch it again; nothing in the game uses the results.
  auto cached = Begin<AccountProfile>([&] { return service.GetCachedProfile(); });
  // Only completion is awaited; the result is never taken, so a failure here goes unnoticed.
  co_await Completion(cached);
  auto fetched = Begin<AccountProfile>([&] { return service.FetchProfile(); });
  co_await Completion(fetched);
}

void Launcher::OpenGame() {
  GM* gm = GM::Instance();
  if (isModel) {
    gm->ModelInit();
    gm->canvas = gameObject()->scene().Find("Canvas");
  } else {
    gm->providers.Require<GameWindows>().OpenStartWindow();
  }
  // Set last, so started() stays false if either branch throws.
  started_ = true;
}

}  // namespace game
