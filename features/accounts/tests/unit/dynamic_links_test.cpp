// Links: the two formats, the query reader's table, a received link's effect (stored, an
// invitation, nothing; waiting for the lobby), the shares, and the poster's body, retries on
// the virtual clock and removal of the stored link, across a restart.

#include "accounts/links/dynamic_links.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/api/invitation_signals.h"
#include "accounts/links/link_query.h"
#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/signal_bus.h"

namespace accounts {
namespace {

using Query = std::map<std::string, std::string>;

// Both link formats are compared as whole strings, so a changed parameter name, order or campaign
// word fails here. The flag picks the campaign: false gives ordinary, true gives offer.
TEST(LinkQuery, FormatsAndTheReaderAgree) {
  EXPECT_EQ(InviteLink("https://t.example/i", "1234", false),
            "https://t.example/i?invitedBy=1234&inviteCampaign=ordinary");
  EXPECT_EQ(InviteLink("https://t.example/i", "9", true),
            "https://t.example/i?invitedBy=9&inviteCampaign=offer");
  EXPECT_EQ(RoomLink("https://t.example/i", "123456"), "https://t.example/i?roomCode=123456");

  struct Case {
    const char* link;
    std::optional<Query> query;
  };
  // The reader takes the text after the question mark and splits it at the ampersands, skipping
  // empty pieces. A value stops at a second equals sign, so roomCode=12=34?x reads as 12, and
  // percent codes stay as written. A bare question mark is a valid, empty query. A link with no
  // question mark, a piece with no equals sign or a repeated key makes the whole answer nullopt,
  // not a partial map.
  const std::vector<Case> cases = {
      {"https://t.example/?invitedBy=77&inviteCampaign=offer",
       Query{{"invitedBy", "77"}, {"inviteCampaign", "offer"}}},
      {"https://t.example/?roomCode=123456", Query{{"roomCode", "123456"}}},
      {"https://t.example/?invitedBy=77&roomCode=1&&",
       Query{{"invitedBy", "77"}, {"roomCode", "1"}}},
      {"https://t.example/?roomCode=12=34?x", Query{{"roomCode", "12"}}},
      {"https://t.example/?roomCode=%41", Query{{"roomCode", "%41"}}},
      {"https://t.example/?", Query{}},
      {"https://t.example/roomCode=1", std::nullopt},
      {"https://t.example/?roomCode", std::nullopt},
      {"https://t.example/?roomCode=1&roomCode=2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(ReadLinkQuery(c.link), c.query);
  }
}

struct FakeLinkService final : ILinkService {
  // Keeps the handler so that a test can call received itself, in the place of the platform's
  // service.
  void SetReceivedHandler(std::function<void(std::string)> r) override { received = std::move(r); }
  engine::Task<std::optional<std::string>> Shorten(std::string link, bool unguessable) override {
    // The request is recorded before the failure check, so a refused one still counts in the
    // numbering of the short links: success, failure, success gives s.example/1, nothing,
    // s.example/3.
    asked.push_back(link + (unguessable ? " (unguessable)" : ""));
    if (!shortens) co_return std::nullopt;
    co_return "https://s.example/" + std::to_string(asked.size());
  }
  std::function<void(std::string)> received;
  std::vector<std::string> asked;
  bool shortens = true;
};

struct FakeShare final : IShareSheet {
  void ShareVia(ShareApp app, const std::string& m, const std::string& u) override {
    // The name is dereferenced without a test, so this fake needs an app for which ShareAppName
    // has an answer.
    shared.push_back(std::string(*ShareAppName(app)) + "|" + m + "|" + u);
  }
  std::vector<std::string> shared;
};

struct FakeWebPost final : IWebPost {
  explicit FakeWebPost(engine::FrameLoop& loop) : loop(loop) {}
  engine::Task<engine::HttpResponse> Send(engine::HttpRequest request) override {
    // The time is the loop's unscaled time at the moment of sending, taken before the answer is
    // chosen.
    posts.push_back({request.url, request.body, loop.Time().unscaled_time});
    const int status = statuses.empty() ? 200 : statuses.front();
    // The last status stays in the list. {500} therefore fails each post, while {500, 200} would
    // fail the first and accept the rest; an empty list answers 200.
    if (statuses.size() > 1) statuses.erase(statuses.begin());
    engine::HttpResponse response;
    response.status = status;
    if (status != 200) response.error = engine::HttpError::kHttpStatus;
    co_return response;
  }
  struct Post {
    std::string url, body;
    double at;
  };
  engine::FrameLoop& loop;
  std::vector<Post> posts;
  std::vector<int> statuses;  // answered front first; the last one repeats
};

struct FakeClientInfo final : core::IClientInfo {
  // This is the one value the tests look at: it comes back as uid in the posted body.
  std::string GetUserId() override { return "device-1"; }
  std::string GetPlatformString() const override { return ""; }
  std::string GetCurrencyCode() const override { return ""; }
  std::string GetCurrencyFormat() const override { return ""; }
  std::string GetCultureInfo() const override { return ""; }
  std::string GetUserEmail() override { return ""; }
  void SetUserEmail(std::string_view) override {}
};

// One set of the real controller and poster over fakes, sharing one preferences file. Members are
// initialised in the order they are declared, and the later ones use the earlier ones, so the
// declarations can't be reordered freely.
struct LinksFixture {
  LinksFixture() {
    std::filesystem::remove(file);
    bus->DeclareSignal<InvitationToPlayReceivedSignal>();
    invitations_sub = bus->Subscribe<InvitationToPlayReceivedSignal>(
        [this](auto& s) { invitations.push_back(s); });
    // Runs after the subscription, so no invitation can be missed. The tests call
    // service->received directly, which would throw on an empty function, so the handler has to be
    // registered by the end of this constructor.
    controller->Initialize();
  }
  ~LinksFixture() {
    // The poster may still be waiting to retry, so it is stopped while the loop, the fake web and
    // the preferences it uses are alive.
    poster->Dispose();
    invitations_sub.Dispose();
    std::filesystem::remove(file);
  }
  // Builds a poster over whatever preferences holds at the time of the call. The restart test
  // relies on this: it swaps preferences first and then calls this again, while the same web and
  // loop carry on counting posts and time.
  std::shared_ptr<DynamicLinkPoster> MakePoster() {
    return std::make_shared<DynamicLinkPoster>(
        web, std::make_shared<FakeClientInfo>(), preferences, engine::NonOwning(loop),
        std::make_shared<DynamicLinkSettings>(DynamicLinkSettings{"http://web.example/"}));
  }
  // An empty string here means that no link is stored.
  std::string Stored() { return preferences->GetString(kInvitedByPreference, ""); }

  // The fixture's own place in memory is part of the file name, so two fixtures alive at once in a
  // process don't write to the same file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("tessoria_links_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<engine::Preferences> preferences = std::make_shared<engine::Preferences>(file);
  std::shared_ptr<FakeLinkService> service = std::make_shared<FakeLinkService>();
  std::shared_ptr<DynamicLinksController> controller =
      std::make_shared<DynamicLinksController>(service, bus, preferences);
  std::shared_ptr<FakeWebPost> web = std::make_shared<FakeWebPost>(loop);
  // MakePoster reads web, preferences and loop, so all three must be declared above this line.
  std::shared_ptr<DynamicLinkPoster> poster = MakePoster();
  std::vector<InvitationToPlayReceivedSignal> invitations;
  engine::Disposable invitations_sub;
};

TEST(DynamicLinks, AReceivedLinkIsStoredBecomesAnInvitationOrIsDropped) {
  struct Case {
    const char* query;
    bool stored;
    std::optional<std::string> room;
  };
  // An inviter wins over a room code when a link has both: the link is stored and no invitation is
  // fired. Unknown keys, an unreadable query and a link without a query leave no trace.
  const std::vector<Case> cases = {
      {"?invitedBy=77&inviteCampaign=offer", true, std::nullopt},
      {"?roomCode=482913", false, "482913"},
      {"?invitedBy=77&roomCode=482913", true, std::nullopt},
      {"?other=1", false, std::nullopt},
      {"?roomCode", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    // A new fixture for each row keeps the stored link and the invitations of one row out of the
    // next.
    LinksFixture f;
    // The lobby is reported first; otherwise a room code would be held back, as the next test
    // shows.
    f.controller->OnLobbyShown();
    const std::string link = std::string("https://t.example/i") + c.query;
    f.service->received(link);  // from the service's thread, handled on the next frame
    // Receiving has no effect by itself until Tick runs.
    EXPECT_TRUE(f.invitations.empty() && f.Stored().empty());
    f.controller->Tick({});
    // The whole link is stored, not just the inviter's number, because the poster later sends it
    // on unchanged.
    EXPECT_EQ(f.Stored(), c.stored ? link : "");
    ASSERT_EQ(f.invitations.size(), c.room ? 1u : 0u);
    if (c.room) {
      const auto& s = f.invitations[0];
      EXPECT_EQ(s.room_name, *c.room);
      EXPECT_EQ(s.invitation_source, InvitationToPlayReceivedSignal::Source::DynamicLink);
      // The link tells nothing but the room, so the four numbers it can't supply are all -1.
      EXPECT_EQ(std::vector<int>({s.bet, s.final_score, s.recipient_id, s.actor_number}),
                std::vector<int>({-1, -1, -1, -1}));
      EXPECT_FALSE(s.clicked_native_push);
      EXPECT_EQ(s.bet_currency, core::RewardType::Coins);
    }
  }
}

TEST(DynamicLinks, ALinkBeforeTheLobbyWaitsForIt) {
  LinksFixture f;
  // Receive is called directly here, with no Tick, so the lobby is all that the link can be
  // waiting for.
  f.controller->Receive("https://t.example/i?roomCode=111111");
  EXPECT_TRUE(f.invitations.empty());
  f.controller->OnLobbyShown();
  ASSERT_EQ(f.invitations.size(), 1u);
  f.controller->OnLobbyShown();
  EXPECT_EQ(f.invitations.size(), 1u) << "handled once";
}

TEST(DynamicLinks, SharesUseTheShortLinkOrShareNothing) {
  core::LocalizationManager::Reset();
  LinksFixture f;
  auto share = std::make_shared<FakeShare>();
  auto player = std::make_shared<core::PlayerGlobalData>();
  player->SetPlayerId(1234);
  StartSendingInvitationCommand invite(f.controller, share, player);
  StartSendingRoomCodeCommand room(f.controller, share);
  const std::string base = core::ScriptLocalization::share_url_base();

  // No value means success; a failure comes back as a ShareFailure.
  EXPECT_EQ(invite.Execute().Result(), std::nullopt);
  // The invitation asks for an unguessable short link. The room code request further down must not
  // carry that mark.
  EXPECT_EQ(f.service->asked.back(),
            base + "?invitedBy=1234&inviteCampaign=ordinary (unguessable)");
  EXPECT_EQ(share->shared.back(),
            "other|" + core::ScriptLocalization::invite_url_message() + "|https://s.example/1");

  EXPECT_EQ(room.Execute().Result(), ShareFailure::CommandWasNotInitialized);
  room.SetCode("482913");
  f.service->shortens = false;
  EXPECT_EQ(room.Execute().Result(), ShareFailure::NoShortLink);
  EXPECT_EQ(room.Code(), "482913") << "kept for another try";
  f.service->shortens = true;
  EXPECT_EQ(room.Execute().Result(), std::nullopt);
  EXPECT_EQ(f.service->asked.back(), base + "?roomCode=482913");
  // A successful share clears the code, unlike the failed one above.
  EXPECT_EQ(room.Code(), "");
  // One share comes from the invitation and one from the last room attempt; the two failures added
  // nothing.
  EXPECT_EQ(share->shared.size(), 2u);
}

TEST(DynamicLinkPoster, PostsTheStoredLinkEveryFiveSecondsUntilAcceptedAcrossARestart) {
  LinksFixture f;
  const std::string link = "https://t.example/i?invitedBy=77&inviteCampaign=ordinary";
  f.preferences->SetString(kInvitedByPreference, link);
  // A single status repeats, so the server refuses for as long as this list stands.
  f.web->statuses = {500};
  f.poster->SendSavedLinks();
  f.poster->SendSavedLinks();  // a second lobby activation: the running loop is enough
  ASSERT_EQ(f.web->posts.size(), 1u);
  EXPECT_EQ(f.web->posts[0].url, "http://web.example/billing/tessoria/");
  EXPECT_EQ(f.web->posts[0].body,
            R"({"uid":"device-1","cmd":"process_dynamic_link","dynamic_link":")" + link + "\"}");
  // 4.9 seconds fall short of the retry and the next 0.2 bring the total to 5.1, just past it.
  f.clock.Advance(engine::Seconds(4.9));
  EXPECT_EQ(f.web->posts.size(), 1u);
  f.clock.Advance(engine::Seconds(0.2));
  ASSERT_EQ(f.web->posts.size(), 2u);
  EXPECT_EQ(f.Stored(), link);
  // Writes the link to disk, since the restarted client below reads it from the file through a new
  // object.
  f.preferences->Save();

  // The client stops and starts again: the stored link is posted anew and then removed.
  f.poster->Dispose();
  f.preferences = std::make_shared<engine::Preferences>(f.file);
  // The old poster holds the old preferences object, so a new one is needed to work on the
  // reloaded link.
  f.poster = f.MakePoster();
  f.web->statuses = {200};
  f.poster->SendSavedLinks();
  ASSERT_EQ(f.web->posts.size(), 3u);
  EXPECT_EQ(f.Stored(), "");
  // A further preferences object reads the file again, which shows that the key is gone from the
  // disk and not just blank in memory.
  EXPECT_FALSE(engine::Preferences(f.file).HasKey(kInvitedByPreference));
  // Ten seconds would hold two more retries, so an unchanged count means that the loop has ended.
  f.clock.Advance(engine::Seconds(10));
  EXPECT_EQ(f.web->posts.size(), 3u);
}

}  // namespace
}  // namespace accounts
