// The settings popup over the real project and lobby: the switches bound both ways to the
// stored settings, the account button by account type, the lobby and game forms, the pages,
// account deletion's confirmation, the sign-in code's cooldown, and closing in and out of a
// game.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/api/auth_social_signals.h"
#include "core/commands/execution_guard.h"
#include "core/commands/open_url_command.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/records/user_info.h"
#include "core/settings/application_settings.h"
#include "core/signals/app_signals.h"
#include "kit/system_message/system_message_presets.h"
#include "lobby/settings/settings_popup_installer.h"
#include "lobby/signals/lobby_signals.h"
#include "lobby_scene_fixture.h"
#include "wire/auth/auth_installers.h"
#include "wire/testing/recording_sender.h"

namespace lobby {
namespace {

using core::ExecutionContext;
using views::SettingsForm;
using views::SettingsSwitch;

// Keeps the last state the popup pushed and gives the tests the delegate through which they press
// its buttons.
struct FakeSettingsView final : views::ISettingsView {
  views::ISettingsViewDelegate* delegate = nullptr;
  std::map<SettingsSwitch, bool> switches;
  // Counts only animated switch changes, which tells a tap from the silent set-up on opening.
  int animations = 0;
  std::optional<bool> logged_in;
  std::optional<SettingsForm> form;
  std::string version;
  std::string player_id;
  // Starts enabled, so a false value proves that the popup disabled the button.
  bool code_interactable = true;
  std::string code_caption;

  void SetDelegate(views::ISettingsViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::SettingsTexts&) override {}
  void SetSwitch(SettingsSwitch which, bool on, bool animate) override {
    switches[which] = on;
    if (animate) ++animations;
  }
  void SetLoggedIn(bool value) override { logged_in = value; }
  void SetForm(SettingsForm value) override { form = value; }
  void SetVersion(const std::string& text) override { version = text; }
  void SetPlayerId(const std::string& text) override { player_id = text; }
  void SetAuthCodeButton(bool interactable, const std::string& caption) override {
    code_interactable = interactable;
    code_caption = caption;
  }
};

struct RecordingUrlOpener final : core::IUrlOpener {
  std::vector<std::string> opened;
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

struct RecordingMoveToLogin final : IMoveToLoginScreen {
  int moves = 0;
  void MoveToLoginScreen() override { ++moves; }
};

// Made before the lobby fixture, whose constructor binds them.
struct SettingsDoubles {
  std::shared_ptr<FakeSettingsView> view = std::make_shared<FakeSettingsView>();
  std::shared_ptr<RecordingUrlOpener> urls = std::make_shared<RecordingUrlOpener>();
  std::shared_ptr<RecordingMoveToLogin> move_to_login = std::make_shared<RecordingMoveToLogin>();
  std::shared_ptr<core::testing_support::RecordingSender> sender =
      std::make_shared<core::testing_support::RecordingSender>();
};

// The defaults describe a guest with the music on; a test passes other values to change what is
// stored before the popup first opens.
struct SettingsFixture : SettingsDoubles, testing::LobbyFixture {
  explicit SettingsFixture(int stored_music = 1, int acc_type = 0)
      : testing::LobbyFixture([this, stored_music, acc_type](engine::Container& c) {
          c.Resolve<engine::Preferences>()->SetInt("Settings_MusicOn", stored_music);
          // The account type is given both here and to the player model below; keep the two equal,
          // or the popup may see two different accounts.
          auto user = std::make_shared<core::UserInfo>();
          user->acc_type = acc_type;
          c.BindInstance(user);
          c.Bind<core::IUrlOpener>().FromInstance(urls);
          c.Bind<IMoveToLoginScreen>().FromInstance(move_to_login);
          c.Bind<core::ISender>().FromInstance(sender);
          core::auth::ExternalAuthInstaller()(c);
          // Lets these signals be fired without a listener, as the tests bring in only part of
          // what would normally react to them.
          const engine::SignalOptions quiet{.may_have_no_subscriber = true};
          c.DeclareSignal<core::LoginSignal>(quiet);
          c.DeclareSignal<core::LogoutSignal>(quiet);
          c.DeclareSignal<accounts::AuthSocialPopupSignal>(quiet);
        }) {
    // The names written to the journal here are the ones the account and deletion tests count, so
    // change both together.
    watches.Add(bus->Subscribe<core::LogoutSignal>(
        [this](core::LogoutSignal&) { journal.push_back("logout"); }));
    watches.Add(
        bus->Subscribe<accounts::AuthSocialPopupSignal>([this](accounts::AuthSocialPopupSignal& s) {
          journal.push_back("social popup");
          // Keeps a copy of the signal, because a test calls its callbacks later to play the
          // outcome of the sign-in.
          social = s;
        }));
    watches.Add(bus->Subscribe<core::SystemMessageConfigurationSignal>(
        [this](core::SystemMessageConfigurationSignal& s) { messages.push_back(s); }));
    Player()->SetAccType(acc_type);
    Player()->SetPlayerId(42);
    // A description built from nothing replaces the registered one: an empty fake root view, an
    // activity that reports to the same journal, and the real installer on top of the fake
    // settings view.
    engine::SceneDescription popup;
    popup.root_view = [](engine::Scene&) {
      return std::make_unique<core::testing_support::FakeView>();
    };
    popup.installers.push_back([this](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity = scene.AddBehaviour<core::testing_support::TestActivity>(
          core::testing_support::TestActivity::Mode::kInstant, "Settings_Popup", &journal);
      core::InstallSceneSetup(
          container, {std::make_shared<core::SceneViewCanvas>(*scene.View()), activity, {}});
      // The same view object serves every opening, so its fields carry over when the popup is
      // closed and opened again.
      container.Bind<views::ISettingsView>().FromInstance(view);
      // One base address ends in a slash and the other does not, so the pages test covers both
      // ways of joining them with a path.
      SettingsPopupInstaller{{"1.2.3", {"https://policy.test/", "https://terms.test"}}}
          .InstallBindings(container);
    });
    registry.Replace("Settings_Popup", std::move(popup));
  }

