// The "SystemMessage_Popup" scene's logic end to end on a headless scene engine: the real
// installers, a fake view, a test activity for the show and hide. Covers the presets, the
// presenter's mapping, every button route, the leave-game prompt, the sequence and the line of
// requests that arrive while one is shown.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/composition/resource_locator.h"
#include "core/feature_signals/account_signals.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/game_room_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/startup/popup_commands.h"
#include "core/testing/scene_flow_fixture.h"
#include "kit/system_message/system_message_installer.h"
#include "kit/system_message/system_message_presets.h"
#include "kit/system_message/system_message_view.h"
#include "wire/connection/connection_signals.h"

namespace core::system_message {
namespace {

using testing_support::Journal;
using testing_support::SceneFlowFixture;
using testing_support::TestActivity;
using Type = SystemMessageConfigurationSignal::Type;

// Runs the system message popup from request to button press and checks what reaches the view, the
// signal bus and the journal. The fixture loads the scene hidden, with the real installer bound to
// a fake view that stores what it is told and passes presses to its delegate. Fire sends a request
// and steps two frames, after which tests read the view or press a button. Subscribers and the
// test activity write to one journal, so the order of signals, shows and hides can be compared.
// Sequence requests take the same popup but answer through a result.
struct FakeView final : ISystemMessageView {
  void SetDelegate(ISystemMessageViewDelegate* d) override { delegate = d; }
  void SetTitle(const std::string& text) override { title = text; }
  void SetMessage(const std::string& text) override {
    // Counted as well as stored, because the text alone cannot tell a repeated call from no call.
    message = text;
    ++message_sets;
  }
  void SetIcon(SystemMessageIcon value) override { icon = value; }
  void SetIconVisible(bool value) override { icon_visible = value; }
  void SetCurrencyMark(SystemMessageIcon value) override { currency = value; }
  // The enum value is the index, so the red, green and white buttons must keep values from 0 to 2
  // to fit the arrays.
  void SetButtonVisible(SystemMessageButton b, bool v) override {
    visible[static_cast<int>(b)] = v;
  }
  void SetButtonText(SystemMessageButton b, const std::string& t) override {
    text[static_cast<int>(b)] = t;
  }
  void SetCloseButtonVisible(bool value) override { close_visible = value; }
  void SetRewardVisible(bool value) override { reward_visible = value; }
  void SetRewardIcon(SystemMessageIcon value) override { reward_icon = value; }
  void SetRewardText(const std::string& value) override { reward_text = value; }

  // Goes straight to the delegate without looking at visibility, so a test can press a button the
  // request hides. The delegate is null until SetDelegate has been called.
  void Press(SystemMessageButton b) { delegate->OnButtonPressed(b); }
  void Close() { delegate->OnCloseButtonPressed(); }

