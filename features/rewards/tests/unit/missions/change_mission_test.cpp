// The change flow from a row's change button: the popup's answer, then the advert or the coins
// check; and the popup's confirm button for each currency.

#include "rewards/missions/change_mission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/models/player_global_data.h"
#include "engine/signal_bus.h"
#include "rewards/missions/missions_signals.h"

namespace rewards {
namespace {

// Runs the change command for one mission id against fakes that answer without suspending, so a
// press is judged as soon as Execute returns. Availability is settled first, then the popup's
// answer. The currency then picks the branch: an advert placement, or a coin balance check that
// ends in a change signal or a system message. The fakes and the bus subscription record what was
// reached, and the fixture's model and player are the state the cases vary. The confirm button's
// caption and icon are checked separately, without the flow.
class FakePopup final : public IShowChangeMissionPopupCommand {
 public:
  engine::Task<bool> Execute(engine::CancellationToken) override {
    ++shown;
    co_return confirm;
  }
  bool confirm = true;
  int shown = 0;
};

class FakeAdvert final : public core::IShowRewardedAd {
 public:
  engine::Task<core::AdStatus> Execute(std::string placement, engine::CancellationToken) override {
    // The placement is kept so that a case can check both that the advert ran and which mission id
    // its name carries.
    placements.push_back(std::move(placement));
    co_return core::AdStatus::Ended;
  }
  std::vector<std::string> placements;
};

class FakeMessages final : public core::ISystemMessageSequenceChain {
 public:
  engine::Task<core::SystemMsgButtonType> Execute(core::SystemMessageConfigurationSignal request,
                                                  engine::CancellationToken) override {
    requests.push_back(request);
    // The button is a value-initialized one, so the flow gets no particular choice back; the tests
    // look at the request instead.
    co_return core::SystemMsgButtonType{};
  }
  std::vector<core::SystemMessageConfigurationSignal> requests;
};

struct ChangeFlow : ::testing::Test {
  // The signal is declared before it is subscribed to. The cost of 50 set here stays fixed through
  // the cases, which is why 50 coins are enough and 49 are not.
  ChangeFlow() {
    core::LocalizationManager::LoadJson(R"({
      "system/insolve_msg": {"English": "You do not have enough {0}."},
      "system/insolve_type_coins": {"English": "coins"},
      "missions/popup_skip_mission_ad_btn": {"English": "Watch ad"}})");
    bus->DeclareSignal<ChangeDailyMissionSignal>();
    subscription = bus->Subscribe<ChangeDailyMissionSignal>(
        [this](ChangeDailyMissionSignal& s) { changes.push_back(s.id); });
    model->SetChangeMissionAvailable(true);
    model->SetChangeMissionCost(50);
  }
  // The terms are loaded through static calls, so they would outlive the fixture and reach the
  // next test without this reset.
  ~ChangeFlow() override { core::LocalizationManager::Reset(); }
  void Press(std::int32_t id) {
    auto task = flow.Execute(id, {});
    // A failed ASSERT here returns from Press alone; the calling test goes on to its own
    // expectations.
    ASSERT_TRUE(task.IsDone());
  }

  std::shared_ptr<DailyMissions> model = std::make_shared<DailyMissions>();
  std::shared_ptr<FakePopup> popup = std::make_shared<FakePopup>();
  std::shared_ptr<FakeAdvert> advert = std::make_shared<FakeAdvert>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeMessages> messages = std::make_shared<FakeMessages>();
  // Members are initialized in the order they are declared, so the flow has to stay below the
  // objects it is built from.
  HandleChangingDailyMissionCommand flow{model, popup, advert, player, bus, messages};
  engine::Disposable subscription;
  std::vector<std::int32_t> changes;
};

TEST_F(ChangeFlow, EachAnswerLeadsWhereItShould) {
  struct Case {
    const char* name;
    bool available;
    ChangeMissionCurrencyType currency;
    int coins;
    bool confirm;
    // From here down are the expected results: popup runs, ids signalled for change, advert
    // placements and the number of messages.
    int shown;
    std::vector<std::int32_t> changes;
    std::vector<std::string> adverts;
    std::size_t messages;
  };
  // With mission 7 and a cost of 50, a balance of 50 fires the change and 49 asks for a message
  // instead. The advert case ends with its placement recorded and no change signal. The
  // unavailable case has 500 coins and a confirming popup, so the zero popup runs can come from
  // availability alone.
  const Case cases[] = {
      {"coins enough", true, ChangeMissionCurrencyType::Coins, 50, true, 1, {7}, {}, 0},
      {"coins short", true, ChangeMissionCurrencyType::Coins, 49, true, 1, {}, {}, 1},
      {"advert", true, ChangeMissionCurrencyType::Ad, 0, true, 1, {}, {"_reroll_7"}, 0},
      {"closed", true, ChangeMissionCurrencyType::Coins, 500, false, 1, {}, {}, 0},
      {"closed advert", true, ChangeMissionCurrencyType::Ad, 0, false, 1, {}, {}, 0},
      {"unavailable", false, ChangeMissionCurrencyType::Coins, 500, true, 0, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so what the previous one recorded is dropped before the next
    // press.
    popup->shown = 0;
    changes.clear();
    advert->placements.clear();
    messages->requests.clear();
    model->SetChangeMissionAvailable(c.available);
    model->SetChangeMissionCurrencyType(c.currency);
    player->SetCoinsBalance(c.coins);
    popup->confirm = c.confirm;
    Press(7);
    EXPECT_EQ(popup->shown, c.shown);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(advert->placements, c.adverts);
    ASSERT_EQ(messages->requests.size(), c.messages);
  }
  // The last case left changing unavailable, so it is switched on again; a balance of 0 is below
  // the cost of 50 and leads to the message. That case sent no message, so the single request
  // counted below belongs to this press.
  model->SetChangeMissionAvailable(true);
  model->SetChangeMissionCurrencyType(ChangeMissionCurrencyType::Coins);
  player->SetCoinsBalance(0);
  Press(7);
  ASSERT_EQ(messages->requests.size(), 1u);
  EXPECT_EQ(messages->requests[0].system_message_type,
            core::SystemMessageConfigurationSignal::Type::InstantBuyCoins);
  // The {0} of the message term is filled with the localized name of the currency.
  EXPECT_EQ(messages->requests[0].message_text, "You do not have enough coins.");
}

TEST_F(ChangeFlow, TheConfirmButtonShowsThePriceBeforeItsIconOrTheAdvertTextAfterIt) {
  const auto coins = ConfirmButtonFor(ChangeMissionCurrencyType::Coins, 1500);
  // The result may be empty, so it is asserted before being dereferenced.
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->caption, "1\u2009500");  // grouped with a thin space
  EXPECT_EQ(coins->icon, views::ChangeCurrencyIcon::Coins);
  EXPECT_TRUE(coins->icon_first);
  // The price of 50 is passed here too but does not appear in the advert caption.
  const auto advert_button = ConfirmButtonFor(ChangeMissionCurrencyType::Ad, 50);
  ASSERT_TRUE(advert_button);
  EXPECT_EQ(advert_button->caption, "Watch ad");
  EXPECT_EQ(advert_button->icon, views::ChangeCurrencyIcon::Advert);
  EXPECT_FALSE(advert_button->icon_first);
  // A currency value without a button gives an empty result rather than a default look.
  EXPECT_FALSE(ConfirmButtonFor(static_cast<ChangeMissionCurrencyType>(5), 50));
}

}  // namespace
}  // namespace rewards