  // From the lobby's settings button.
  void OpenFromLobby() {
    LoadLobbyHidden();
    ShowLobby();
    // Fired on the lobby scene's own bus, as its settings button would do; the frames that follow
    // let the popup load.
    LobbyContainer().Signals().Fire(SettingsSignal{});
    clock.Frames(5);
  }
  // From the table: the Game context is active, and the table fires the in-game mode.
  void OpenInGame() {
    LoadLobbyHidden();
    ShowLobby();
    // Hands over from Lobby to Game before the popup is loaded, so that closing it has a context
    // other than the lobby's to return to.
    Contexts()->DeactivateContext(ExecutionContext::Lobby);
    Contexts()->ActivateContext(ExecutionContext::Game);
    Controller().LoadAndActivate("Settings_Popup");
    clock.Frames(5);
    // Sent on the project's bus and only after the popup has loaded, since the popup has to be
    // listening to take the in-game form.
    bus->Fire(core::SettingsPopupModeSignal::InGame());
  }
  core::ApplicationSettings& Settings() { return *project->Resolve<core::ApplicationSettings>(); }

  // Empty until the account button asks for the sign-in popup.
  std::optional<accounts::AuthSocialPopupSignal> social;
  std::vector<core::SystemMessageConfigurationSignal> messages;
};

TEST(SettingsPopup, AStoredSwitchOpensInItsStateAndATapStoresTheOtherAtOnce) {
  SettingsFixture f(/*stored_music=*/0);
  f.OpenFromLobby();
  ASSERT_NE(f.view->delegate, nullptr);
  // Music was stored as 0 and opens off. Nothing was stored for the sounds by this fixture, and
  // they open on.
  EXPECT_FALSE(f.view->switches[SettingsSwitch::Music]);
  EXPECT_TRUE(f.view->switches[SettingsSwitch::Sounds]);
  // Opening puts the switches in place without animating them.
  EXPECT_EQ(f.view->animations, 0);

  f.view->delegate->OnSwitchTapped(SettingsSwitch::Music);
  // No frame runs between the tap and this check, so the value is stored within the tap itself and
  // not on closing.
  EXPECT_EQ(f.preferences->GetInt("Settings_MusicOn", -1), 1);
  EXPECT_TRUE(f.view->switches[SettingsSwitch::Music]);
  // Twice quickly: back where it started, with an animation for each tap.
  f.view->delegate->OnSwitchTapped(SettingsSwitch::Chat);
  // Each tap has to flip the current value, not the one from opening: on to off, then off to on.
  f.view->delegate->OnSwitchTapped(SettingsSwitch::Chat);
  EXPECT_TRUE(f.view->switches[SettingsSwitch::Chat]);
  EXPECT_EQ(f.preferences->GetInt("Settings_ChatOn", -1), 1);
  // One animation for the music and two for the chat. The theme is tapped after this, so it is not
  // part of the count.
  EXPECT_EQ(f.view->animations, 3);

  f.view->delegate->OnSwitchTapped(SettingsSwitch::DarkTheme);
  // This switch acts on the theme manager, and the view then follows the theme.
  EXPECT_EQ(f.theme_manager.GetCurrentTheme(), core::theming::Theme::Black);
  EXPECT_TRUE(f.view->switches[SettingsSwitch::DarkTheme]);
  // A change made elsewhere reaches the open popup.
  f.Settings().SetSoundsOn(false);
  // The binding works from the settings to the view as well, without a tap or a frame.
  EXPECT_FALSE(f.view->switches[SettingsSwitch::Sounds]);
}

TEST(SettingsPopup, FromTheLobbyTheLobbyFormWithThePlayerIdAndVersion) {
  SettingsFixture f;
  f.OpenFromLobby();
  EXPECT_EQ(f.view->form, SettingsForm::Lobby);
  EXPECT_EQ(f.view->player_id, "Player ID: 42");
  EXPECT_EQ(f.view->version, "Ver.: 1.2.3");

  f.view->delegate->OnPrivacyPolicyPressed();
  f.view->delegate->OnTermsPressed();
  // Both addresses have exactly one slash between base and path, whether or not the configured
  // base ends with one.
  EXPECT_EQ(f.urls->opened, (std::vector<std::string>{"https://policy.test/tessoria/policy.html",
                                                      "https://terms.test/tessoria/tos.html"}));

  // Closing gives the lobby its context back.
  f.view->delegate->OnClosePressed();
  // The popup goes away over the next frames, not within the press.
  f.clock.Frames(3);
  EXPECT_FALSE(f.IsActive("Settings_Popup"));
  EXPECT_TRUE(f.Contexts()->IsActive(ExecutionContext::Lobby));
}

TEST(SettingsPopup, InGameTheGameFormAndClosingLeavesTheLobbyInactive) {
  SettingsFixture f;
  f.OpenInGame();
  EXPECT_EQ(f.view->form, SettingsForm::Game);
  EXPECT_EQ(f.view->player_id, "Player ID: 42");
  // The back press on the project's bus closes the popup just as its close button does.
  f.bus->Fire(core::HardwareBackPressSignal::Instance());
  f.clock.Frames(3);
  EXPECT_FALSE(f.IsActive("Settings_Popup"));
  // Opened over a game, the popup must return to the game. Activating the lobby here, as after an
  // opening from the lobby, would leave both contexts active at the table.
  EXPECT_FALSE(f.Contexts()->IsActive(ExecutionContext::Lobby));
  EXPECT_TRUE(f.Contexts()->IsActive(ExecutionContext::Game));
}

struct AccountCase {
  const char* name;
  int acc_type;
  bool logged_in;
  // The journal name expected after the press.
  const char* fired;
};

TEST(SettingsPopup, TheAccountButtonSignsAGuestInAndASocialAccountOut) {
  // Type 0 is the guest, who is offered the sign-in popup; type 2 counts as logged in and is
  // signed out by the same button.
  for (const AccountCase c :
       {AccountCase{"guest", 0, false, "social popup"}, AccountCase{"social", 2, true, "logout"}}) {
    SCOPED_TRACE(c.name);
    SettingsFixture f(1, c.acc_type);
    f.OpenFromLobby();
    EXPECT_EQ(f.view->logged_in, c.logged_in);
    f.view->delegate->OnAccountPressed();
    EXPECT_EQ(f.Count(c.fired), 1);
    // The other action must not happen as well.
    EXPECT_EQ(f.Count(c.logged_in ? "social popup" : "logout"), 0);
  }
}

TEST(SettingsPopup, ALinkedAccountGoesBackToTheLoginAndACancelledOneChangesNothing) {
  SettingsFixture f;
  f.OpenFromLobby();
  f.view->delegate->OnAccountPressed();
  ASSERT_TRUE(f.social);
  // The failure callback is optional in the signal, so it is called only if one was given; either
  // way the popup stays open and the player stays where they were.
  if (f.social->on_failed) f.social->on_failed();
  EXPECT_EQ(f.move_to_login->moves, 0);
  EXPECT_TRUE(f.IsActive("Settings_Popup"));
  f.social->on_success();
  // Success leads back to the login screen at once, with no frame in between.
  EXPECT_EQ(f.move_to_login->moves, 1);
}

TEST(SettingsPopup, DeletionAsksForConfirmationFirst) {
  SettingsFixture f;
  f.OpenFromLobby();
  f.view->delegate->OnDeleteAccountPressed();
  // Stops here if there is no message, as the next check reads the first one.
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].system_message_type,
            core::system_message::SystemMessagePresets::AccountDeletionConfirmation()
                .system_message_type);
  // The press only asks; the account is not signed out before the player confirms.
  EXPECT_EQ(f.Count("logout"), 0);
}

TEST(SettingsPopup, TheCodeButtonSendsOnceAndKeepsItsCooldownAcrossReopening) {
  SettingsFixture f;
  f.OpenFromLobby();
  f.view->delegate->OnAuthCodePressed();
  // The second press comes with no time passed and must be swallowed by the cooldown, so only one
  // request with code 67 is sent.
  f.view->delegate->OnAuthCodePressed();
  ASSERT_EQ(f.sender->operations.size(), 1u);
  EXPECT_EQ(f.sender->operations[0].code, 67);
  EXPECT_FALSE(f.view->code_interactable);
  f.view->delegate->OnClosePressed();
  f.clock.Frames(3);
  // Opens the popup a second time. Only a few frames have passed since the code was sent, so the
  // cooldown is still running.
  f.LobbyContainer().Signals().Fire(SettingsSignal{});
  f.clock.Frames(5);
  ASSERT_TRUE(f.IsActive("Settings_Popup"));
  EXPECT_FALSE(f.view->code_interactable);
  // The view object is shared by both openings, so its disabled button alone could be left over
  // from the first. This press proves that the reopened popup itself still refuses to send.
  f.view->delegate->OnAuthCodePressed();
  EXPECT_EQ(f.sender->operations.size(), 1u);
}

}  // namespace
}  // namespace lobby
