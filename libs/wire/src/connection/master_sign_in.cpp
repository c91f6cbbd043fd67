/*
 * Carries out the two steps that lead from disconnected to the lobby. ConnectToMasterCommand
 * collects the user's details into authentication values, hands them to the connection and then
 * starts the sign-in. JoinLobbyCommand asks the same connection to enter the game's lobby. Neither
 * waits for the outcome.
 */
#include "wire/connection/master_sign_in.h"

#include "engine/log.h"
#include "engine/secret.h"

namespace core::connection {

namespace {
const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel(engine::log_channels::kNet);
  return log;
}
}  // namespace

// Builds the lobby's name and type in one place, so code that calls it refers to the same lobby.
ostrin::TypedLobby GameLobby() {
  return ostrin::TypedLobby(kGameName, ostrin::LobbyType::SqlLobby);
}

// The user id goes in twice, as the client's own id and as the "uid" parameter, so both must come
// from the same value.
ostrin::AuthenticationValues MakeAuthenticationValues(const std::string& user_id,
                                                      const std::string& version,
                                                      const std::string& platform,
                                                      const UserInfo& user,
                                                      const std::string& one_signal_id) {
  ostrin::AuthenticationValues values;
  values.SetUserId(user_id);
  values.SetAuthType(ostrin::CustomAuthenticationType::Custom);
  values.AddAuthParameter("game", kGameName);
  values.AddAuthParameter("uid", user_id);
  values.AddAuthParameter("version", version);
  values.AddAuthParameter("platform", platform);
  values.AddAuthParameter("username", user.name);
  // Converted to text because the parameters are passed as strings.
  values.AddAuthParameter("acc_type", std::to_string(user.acc_type));
  values.AddAuthParameter("acc_id", user.acc_id);
  values.AddAuthParameter("avatar", user.avatar_url);
  values.AddAuthParameter("one_signal", one_signal_id);
  return values;
}

ConnectToMasterCommand::ConnectToMasterCommand(std::shared_ptr<IRealtimeConnection> connection,
                                               std::shared_ptr<UserInfo> user_info,
                                               std::shared_ptr<IClientInfo> client_info,
                                               std::shared_ptr<engine::Preferences> preferences,
                                               std::shared_ptr<MasterServerSettings> settings)
    : connection_(std::move(connection)),
      user_info_(std::move(user_info)),
      client_info_(std::move(client_info)),
      preferences_(std::move(preferences)),
      settings_(std::move(settings)) {}

ExecutionResult ConnectToMasterCommand::Execute() {
  const std::string user_id = client_info_->GetUserId();
  // Set before ConnectToMaster, so the sign-in starts with these values. They are rebuilt on each
  // run and pick up changes to the user's details.
  connection_->SetAuthValues(MakeAuthenticationValues(user_id, settings_->app_version,
                                                      client_info_->GetPlatformString(),
                                                      *user_info_, GetOneSignalId(*preferences_)));
  Log().Info("Signing in to the master server {}:{} as user {}", settings_->host, settings_->port,
             engine::Secret::UserId(user_id));
  connection_->ConnectToMaster(settings_->host, settings_->port);
  // Success means that the request was made, not that the client is signed in.
  return ExecutionResult::Success();
}

ExecutionResult JoinLobbyCommand::Execute() {
  connection_->JoinLobby(GameLobby());
  return ExecutionResult::Success();
}

}  // namespace core::connection
