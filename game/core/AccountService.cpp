/*
 * Answers account requests for a build without a store and turns a profile into JSON. Each request
 * returns an operation that has already failed, so a caller waiting on done() goes on at once.
 */
#include "game/core/AccountService.h"

namespace game {

void to_json(nlohmann::json& j, const AccountProfile& profile) {
  j = nlohmann::json{{"name", profile.name}, {"avatar", profile.avatar}, {"openid", profile.openid}};
}

namespace {
template <class T>
AccountTask<T> Failed(int code, std::string message) {
  auto task = std::make_shared<AccountOperation<T>>();
  // The error is stored instead of thrown here; Get() rethrows it to whoever reads the result.
  task->Fail(std::make_exception_ptr(AccountError(code, std::move(message))));
  return task;
}
constexpr int kNotSignedInCode = 80001;
}  // namespace

void OfflineAccountService::Init(std::string_view /*clientId*/) {}

AccountTask<AccessTokenState> OfflineAccountService::GetAccessToken() {
  return Failed<AccessTokenState>(kNotSignedInCode, "not signed in");
}

AccountTask<AccountProfile> OfflineAccountService::Login() {
  // Login alone uses the cancelled code, which lets a caller tell it from the not-signed-in answer
  // of the other requests.
  return Failed<AccountProfile>(kLoginCancelledCode, "login cancelled: this build has no account service");
}

AccountTask<AccountProfile> OfflineAccountService::GetCachedProfile() {
  return Failed<AccountProfile>(kNotSignedInCode, "not signed in");
}

AccountTask<AccountProfile> OfflineAccountService::FetchProfile() {
  return Failed<AccountProfile>(kNotSignedInCode, "not signed in");
}

}  // namespace game
