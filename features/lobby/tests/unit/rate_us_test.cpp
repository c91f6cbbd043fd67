// The rate-us popup's commands over the real project and lobby: shown only when the server
// asked, the report of each rating with its follow-up, the close, and the feedback mail's
// address.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/settings/client_info.h"
#include "core/signals/app_signals.h"
#include "lobby/rate_us/rate_us_commands.h"
#include "lobby/rate_us/rate_us_presenter.h"
#include "lobby_scene_fixture.h"
#include "ostrin/hashtable.h"
#include "wire/testing/recording_sender.h"

namespace lobby {
namespace {

using core::ExecutionContext;

// One object plays both platform services, so a test can check that a rating led to one of them
// and not to the other.
struct RecordingReview final : IStoreReview, IMailComposer {
  int reviews = 0;
  std::vector<std::string> mails;
  void RequestStoreReview() override { ++reviews; }
  void Compose(const std::string& mailto) override { mails.push_back(mailto); }
};

// Made before the lobby fixture, whose constructor binds them.
struct RateUsDoubles {
  std::shared_ptr<RecordingReview> platform = std::make_shared<RecordingReview>();
  std::shared_ptr<core::testing_support::RecordingSender> sender =
      std::make_shared<core::testing_support::RecordingSender>();
};

// The order of the bases matters: bases are built left to right, so platform and sender already
// exist when the lobby fixture's constructor runs the binding callback.
struct RateUsFixture : RateUsDoubles, testing::LobbyFixture {
  RateUsFixture()
      : testing::LobbyFixture([this](engine::Container& c) {
          // Both interfaces get the same instance, which is the one the tests read back.
          c.Bind<IStoreReview>().FromInstance(platform);
          c.Bind<IMailComposer>().FromInstance(platform);
          c.Bind<core::ISender>().FromInstance(sender);
          c.BindInstance(std::make_shared<FeedbackMailSettings>());
          c.Bind<IShowRateUsCommand, ShowRateUsCommand>().AsSingle();
          c.Bind<core::IClientInfo>().FromInstance(std::make_shared<core::ClientInfo>(
              c.Resolve<engine::Preferences>(), core::ClientEnvironment{}));
        }) {
    AddScene("RateUs_Popup");
    auto scene = registry.Find("RateUs_Popup");
    // Works on a copy of the registered description, adds the popup's real bindings to it and puts
    // it back. This comes before the lobby is loaded and shown, so every Show finds the complete
    // scene.
    engine::SceneDescription popup = *scene;
    popup.installers.push_back(&RateUsInstaller::InstallBindings);
    registry.Replace("RateUs_Popup", std::move(popup));
    LoadLobbyHidden();
    ShowLobby();
  }
  std::shared_ptr<IRateUsModel> Model() { return project->Resolve<IRateUsModel>(); }
  core::ExecutionResult Show() { return project->Resolve<IShowRateUsCommand>()->Show(); }
  // The popup's own bus, taken from its scene container. It is there only while the popup is
  // loaded, so call this after a successful Show and a few frames.
  engine::SignalBus& PopupBus() { return scenes->Find("RateUs_Popup")->GetContainer().Signals(); }
  // Returns the ratings in the order they were sent. Each recorded operation must be a rating
  // report, code 51, with an integer under the byte key 0; any other operation fails the test that
  // asked.
  std::vector<int> Reports() const {
    std::vector<int> rates;
    for (const auto& op : sender->operations) {
      EXPECT_EQ(op.code, 51);
      rates.push_back(*op.content.Get(ostrin::Value::Byte(0)).TryGetInt());
    }
    return rates;
  }
};

TEST(RateUs, NotAskedShowsNothing) {
  RateUsFixture f;
  EXPECT_TRUE(f.Show().IsFailure());
  // Gives a popup that was wrongly requested the time to appear before its absence is checked.
  f.clock.Frames(3);
  EXPECT_FALSE(f.IsActive("RateUs_Popup"));
  EXPECT_TRUE(f.Contexts()->IsActive(ExecutionContext::Lobby));
}

struct SendCase {
  const char* name;
  // None here means that no earlier choice is made.
  RateUsState first;  // a choice changed before the last
  RateUsState last;
  int rate;
  int reviews;
  std::size_t mails;
};

TEST(RateUs, SendReportsTheLastChoiceClosesAndActsOnIt) {
  // The first row picks Excellent and then Disappointed: the report must be 1, with one mail and
  // no store review, so the replaced choice leaves no trace. Average reports 3 and also writes a
  // mail; Excellent reports 5 and asks for the store review instead.
  for (const SendCase c :
       {SendCase{"disappointed", RateUsState::Excellent, RateUsState::Disappointed, 1, 0, 1},
        SendCase{"average", RateUsState::None, RateUsState::Average, 3, 0, 1},
        SendCase{"excellent", RateUsState::Average, RateUsState::Excellent, 5, 1, 0}}) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so reports, reviews and mails count from zero.
    RateUsFixture f;
    f.Model()->SetNeedToShow(true);
    ASSERT_TRUE(f.Show().IsSuccess());
    f.clock.Frames(3);
    ASSERT_TRUE(f.IsActive("RateUs_Popup"));
    EXPECT_FALSE(f.Model()->NeedToShow());  // shown once per request
    // Skipped for None, so that the "average" row starts from a popup where nothing was chosen
    // yet.
    if (c.first != RateUsState::None) f.PopupBus().Fire(SetRatingSignal{c.first});
    f.PopupBus().Fire(SetRatingSignal{c.last});
    f.PopupBus().Fire(SendReviewSignal{});
    f.clock.Frames(3);
    // Compares the whole list, so a second report, for instance one sent by the closing, would
    // fail here.
    EXPECT_EQ(f.Reports(), std::vector<int>{c.rate});
    EXPECT_FALSE(f.IsActive("RateUs_Popup"));
    EXPECT_TRUE(f.Contexts()->IsActive(ExecutionContext::Lobby));
    EXPECT_EQ(f.platform->reviews, c.reviews);
    EXPECT_EQ(f.platform->mails.size(), c.mails);
  }
}

TEST(RateUs, CloseReportsZeroWhateverWasChosenAndSendsNoMail) {
  RateUsFixture f;
  f.Model()->SetNeedToShow(true);
  ASSERT_TRUE(f.Show().IsSuccess());
  f.clock.Frames(3);
  f.PopupBus().Fire(SetRatingSignal{RateUsState::Disappointed});
  // Closing arrives as a back press on the popup's bus. The Disappointed choice made just before
  // would have reported 1 and opened a mail if it had been sent.
  f.PopupBus().Fire(core::HardwareBackPressSignal::Instance());
  f.clock.Frames(3);
  EXPECT_EQ(f.Reports(), std::vector<int>{0});
  // The choice is cleared in the model, which belongs to the project and outlives the popup, so
  // the next opening starts without one.
  EXPECT_EQ(f.Model()->State(), RateUsState::None);
  EXPECT_FALSE(f.IsActive("RateUs_Popup"));
  EXPECT_TRUE(f.platform->mails.empty());
}

TEST(RateUs, TheFeedbackMailAddressIsEscapedWithSpacesAsPercent20) {
  FeedbackMailSettings settings{"help@tessoria.test", "1.2.3", "Linux", "Tessoria", "Desk top"};
  const std::string address = FeedbackMailAddress(settings, "ab12");
  // Only the subject and body texts are escaped; the address and the separators between the parts
  // stay literal. In the texts a slash becomes %2F, an apostrophe %27, an asterisk %2A and a line
  // break %0A, while dots and hyphens are kept.
  EXPECT_EQ(address,
            "mailto:help@tessoria.test?subject=Tessoria%20online%20-%20Player%20Feedback&body="
            "My%20problem%2Fsuggestion%20is%3A%0A%0A%0A%0A%0A%2A%2A%2A%2A%2A%2A%0A%0APlease%20"
            "don%27t%20delete%20the%20important%20info%20below%21%0AVersion%3A%201.2.3%0A"
            "Platform%3A%20Linux%0APackageName%3A%20Tessoria%0AUserID%3A%20ab12%0ADeviceModel%3A"
            "%20Desk%20top%0A");
  // A literal plus must become %2B, as some readers take a bare plus for a space. The ü is escaped
  // byte by byte from its UTF-8 form, which gives two groups.
  EXPECT_EQ(EscapeMailText("a+b ü"), "a%2Bb%20%C3%BC");
}

TEST(RateUs, EachChoiceShowsItsCallToActionAndButton) {
  struct Case {
    RateUsState state;
    bool chosen;
    const char* call_to_action;
    const char* button;
    bool large;
  };
  // The mapping is a plain function of the state, so no lobby is needed. Only Excellent leads to
  // the store and gets the large button with its own caption; None leaves both texts empty.
  for (const Case c :
       {Case{RateUsState::None, false, "", "", false},
        Case{RateUsState::Disappointed, true, "Tell us what went wrong", "Send", false},
        Case{RateUsState::Average, true, "Tell us how we can do better", "Send", false},
        Case{RateUsState::Excellent, true, "We are glad you like it! Rate us on Google Play",
             "Rate us", true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    const views::RateUsViewState shown = RateUsViewStateOf(c.state);
    EXPECT_EQ(shown.chosen, c.chosen);
    EXPECT_EQ(shown.call_to_action, c.call_to_action);
    EXPECT_EQ(shown.button_text, c.button);
    EXPECT_EQ(shown.large_button, c.large);
  }
}

}  // namespace
}  // namespace lobby
