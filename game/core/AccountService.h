#pragma once
// The game-store account sign-in, as the start-up sees it. Operations are asynchronous: each
// returns an AccountOperation that completes later on the main thread (the start-up routine waits
// for it). Failures of the service itself are AccountError with the service's code and message.
// No operation ever hands out the access token for logging; the start-up only learns whether one
// exists.

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace game {

class AccountError : public std::runtime_error {
 public:
  AccountError(int code, std::string message)
      : std::runtime_error(message), code_(code), message_(std::move(message)) {}
  int code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  int code_;
  std::string message_;
};

// The service's code for an interactive login the player cancelled.
inline constexpr int kLoginCancelledCode = 80002;

// The public profile of a signed-in player.
struct AccountProfile {
  std::string name;
  std::string avatar;
  std::string openid;
};
void to_json(nlohmann::json& j, const AccountProfile& profile);

template <class T>
class AccountOperation {
 public:
  bool done() const { return done_; }
  bool failed() const { return done_ && error_ != nullptr; }
  void Complete(T value) {
    value_ = std::move(value);
    done_ = true;
  }
  void Fail(std::exception_ptr error) {
    error_ = std::move(error);
    done_ = true;
  }
  // The result, or the failure rethrown.
  const T& Get() const {
    if (error_) std::rethrow_exception(error_);
    if (!value_) throw std::logic_error("account operation read before it completed");
    return *value_;
  }

 private:
  bool done_ = false;
  std::optional<T> value_;
  std::exception_ptr error_;
};

template <class T>
using AccountTask = std::shared_ptr<AccountOperation<T>>;

// Whether a stored sign-in exists (the token stays inside the service).
struct AccessTokenState {
  bool present = false;
};

class AccountService {
 public:
  virtual ~AccountService() = default;
  virtual void Init(std::string_view clientId) = 0;
  virtual AccountTask<AccessTokenState> GetAccessToken() = 0;
  virtual AccountTask<AccountProfile> Login() = 0;  // interactive
  virtual AccountTask<AccountProfile> GetCachedProfile() = 0;
  virtual AccountTask<AccountProfile> FetchProfile() = 0;
};

// The build without a game store: nobody is signed in and an interactive login ends as cancelled.
class OfflineAccountService : public AccountService {
 public:
  void Init(std::string_view clientId) override;
  AccountTask<AccessTokenState> GetAccessToken() override;
  AccountTask<AccountProfile> Login() override;
  AccountTask<AccountProfile> GetCachedProfile() override;
  AccountTask<AccountProfile> FetchProfile() override;
};

}  // namespace game