  ISystemMessageViewDelegate* delegate = nullptr;
  std::string title, message;
  int message_sets = 0;
  SystemMessageIcon icon = SystemMessageIcon::None;
  bool icon_visible = false;
  SystemMessageIcon currency = SystemMessageIcon::None;
  bool visible[3] = {};
  std::string text[3];
  bool close_visible = false;
  bool reward_visible = false;
  SystemMessageIcon reward_icon = SystemMessageIcon::None;
  std::string reward_text;
};

std::string Text(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

constexpr auto kRed = SystemMessageButton::Red;
constexpr auto kGreen = SystemMessageButton::Green;
constexpr auto kWhite = SystemMessageButton::White;

class SystemMessageFlowTest : public ::testing::Test, public SceneFlowFixture {
 protected:
  // Signals are subscribed first, then the scene is described, registered and loaded. The journal
  // is cleared last, so a test sees only entries made by its own requests.
  SystemMessageFlowTest() {
    // Gives the unfriend message a known text with a {0} slot, which the insertion test fills.
    LocalizationManager::LoadJson(R"({"system/unfriend_msg": {"English": "Remove {0}?"}})");
    bus->DeclareSignal<LeaveGameSignal>();
    Record<ShopSignal>("shop");
    Record<RemoveFriendSignal>("remove friend");
    Record<AccountDeletionConfirmedSignal>("delete account");
    Record<ConfirmVipCancellationClickedSignal>("confirm vip cancel");
    Record<LeaveGameSignal>("leave game");
    Record<TryReconnectingAgain>("reconnect");
    watches.Add(bus->Subscribe<OpenURLSignal>(
        [this](OpenURLSignal& s) { journal.push_back("open " + s.url); }));
    // Blur goes into the same journal as the activity's entries, which lets a test check that it
    // comes before the show.
    watches.Add(bus->Subscribe<SetBlurForSceneSignal>([this](SetBlurForSceneSignal& s) {
      journal.push_back(std::string("blur ") + (s.Enable() ? "on" : "off"));
    }));

    const std::string name(SceneNames::SystemMessage);
    engine::SceneDescription description;
    description.root_view = [](engine::Scene&) {
      return std::make_unique<testing_support::FakeView>();
    };
    // Runs for the scene's container, not here. It captures the fixture for its view, journal and
    // activity map, so the fixture has to outlive the scene's setup.
    description.installers.push_back([this, name](engine::Container& container) {
      auto& scene = *container.Resolve<engine::Scene>();
      auto activity =
          scene.AddBehaviour<TestActivity>(TestActivity::Mode::kInstant, name, &journal);
      activities[name] = activity;
      // Binds the fixture's own view object, so the tests read the very fields that the popup's
      // logic writes.
      container.BindInstance<ISystemMessageView>(view);
      SystemMessageInstaller::InstallBindings(container);
      InstallSceneSetup(container,
                        {std::make_shared<SceneViewCanvas>(*scene.View()), activity, {}});
    });
    // Has to come before the load below, which looks the scene up by this name.
    registry.Replace(name, std::move(description));
    Controller().LoadAndDeactivate(SceneNames::SystemMessage, true);
    clock.Frames(2);
    journal.clear();
  }
  // The localization manager is static: without the reset, the loaded term and a language set by
  // one test would reach the next.
  ~SystemMessageFlowTest() override { LocalizationManager::Reset(); }

  template <class T>
  void Record(std::string what) {
    // The name is captured by value because the handler outlives this call.
    watches.Add(bus->Subscribe<T>([this, what](T&) { journal.push_back(what); }));
  }
  // Takes a copy, so a handler that receives the signal by non-const reference cannot alter a
  // shared preset. The two frames let the popup react before the caller checks it.
  void Fire(SystemMessageConfigurationSignal request) {
    bus->Fire(request);
    clock.Frames(2);
  }
  bool Shown() { return Controller().IsActive(SceneNames::SystemMessage); }
  // Resolved from the project container, not the scene's; the caller gets a reference and owns
  // nothing.
  ISystemMessageSequenceChain& Sequence() {
    return *project->Resolve<IResourceProvider<ISystemMessageSequenceChain>>()->Get();
  }

  // Initialized before the constructor body runs, so it exists when the scene's installer binds
  // it.
  std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
};

TEST_F(SystemMessageFlowTest, PresetsAreTranslatedOnceAndKeepTheirTable) {
  const auto& warning = SystemMessagePresets::Warning();
  EXPECT_EQ(warning.title_text, Text("system/error_title"));
  EXPECT_EQ(warning.white_button_text, Text("system/error_button_w"));
  EXPECT_TRUE(warning.is_white_button_active && warning.is_back_button_active);
  EXPECT_TRUE(warning.red_button_text.empty() && !warning.is_red_button_active);
  // Stands for no reward: a request copied from this preset keeps the view's reward hidden.
  EXPECT_EQ(warning.reward_type, -1);
  // A later change of language leaves the shared preset as it was made.
  const std::string english = Text("system/error_title");
  LocalizationManager::SetLanguage("Russian");
  // Without a different text in the second language, the next check would pass even if the preset
  // were translated again.
  ASSERT_NE(Text("system/error_title"), english);
  EXPECT_EQ(SystemMessagePresets::Warning().title_text, english);
  // The same address shows that the preset is one shared object, not a new one for each call.
  EXPECT_EQ(&SystemMessagePresets::Warning(), &warning);

  struct Row {
    const SystemMessageConfigurationSignal& preset;
    Type type;
    // The flags in the table follow this order: 0, 1, 0, 0, 1 for ForceUpdate means the green
    // button and blur only.
    bool red, green, white, back, blur;
  };
  const Row rows[] = {
      {SystemMessagePresets::ForceUpdate(), Type::ForceUpdate, 0, 1, 0, 0, 1},
      {SystemMessagePresets::LeaveMatch(), Type::LeaveMatch, 0, 0, 1, 1, 0},
      {SystemMessagePresets::RoomClosed(), Type::Warning, 0, 0, 1, 1, 1},
      {SystemMessagePresets::PackWarning(), Type::Warning, 0, 0, 1, 1, 1},
      {SystemMessagePresets::RoomDisconnected(), Type::Warning, 0, 0, 1, 1, 1},
      {SystemMessagePresets::Congratulations(), Type::Congratulations, 0, 0, 1, 0, 1},
      {SystemMessagePresets::NoInternetConnection(), Type::NoInternetConnection, 0, 0, 1, 0, 1},
      {SystemMessagePresets::ComingSoon(), Type::ComingSoon, 0, 0, 1, 0, 1},
      {SystemMessagePresets::PurchasesAvailableAgain(), Type::PurchasesAvailableAgain, 0, 1, 0, 1,
       1},
      {SystemMessagePresets::VipCancelConfirmation(), Type::VipCancelConfirmation, 1, 1, 0, 1, 1},
      {SystemMessagePresets::AccountDeletionConfirmation(), Type::AccountDeletion, 1, 1, 0, 1, 1},
      {SystemMessagePresets::WebShop(), Type::WebShop, 0, 1, 0, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    EXPECT_EQ(row.preset.system_message_type, row.type);
    EXPECT_EQ(row.preset.is_red_button_active, row.red);
    EXPECT_EQ(row.preset.is_green_button_active, row.green);
    EXPECT_EQ(row.preset.is_white_button_active, row.white);
    EXPECT_EQ(row.preset.is_back_button_active, row.back);
    EXPECT_EQ(row.preset.use_blur, row.blur);
    EXPECT_TRUE(row.preset.is_icon_active);
    EXPECT_FALSE(row.preset.message_insertion.has_value());
  }
}

TEST_F(SystemMessageFlowTest, BuildersFillTheirRequests) {
  // Only the angle brackets are dropped from the code; the slash and letters stay. The input can
  // therefore neither close the size tag nor open a bold one.
  const auto code = AuthCode("12</size><b>34");
  EXPECT_EQ(code.message_text, "<SIZE=92>12/sizeb34");  // the tag directly, the code as text
  EXPECT_EQ(code.system_message_type, Type::AuthCode);
  EXPECT_TRUE(code.is_green_button_active && !code.is_white_button_active);

  EXPECT_EQ(FreeRewardRequest(RewardType::Tickets, 5).system_message_type, Type::FreeRewardTickets);
  // Tickets have a type of their own; these other rewards share the coins type.
  for (RewardType other : {RewardType::Coins, RewardType::Xp, RewardType::Chest}) {
    EXPECT_EQ(FreeRewardRequest(other, 5).system_message_type, Type::FreeRewardCoins);
  }
  const auto free = FreeRewardRequest(RewardType::Tickets, 50);
  // The reward kind is stored as a plain number. Tickets are 1, the value that gives the ticket
  // icon in the view test below.
  EXPECT_EQ(free.reward_type, 1);
  EXPECT_EQ(free.reward_value, 50);
  EXPECT_FALSE(free.is_back_button_active);

  const auto buy = GetInstantBuy(Type::InstantBuyTickets, "Need {0} more");
  // The builder leaves the slot as it is, since no insertion was given.
  EXPECT_EQ(buy.message_text, "Need {0} more");
  EXPECT_TRUE(buy.is_green_button_active && buy.is_back_button_active && buy.use_blur);
}

TEST_F(SystemMessageFlowTest, ShowingARequestFillsTheViewAndBlursFirst) {
  auto request = GetInstantBuy(Type::InstantBuyCoins, "Short of coins");
  request.reward_type = 1;
  request.reward_value = 50;
  Fire(request);
  EXPECT_TRUE(Shown());
  // The journal was empty before this request, so its first entry shows that blur precedes the
  // activity's show.
  EXPECT_EQ(journal.front(), "blur on");
  EXPECT_EQ(view->message, "Short of coins");
  EXPECT_EQ(view->icon, SystemMessageIcon::StackOfCoins);
  EXPECT_EQ(view->currency, SystemMessageIcon::Coin);
  EXPECT_TRUE(view->visible[static_cast<int>(kGreen)]);
  EXPECT_FALSE(view->visible[static_cast<int>(kWhite)]);
  EXPECT_TRUE(view->close_visible);
  EXPECT_TRUE(view->reward_visible);
  EXPECT_EQ(view->reward_icon, SystemMessageIcon::Ticket);
  // The view gets ready-made text: 50 becomes "+50".
  EXPECT_EQ(view->reward_text, "+50");

  view->Close();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
  // Copied from Warning, so the icon is switched on while the changed type has no sprite to put in
  // it. This second showing must also clear the coin mark and the reward left by the first.
  auto skip = SystemMessagePresets::Warning();
  skip.system_message_type = Type::SkipMissionConfirmation;
  Fire(skip);
  EXPECT_TRUE(view->icon_visible);
  EXPECT_EQ(view->icon, SystemMessageIcon::None);  // no sprite for this type
  EXPECT_EQ(view->currency, SystemMessageIcon::None);
  EXPECT_FALSE(view->reward_visible);
}

TEST_F(SystemMessageFlowTest, TheInsertionIsAppliedWhenThePopupTakesTheRequest) {
  // The braces in the name are deliberate: "Remove {0}?" becomes "Remove {bob}?", so inserted text
  // is not read as another slot.
  bus->Fire(RemoveFriendConfigurationSignal{"{bob}"});
  clock.Frames(2);
  EXPECT_EQ(view->message, "Remove {bob}?");
  EXPECT_EQ(view->icon, SystemMessageIcon::RemoveFriend);
}

TEST_F(SystemMessageFlowTest, ButtonRoutes) {
  struct Row {
    // Held by value, because each row changes the type on its own copy of the preset.
    SystemMessageConfigurationSignal request;
    SystemMessageButton button;
    Journal fired;
    bool stays;
  };
  // Changes only the type, so the routes differ by type and button, not by the preset's flags. Red
  // rows work although Warning has its red button off.
  auto of = [](Type type) {
    auto r = SystemMessagePresets::Warning();
    r.system_message_type = type;
    return r;
  };
  const Row rows[] = {
      {of(Type::InstantBuyCoins), kGreen, {"shop"}, false},
      {of(Type::InstantBuyTickets), kGreen, {"shop"}, false},
      {of(Type::PurchasesAvailableAgain), kGreen, {"shop"}, false},
      {of(Type::ForceUpdate), kGreen, {"open market://details?id=net.tarnwick.tessoria"}, true},
      {of(Type::RemoveFriend), kGreen, {"remove friend"}, false},
      {of(Type::Warning), kGreen, {}, false},
      {of(Type::RemoveFriend), kRed, {}, false},
      {of(Type::AccountDeletion), kRed, {"delete account"}, false},
      {of(Type::VipCancelConfirmation), kRed, {"confirm vip cancel"}, false},
      {of(Type::LeaveMatch), kWhite, {"leave game"}, false},
      {of(Type::NoInternetConnection), kWhite, {"reconnect"}, false},
      {of(Type::Congratulations), kWhite, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.request.system_message_type));
    Fire(row.request);
    ASSERT_TRUE(Shown());
    // Drops the entries made by showing the popup, leaving only what the press causes.
    journal.clear();
    view->Press(row.button);
    clock.Frames(2);
    Journal fired;
    for (const auto& entry : journal) {
      // The activity's own entries carry the scene name and are left out; what remains are the
      // signals sent by the route.
      if (entry.find("SystemMessage_Popup") == std::string::npos) fired.push_back(entry);
    }
    EXPECT_EQ(fired, row.fired);
    EXPECT_EQ(Shown(), row.stays);
    // The force update stays after its press, so it is hidden by hand; otherwise the next row's
    // request would wait behind it.
    if (row.stays) Controller().Deactivate(SceneNames::SystemMessage, true);
    clock.Frames(2);
  }
}

TEST_F(SystemMessageFlowTest, TheEndOfAMatchClosesOnlyTheLeavePrompt) {
  Fire(SystemMessagePresets::Warning());
  // The popup is open but shows a warning, so this signal must leave it alone.
  bus->Fire<CloseLeaveGameSystemMessageSignal>();
  clock.Frames(2);
  EXPECT_TRUE(Shown());
  view->Close();
  clock.Frames(2);

  Fire(SystemMessagePresets::LeaveMatch());
  // The first entry comes from Warning and the second from LeaveMatch, which has blur off. A
  // showing thus reports either state, and closing the warning in between adds no entry.
  EXPECT_EQ(Entries("blur"), Journal({"blur on", "blur off"}));
  bus->Fire<CloseLeaveGameSystemMessageSignal>();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(journal.back(), "deactivated SystemMessage_Popup");
  // Hidden: the prompt's closer does not run outside the popup's context.
  bus->Fire<CloseLeaveGameSystemMessageSignal>();
  view->Close();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(SystemMessageFlowTest, ARequestArrivingWhileOneIsShownWaitsItsTurn) {
  Fire(SystemMessagePresets::Warning());
  Fire(SystemMessagePresets::LeaveMatch());
  Fire(SystemMessagePresets::Warning());  // already on screen: not shown twice
  EXPECT_EQ(view->title, Text("system/error_title"));
  view->Press(kWhite);
  clock.Frames(2);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(view->title, Text("system/leave_title"));
  // Closing the second message must leave nothing in line; had the repeated warning been queued,
  // the popup would still be open.
  view->Close();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(SystemMessageFlowTest, RequestsInLineShowInTheOrderTheyArrived) {
  const SystemMessageConfigurationSignal* line[] = {
      &SystemMessagePresets::LeaveMatch(), &SystemMessagePresets::ComingSoon(),
      &SystemMessagePresets::Congratulations(), &SystemMessagePresets::WebShop()};
  // Starts with the title of the message shown first, so four more distinct titles make five.
  std::set<std::string> titles{SystemMessagePresets::Warning().title_text};
  for (const auto* request : line) titles.insert(request->title_text);
  ASSERT_EQ(titles.size(), 5u);  // each screen tells which request it is
  // Occupies the popup, so the four requests fired next have to wait in line.
  Fire(SystemMessagePresets::Warning());
  for (const auto* request : line) Fire(*request);
  for (const auto* request : line) {
    // Each close brings up the next request, which is why the popup must still be active two
    // frames later.
    view->Close();
    clock.Frames(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view->title, request->title_text);
  }
  view->Close();
  clock.Frames(2);
  EXPECT_FALSE(Shown());
}

TEST_F(SystemMessageFlowTest, IdenticalRequestsInARowNotifyNothingButShowAgain) {
  Fire(SystemMessagePresets::Warning());
  // Taken after the first show, so any later SetMessage call changes the count.
  const int sets = view->message_sets;
  view->Close();
  clock.Frames(2);
  Fire(SystemMessagePresets::Warning());
  EXPECT_TRUE(Shown());
  // The view still holds the text from the first showing, so an equal request opens the popup
  // without setting the message again.
  EXPECT_EQ(view->message_sets, sets);
}

TEST_F(SystemMessageFlowTest, TheSequenceAnswersThePressOnItsOwnRequest) {
  engine::CancellationSource cancel;
  // Both requests start before a frame passes; the first takes the popup and the second waits.
  auto first = Sequence().Execute(SystemMessagePresets::VipCancelConfirmation(), cancel.Token());
  auto second = Sequence().Execute(SystemMessagePresets::ForceUpdate(), cancel.Token());
  clock.Frames(2);
  EXPECT_FALSE(first.IsDone());
  EXPECT_FALSE(second.IsDone());  // waits its turn instead of answering Undefined
  view->Press(kRed);
  // Read with no frame in between: the answer is ready as soon as the press returns.
  EXPECT_EQ(first.Result(), SystemMsgButtonType::RedButton);
  // The press closed the first request; these frames bring up the second, whose title is checked
  // before its button is pressed.
  clock.Frames(2);
  EXPECT_EQ(view->title, Text("system/update_title"));
  view->Press(kGreen);
  EXPECT_EQ(second.Result(), SystemMsgButtonType::GreenButton);
  EXPECT_TRUE(Shown());  // the force update stays
}

TEST_F(SystemMessageFlowTest, ACancelledSequenceAnswersUndefinedAndLeavesThePopup) {
  // Separate sources let the waiting request be cancelled without touching the one on screen.
  engine::CancellationSource shown_cancel, queued_cancel;
  auto shown = Sequence().Execute(SystemMessagePresets::Warning(), shown_cancel.Token());
  auto queued = Sequence().Execute(SystemMessagePresets::LeaveMatch(), queued_cancel.Token());
  clock.Frames(2);
  queued_cancel.Cancel();
  // Cancelling completes the waiting request at once, with no frame needed.
  EXPECT_EQ(queued.Result(), SystemMsgButtonType::Undefined);
  shown_cancel.Cancel();
  EXPECT_EQ(shown.Result(), SystemMsgButtonType::Undefined);
  // Cancelling ends only the wait for an answer; the message stays until the user closes it.
  EXPECT_TRUE(Shown());
  view->Close();
  clock.Frames(2);
  EXPECT_FALSE(Shown());  // the cancelled request in line was taken out
}

}  // namespace
}  // namespace core::system_message
