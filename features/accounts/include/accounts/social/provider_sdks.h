#pragma once
// What the adapters ask of each provider's own software. The phone builds would wrap the
// providers' SDKs; the desktop build answers through stand-in dialogs in the app. Frame loop
// only, except where a callback says otherwise.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace accounts {

class IFacebookSdk {
 public:
  struct GraphResult {
    std::string error;  // empty when the request succeeded
    bool cancelled = false;
    std::string raw_result;  // the Graph API's JSON answer
  };

  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void(bool succeeded)> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void RefreshCurrentAccessToken(std::function<void()> done) = 0;
  // Completes whether the player signed in, cancelled or was refused; IsLoggedIn() tells.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void()> done) = 0;
  virtual void LogOut() = 0;
  virtual void GraphGet(const std::string& query, std::function<void(GraphResult)> done) = 0;
};

class IVkClient {
 public:
  struct Token {
    std::string user_id;
    std::string email;
    std::string access_token;
    int expires_in = 0;
  };
  struct ApiAnswer {
    std::optional<std::string> error_code;  // set when the answer carries an error
    std::string text;                       // the API's JSON answer
  };

  virtual ~IVkClient() = default;
  virtual bool IsLoggedIn() const = 0;
  virtual Token CurrentToken() const = 0;
  // One listener of each event at a time; an empty function stops listening.
  virtual void SetLoggedInListener(std::function<void()> listener) = 0;
  virtual void SetAccessDeniedListener(std::function<void()> listener) = 0;
  virtual void SetLoggedOutListener(std::function<void()> listener) = 0;
  virtual void Login() = 0;
  virtual void Logout() = 0;
  virtual void ApiRequest(const std::string& method, std::function<void(ApiAnswer)> done) = 0;
  // The client's own error notification, when its error handler is present.
  virtual bool HasErrorHandler() const = 0;
  virtual void ShowError(const std::string& error_code) = 0;
};

class IAppleSignIn {
 public:
  enum class CredentialState { Authorized, Revoked, NotFound, Transferred };
  struct Credential {
    bool is_apple_id = true;  // false for any other kind of credential
    std::string user_id;
    bool has_full_name = false;
    std::string given_name;
    std::string family_name;
    std::string email;
  };

  virtual ~IAppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  // Delivers pending callbacks; called every frame.
  virtual void Update() = 0;
  // Nothing on an error.
  virtual void GetCredentialState(const std::string& user_id,
                                  std::function<void(std::optional<CredentialState>)> done) = 0;
  virtual void QuickLogin(std::function<void(std::optional<Credential>)> done) = 0;
  // Asks for the full name and the e-mail.
  virtual void LoginWithAppleId(std::function<void(std::optional<Credential>)> done) = 0;
};

class IPlayGames {
 public:
  virtual ~IPlayGames() = default;
  virtual bool IsActivePlatform() const = 0;
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() const = 0;
  // `done` may be called on any thread.
  virtual void Authenticate(std::function<void(bool signed_in)> done) = 0;
  virtual std::string UserImageUrl() const = 0;
  virtual std::string UserName() const = 0;
  virtual std::string UserId() const = 0;
};

}  // namespace accounts
