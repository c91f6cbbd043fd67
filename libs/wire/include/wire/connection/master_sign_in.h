#pragma once
// Signing in to the master server and joining the game's lobby. Frame loop only.
//
// The sign-in is a custom authentication with nine string parameters, in this order: "game"
// ("tessoria"), "uid" (the device user id), "version", "platform", "username", "acc_type" (in
// decimal), "acc_id", "avatar" and "one_signal" (the push user id, "" when none). The values
// are secrets: they are never logged. A fresh set is made on every run, so a repeated sign-in
// never adds a parameter twice.

#include <memory>
#include <string>

#include "core/commands/runnable_command.h"
#include "core/records/user_info.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "engine/preferences.h"
#include "ostrin/authentication_values.h"
#include "ostrin/typed_lobby.h"
#include "wire/connection/connection_settings.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection {

inline constexpr const char* kGameName = "tessoria";

// The game's lobby: "tessoria" of the SQL lobby type.
ostrin::TypedLobby GameLobby();

// The authentication values of one sign-in: user id, type Custom and the nine parameters.
ostrin::AuthenticationValues MakeAuthenticationValues(const std::string& user_id,
                                                      const std::string& version,
                                                      const std::string& platform,
                                                      const UserInfo& user,
                                                      const std::string& one_signal_id);

// Allowed in every context. Always succeeds; the client logs its own refusals.
class ConnectToMasterCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<IRealtimeConnection, UserInfo, IClientInfo, engine::Preferences,
                                MasterServerSettings>;
  ConnectToMasterCommand(std::shared_ptr<IRealtimeConnection> connection,
                         std::shared_ptr<UserInfo> user_info,
                         std::shared_ptr<IClientInfo> client_info,
                         std::shared_ptr<engine::Preferences> preferences,
                         std::shared_ptr<MasterServerSettings> settings);

  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<IRealtimeConnection> connection_;
  std::shared_ptr<UserInfo> user_info_;
  std::shared_ptr<IClientInfo> client_info_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::shared_ptr<MasterServerSettings> settings_;
};

// Joins the game's lobby. Allowed in every context; always succeeds.
class JoinLobbyCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<IRealtimeConnection>;
  explicit JoinLobbyCommand(std::shared_ptr<IRealtimeConnection> connection)
      : connection_(std::move(connection)) {}

  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<IRealtimeConnection> connection_;
};

}  // namespace core::connection
