#pragma once
// Process-wide flags, all false at start and never reset as a group. Frame loop only.

namespace core {

class ApplicationState {
 public:
  // A match is in progress: set and cleared by the game table.
  bool IsGameRunning() const { return is_game_running_; }
  void SetIsGameRunning(bool value) { is_game_running_ = value; }

  // The opponent search for a game with friends is entered.
  bool IsOnSearchingScreenWithFriends() const { return is_on_searching_screen_with_friends_; }
  void SetIsOnSearchingScreenWithFriends(bool value) {
    is_on_searching_screen_with_friends_ = value;
  }

  // The remote-asset location from the server's settings has been applied.
  bool DidSetRemoteAssetsLocation() const { return did_set_remote_assets_location_; }
  void SetDidSetRemoteAssetsLocation(bool value) { did_set_remote_assets_location_ = value; }

 private:
  bool is_game_running_ = false;
  bool is_on_searching_screen_with_friends_ = false;
  bool did_set_remote_assets_location_ = false;
};

}  // namespace core
