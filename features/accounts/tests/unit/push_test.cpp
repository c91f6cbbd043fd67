// Push notifications: the payload table (an invitation, its number forms, a wrong kind, a
// missing key), the controller's foreground and opened paths on the frame loop, and the push
// user id kept in the preferences.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/api/invitation_signals.h"
#include "accounts/push/push_controller.h"
#include "accounts/push/push_data.h"
#include "core/storage/persistent_storage_keys.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"
#include "wire/auth/auth_signals.h"

namespace accounts {
namespace {

// The base payload of these tests: a complete invitation that `With` varies by one key. Its values
// are repeated as literals in the kInvite branch below, so a change here must be made there too.
PushData Invite() {
  return {{"md", std::string("invite")}, {"r", std::string("private-room-123456")},
          {"a", std::string("Ana")},     {"ava", std::string("https://img.example/a.png")},
          {"bet", std::int64_t{250}},    {"pl", std::int64_t{42}},
          {"reward", std::int64_t{1}},   {"points", std::int64_t{101}},
          {"mode", std::string("draw")}, {"actor_nr", std::int64_t{2}}};
}

// Takes the payload by value, so the caller's copy stays as it was. An empty optional erases the
// key, while nullptr stores a null under it; the table needs both, because a null bet reads as 0
// and an absent bet is an error.
PushData With(PushData data, const std::string& key, std::optional<PushValue> value) {
  if (value) {
    data[key] = *value;
  } else {
    data.erase(key);
  }
  return data;
}

// Each row goes through ReadPushData once and is judged by which alternative of the returned
// variant it holds. The kind is compared exactly, so "Invite" counts as another kind, whereas a
// payload with no "md" at all is an error.
TEST(PushData, EachPayloadMeansWhatItsKindAndKeysSay) {
  struct Case {
    const char* name;
    PushData data;
    enum { kInvite, kAuth, kOther, kError } meaning;
    // Read in the kInvite rows alone; the others leave it at 0.
    int bet = 0;
  };
  // The bet rows fix which number forms are accepted: an integer, decimal text ("500" gives 500),
  // a whole double (75.0 gives 75) and null (0). Text with a trailing letter and 1 << 40, which is
  // 1099511627776 and does not fit 32 bits, turn the whole payload into an error.
  const std::vector<Case> cases = {
      {"a complete invitation", Invite(), Case::kInvite, 250},
      {"bet as a decimal string", With(Invite(), "bet", std::string("500")), Case::kInvite, 500},
      {"bet as a whole floating number", With(Invite(), "bet", 75.0), Case::kInvite, 75},
      {"bet null", With(Invite(), "bet", nullptr), Case::kInvite, 0},
      {"bet missing", With(Invite(), "bet", std::nullopt), Case::kError},
      {"mode missing", With(Invite(), "mode", std::nullopt), Case::kError},
      {"bet too wide", With(Invite(), "bet", std::int64_t{1} << 40), Case::kError},
      {"bet not a number", With(Invite(), "bet", std::string("5x")), Case::kError},
      {"the kind in another case", With(Invite(), "md", std::string("Invite")), Case::kOther},
      {"an unknown kind", {{"md", std::string("promo")}}, Case::kOther},
      {"no kind", {{"r", std::string("x")}}, Case::kError},
      {"an authorisation code",
       {{"md", std::string("auth")}, {"code", std::int64_t{482913}}},
       Case::kAuth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PushMeaning meaning = ReadPushData(c.data);
    switch (c.meaning) {
      case Case::kInvite: {
        const auto* invite = std::get_if<InvitePush>(&meaning);
        // Fatal because the pointer is dereferenced next; a failure here ends the test, and the
        // remaining rows do not run.
        ASSERT_NE(invite, nullptr);
        EXPECT_EQ(invite->bet, c.bet);
        // The invitation rows differ in their bet alone, so the other signal fields can be
        // compared with fixed values. A reward of 1 comes back as Tickets.
        const auto signal = invite->ToSignal(true);
        EXPECT_EQ(signal.room_name, "private-room-123456");
        EXPECT_EQ(signal.sender_username, "Ana");
        EXPECT_EQ(signal.sender_avatar, "https://img.example/a.png");
        EXPECT_EQ(signal.recipient_id, 42);
        EXPECT_EQ(signal.bet_currency, core::RewardType::Tickets);
        EXPECT_EQ(signal.final_score, 101);
        EXPECT_EQ(signal.game_mode, "draw");
        EXPECT_EQ(signal.actor_number, 2);
        EXPECT_EQ(signal.invitation_source, InvitationToPlayReceivedSignal::Source::OneSignal);
        break;
      }
      case Case::kAuth:
        ASSERT_TRUE(std::holds_alternative<AuthPush>(meaning));
        // The code arrives as an integer in this row and must come out as text.
        EXPECT_EQ(std::get<AuthPush>(meaning).code, "482913");
        break;
      case Case::kOther:
        EXPECT_TRUE(std::holds_alternative<OtherPush>(meaning));
        break;
      case Case::kError:
        EXPECT_TRUE(std::holds_alternative<PushDataError>(meaning));
        break;
    }
  }
}

// Stands in for the push provider. It keeps the handlers the controller registers, so a test plays
// the provider by calling them directly, and it reports whatever user id the test has set.
struct FakePushService final : IPushService {
  void Initialize(const std::string& id, PushHandlers h) override {
    app_id = id;
    handlers = std::move(h);
  }
  std::optional<std::string> SubscriptionUserId() const override { return user_id; }
  std::string app_id;
  PushHandlers handlers;
  std::optional<std::string> user_id;
};

// Wires a real controller, bus and preferences file to the fake service and collects what is
// published. The subscriptions capture `this`, so the fixture must stay where it was built.
struct PushFixture {
  PushFixture() {
    std::filesystem::remove(file);
    bus->DeclareSignal<InvitationToPlayReceivedSignal>();
    bus->DeclareSignal<core::AuthCodeReceivedSignal>();
    subscriptions.Add(bus->Subscribe<InvitationToPlayReceivedSignal>(
        [this](auto& s) { invitations.push_back(s); }));
    subscriptions.Add(
        bus->Subscribe<core::AuthCodeReceivedSignal>([this](auto& s) { codes.push_back(s.code); }));
  }
  // The body runs while the members still exist, so the listeners are gone before the vectors they
  // write to.
  ~PushFixture() {
    subscriptions.Dispose();
    std::filesystem::remove(file);
  }
  // Kept apart from the constructor so that a test can set the service's user id before the
  // controller initializes.
  void Start() {
    controller =
        std::make_shared<PushController>(service, std::make_shared<HandlePushDataCommand>(bus),
                                         preferences, std::make_shared<PushSettings>());
    controller->Initialize();
  }
  // One pass of the controller by hand, with an empty time step; no frame loop runs in these
  // tests.
  void Frame() { controller->Tick({}); }
  std::string StoredId() {
    return preferences->GetString(std::string(core::PersistentStorageKeys::OneSignal_UserId), "");
  }

  // The fixture's address in the name keeps fixtures that are alive together on separate files. It
  // is declared before `preferences`, which is constructed from it.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("tessoria_push_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<engine::Preferences> preferences = std::make_shared<engine::Preferences>(file);
  std::shared_ptr<FakePushService> service = std::make_shared<FakePushService>();
  std::shared_ptr<PushController> controller;
  std::vector<InvitationToPlayReceivedSignal> invitations;
  std::vector<std::string> codes;
  engine::CompositeDisposable subscriptions;
};

// The callbacks only take a push in, and Frame() makes its effect visible. The click flag tells
// the two paths apart: false for a push received in the foreground, true for one the player
// opened.
TEST(PushController, ForegroundPushesWithAKindAreSwallowedAndHandledOnTheNextFrame) {
  PushFixture f;
  f.Start();
  const PushNotification invite{"", "", Invite()};
  EXPECT_FALSE(f.service->handlers.will_show(invite));  // not shown by the system
  EXPECT_TRUE(f.invitations.empty()) << "handled on the frame loop, not in the callback";
  f.Frame();
  ASSERT_EQ(f.invitations.size(), 1u);
  EXPECT_FALSE(f.invitations[0].clicked_native_push);

  f.service->handlers.opened(invite);
  f.Frame();
  ASSERT_EQ(f.invitations.size(), 2u);
  EXPECT_TRUE(f.invitations[1].clicked_native_push);

  // It has data but no "md", so the handler hands the notification back for the system to show.
  const PushNotification plain{"News", "Hello", PushData{{"x", std::int64_t{1}}}};
  const auto shown = f.service->handlers.will_show(plain);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->title, "News");
  // As text the code keeps its leading zeros; the integer 7123 could not give them back.
  f.service->handlers.will_show(
      {"", "", PushData{{"md", std::string("auth")}, {"code", std::string("007123")}}});
  f.service->handlers.opened({"", "", With(Invite(), "pl", std::nullopt)});  // dropped
  f.service->handlers.opened({"", "", std::nullopt});
  // One frame works off the four callbacks since the last one. The plain push, the invitation
  // without "pl" and the push without data publish nothing, so the invitations stay at 2 and a
  // single code arrives.
  f.Frame();
  EXPECT_EQ(f.invitations.size(), 2u);
  EXPECT_EQ(f.codes, std::vector<std::string>{"007123"});
}

TEST(PushController, ThePushUserIdIsStoredAtStartAndOnChangesButNeverEmptied) {
  PushFixture f;
  // Set before Start(), since the id is read during initialization and is stored without waiting
  // for a frame.
  f.service->user_id = "push-1";
  f.Start();
  EXPECT_EQ(f.StoredId(), "push-1");
  // The first argument is the new id and the second the old one. An empty new id leaves the stored
  // one in place even after the frame has run.
  f.service->handlers.subscription_changed("", "push-1");
  f.Frame();
  EXPECT_EQ(f.StoredId(), "push-1");
  f.service->handlers.subscription_changed("push-2", "push-1");
  EXPECT_EQ(f.StoredId(), "push-1") << "written on the frame loop";
  f.Frame();
  EXPECT_EQ(f.StoredId(), "push-2");
  // A second Preferences on the same file shows that the id has reached the disk and not just the
  // memory of the first object.
  engine::Preferences reread(f.file);
  EXPECT_EQ(reread.GetString(std::string(core::PersistentStorageKeys::OneSignal_UserId), ""),
            "push-2");
}

}  // namespace
}  // namespace accounts
