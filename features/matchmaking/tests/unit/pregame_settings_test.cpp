// The settings hash, applying the server settings with restore or reset, and the choices.

#include <gtest/gtest.h>

#include <optional>

#include "core/localization/localization_manager.h"
#include "matchmaking/commands/choice_commands.h"
#include "matchmaking/commands/handle_quick_game_settings.h"
#include "matchmaking/models/pregame_storage.h"
#include "matchmaking/models/quick_game_settings_data.h"
#include "quick_game_fixture.h"

namespace matchmaking {
namespace {

using testing::kSettingsJson;

// The hash of the units given, computed as the definition says.
int HashOfUnits(std::initializer_list<std::uint32_t> units) {
  // Units go to the two accumulators in turn, even positions to a and odd ones to b.
  // Multiplication binds tighter than ^, so each step is (acc * 33) ^ unit: a first unit 0xE9
  // turns 5381 * 33 = 177573 into 177484.
  std::uint32_t a = 5381, b = 5381;
  std::size_t i = 0;
  for (auto unit : units) {
    auto& acc = (i++ % 2 == 0) ? a : b;
    acc = acc * 33u ^ unit;
  }
  // Unsigned arithmetic wraps modulo 2^32, and the sum is then read as a signed int. With no units
  // it is 5381 + 5381 * 0x5D588B65, which wraps to 371857150.
  return static_cast<int>(a + b * 0x5D588B65u);
}

TEST(SettingsTextHashTest, MatchesTheFixedVectorsAndWalksUtf16Units) {
  EXPECT_EQ(SettingsTextHash(""), 371857150);
  EXPECT_EQ(SettingsTextHash("abc"), 1099313834);
  // The view is seven bytes long, yet the hash ends at the zero byte and equals that of "abc".
  EXPECT_EQ(SettingsTextHash(std::string_view("abc\0def", 7)), 1099313834);
  // One unit for a character of the basic plane, a surrogate pair above it, U+FFFD for a
  // malformed byte: never the UTF-8 bytes themselves.
  EXPECT_EQ(SettingsTextHash("\xC3\xA9"
                             "x"),
            HashOfUnits({0xE9, 'x'}));
  // These four bytes are U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D give
  // 0xD83D and lower ten bits 0x200 give 0xDE00.
  EXPECT_EQ(SettingsTextHash("\xF0\x9F\x98\x80"), HashOfUnits({0xD83D, 0xDE00}));
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  EXPECT_EQ(SettingsTextHash("a\xFF"
                             "b"),
            HashOfUnits({'a', 0xFFFD, 'b'}));
  EXPECT_NE(SettingsTextHash("abc"), SettingsTextHash("abd"));
}

// The scene is loaded but not yet activated. Tests lay down stored preferences first and then call
// Activate, which is what applies the settings.
struct SettingsFixture : ::testing::Test, testing::QuickGameFixture {
  void SetUp() override {
    core::LocalizationManager::Reset();
    DeliverSettings(kSettingsJson);
    LoadPregame();
  }
  // Writes a set-up straight to the preferences, as an earlier session would have left it. The
  // player count is both the storage key and a field of the record.
  void StoreSetup(int players, const char* mode, int final_score, int bet) {
    core::GameCreation stored;
    stored.SetPlayers(players);
    stored.SetMode(mode);
    stored.SetFinalScore(final_score);
    stored.SetBet(bet);
    StoreGameCreation(*preferences, players, stored);
  }
  std::vector<int> Scores() {
    std::vector<int> values;
    for (const auto& score : pregame->FinalScores()) values.push_back(score->Value());
    return values;
  }
  std::vector<int> Stakes() {
    std::vector<int> stakes;
    for (const auto& offer : pregame->BetOffers()) stakes.push_back(offer.stake);
    return stakes;
  }
};

TEST_F(SettingsFixture, FirstStartDeletesStoredSetupsAndTakesTheDefaults) {
  StoreSetup(2, "block", 31, 1000);
  StoreSetup(4, "kozel", 10, 500);
  Activate();

  // The four-player key is the one that can prove the deletion, since the two-player set-up is
  // written anew during the same activation.
  EXPECT_FALSE(preferences->HasKey(PregameStorageKeys::GameCreationKey(4)));
  EXPECT_EQ(pregame->Variant(), GameVariant::Draw);
  EXPECT_EQ(Scores(), (std::vector<int>{51, 101, 151}));
  EXPECT_EQ(pregame->CurrentFinalScoreIndex(), 0);
  EXPECT_EQ(pregame->CurrentBetIndex(), 0);
  EXPECT_EQ(pregame->PlayersCount(), 2);
  // With the hash stored, the next start with the same text can restore instead of resetting.
  EXPECT_EQ(preferences->GetInt(PregameStorageKeys::kServerDataHash),
            SettingsTextHash(kSettingsJson));
  // The chain's record step stored the fresh two-player set-up.
  EXPECT_EQ(game->Mode(), "draw");
  EXPECT_EQ(game->Bet(), 100);
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 2)->FinalScore(), 51);
}

TEST_F(SettingsFixture, UnchangedSettingsRestoreTheSetupOfTheStoredPlayerCount) {
  // The hash of the very text delivered marks the settings as unchanged, which is what allows a
  // restore.
  preferences->SetInt(PregameStorageKeys::kServerDataHash, SettingsTextHash(kSettingsJson));
  preferences->SetInt(PregameStorageKeys::kPlayers, 4);
  StoreSetup(4, "pair_kozel", 12, 1000);
  // A second set-up under the other count, which must be neither picked nor altered.
  StoreSetup(2, "block", 31, 500);
  Activate();

  EXPECT_EQ(pregame->PlayersCount(), 4);
  EXPECT_EQ(pregame->Variant(), GameVariant::KozelPairs);
  // A restored pair game gets the pairs' own scores, so the stored 12 is found at index 1. The
  // stake 1000 is likewise looked up by value and found at index 2.
  EXPECT_EQ(Scores(), (std::vector<int>{7, 12}));
  EXPECT_EQ(pregame->CurrentFinalScoreIndex(), 1);
  EXPECT_TRUE(pregame->FinalScores()[1]->IsSelected());
  EXPECT_EQ(pregame->CurrentBetIndex(), 2);
  EXPECT_EQ(game->Mode(), "pair_kozel");
  EXPECT_EQ(game->FinalScore(), 12);
  EXPECT_EQ(game->Bet(), 1000);
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 2)->Mode(), "block");
}

TEST_F(SettingsFixture, AChangedCharacterResetsButKeepsThePlayerCount) {
  // A hash off by one is enough to count as changed settings. A restore would have given block
  // with bet 2, so the defaults below show a reset.
  preferences->SetInt(PregameStorageKeys::kServerDataHash, SettingsTextHash(kSettingsJson) + 1);
  preferences->SetInt(PregameStorageKeys::kPlayers, 4);
  StoreSetup(4, "block", 31, 1000);
  Activate();
  // The count is stored under its own key, and the reset does not touch it; the defaults then
  // replace the four-player set-up.
  EXPECT_EQ(pregame->PlayersCount(), 4);
  EXPECT_EQ(pregame->Variant(), GameVariant::Draw);
  EXPECT_EQ(pregame->CurrentBetIndex(), 0);
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 4)->Mode(), "draw");
}

TEST_F(SettingsFixture, AnOfferedValueMissingFallsBackToTheFirstOption) {
  preferences->SetInt(PregameStorageKeys::kServerDataHash, SettingsTextHash(kSettingsJson));
  // The mode is known, but neither the score 999 nor the stake 7 is offered. Each value falls back
  // by itself, so the mode survives.
  StoreSetup(2, "muggins", 999, 7);
  Activate();
  EXPECT_EQ(pregame->Variant(), GameVariant::AllFives);
  EXPECT_EQ(pregame->CurrentBetIndex(), 0);
  EXPECT_EQ(pregame->CurrentFinalScoreIndex(), 0);
  EXPECT_TRUE(pregame->FinalScores()[0]->IsSelected());  // by the mode selection that follows
}

TEST_F(SettingsFixture, WithFriendsStakesAndCurrencyComeFromTheFriendsLists) {
  pregame->SetVsFriends(true);
  pregame->SetPlayersCount(4);
  // A stored count that disagrees: with friends the count already chosen wins over it.
  preferences->SetInt(PregameStorageKeys::kPlayers, 2);
  Activate();
  EXPECT_EQ(pregame->PlayersCount(), 4);
  // The friends' list has two stakes of its own, in place of the quick game's 100, 500 and 1000.
  EXPECT_EQ(Stakes(), (std::vector<int>{50, 250}));
  EXPECT_EQ(pregame->BetCurrency(), core::RewardType::Tickets);
  // Titles and advert flags still follow the quick game's cards by index.
  EXPECT_EQ(pregame->BetOffers()[1].title, "amateur");
  EXPECT_TRUE(pregame->BetOffers()[0].for_ads);
  EXPECT_FALSE(pregame->BetOffers()[1].for_ads);
}

TEST_F(SettingsFixture, PacksGetTheirSuffixAndRewardsScaleWithoutCompounding) {
  Activate();
  const auto& offers = pregame->BetOffers();
  EXPECT_EQ(offers[0].server_rewards[1].Name(), "card_s");
  // Two players: halved with the remainder dropped, packs kept.
  EXPECT_EQ(offers[0].rewards[0].Value(), 37);
  EXPECT_EQ(offers[0].rewards[1].Value(), 3);
  EXPECT_EQ(offers[1].rewards[0].Value(), 2);
  SceneBus().Fire(SelectPlayersCountSignal{4});
  EXPECT_EQ(offers[0].rewards[0].Value(), 75);
  SceneBus().Fire(SelectPlayersCountSignal{2});
  // Going back to two players gives 37 again and not 18, because the scaling starts from
  // server_rewards, which keep the 75, and not from the last result.
  EXPECT_EQ(offers[0].rewards[0].Value(), 37);
  EXPECT_EQ(offers[0].server_rewards[0].Value(), 75);
}

TEST_F(SettingsFixture, BetIndexReadsMinusOneOnlyDuringTheStep) {
  std::vector<int> seen;
  auto watch = pregame->CurrentBetIndexReactive().Changes().Subscribe(
      [&](const int& index) { seen.push_back(index); });
  preferences->SetInt(PregameStorageKeys::kServerDataHash, SettingsTextHash(kSettingsJson));
  StoreSetup(2, "draw", 51, 500);
  Activate();
  // The index starts at 0, drops to -1 while the offers are replaced and ends at 1, where the
  // stored stake of 500 stands. Watchers thus hear a change even when the final index equals the
  // old one.
  EXPECT_EQ(seen, (std::vector<int>{-1, 1}));
}

TEST_F(SettingsFixture, OptionalListsAbsentLeaveTitlesEmptyAndNoAdvertBets) {
  DeliverSettings(R"({"final_score": {"draw": [51]}, "bets": [10, 20], "bets_vs_friends": [],
                      "currency": 0, "vs_friends_currency": 1, "rewards": [[], []]})");
  Activate();
  ASSERT_EQ(Stakes(), (std::vector<int>{10, 20}));
  for (const auto& offer : pregame->BetOffers()) {
    // Title and logo are left without a value, which differs from holding an empty text.
    EXPECT_FALSE(offer.title);
    EXPECT_FALSE(offer.logo);
    EXPECT_FALSE(offer.for_ads);
  }
}

TEST_F(SettingsFixture, AnUnusableReplyChangesNothing) {
  // One text does not parse at all; the other is valid JSON with the wrong type for the bets.
  for (const std::string text : {"not json", R"({"bets": "many"})"}) {
    DeliverSettings(text);
    // Run directly instead of through Activate, so that the result can be checked.
    auto& command = *scene->Resolve<HandleQuickGameSettingsCommand>();
    EXPECT_EQ(command.Execute(), core::ExecutionResult::Failure(core::FailureReason::Unspecified));
    EXPECT_EQ(pregame->CurrentBetIndex(), 0) << text;
    EXPECT_TRUE(pregame->BetOffers().empty());
    // Since no hash is stored, a usable reply arriving later is still treated as new.
    EXPECT_FALSE(preferences->HasKey(PregameStorageKeys::kServerDataHash));
  }
}

TEST(SettingsWithoutReplyTest, NoCachedReplyFails) {
  // The bare fixture is used as an object, so the SetUp that delivers settings does not run and no
  // reply is cached.
  testing::QuickGameFixture fixture;
  fixture.LoadPregame();
  EXPECT_EQ(fixture.scene->Resolve<HandleQuickGameSettingsCommand>()->Execute(),
            core::ExecutionResult::Failure(core::FailureReason::Unspecified));
  EXPECT_EQ(fixture.pregame->Variant(), GameVariant::None);
}

// Starts where activation with no stored set-up ends: draw, two players, bet 0, and a record
// already stored.
struct ChoicesFixture : SettingsFixture {
  void SetUp() override {
    SettingsFixture::SetUp();
    Activate();
  }
};

TEST(GameVariantTest, EveryVariantRoundTripsThroughItsModeName) {
  for (const auto variant : {GameVariant::Draw, GameVariant::AllFives, GameVariant::Block,
                             GameVariant::Kozel, GameVariant::KozelPairs}) {
    EXPECT_EQ(VariantFromModeName(ModeName(variant)), variant) << ModeName(variant);
  }
  EXPECT_EQ(ModeName(GameVariant::AllFives), "muggins");
  EXPECT_EQ(ModeName(GameVariant::KozelPairs), "pair_kozel");
  // Names must match exactly. "Draw" differs in case alone, and the last two resemble the
  // enumerators, not the mode names.
  for (const auto* unknown : {"", "Draw", "all_fives", "kozel_pairs"}) {
    EXPECT_FALSE(VariantFromModeName(unknown)) << unknown;
  }
}

// Each row starts from a variant, selects a tile's mode name and then the kozel panel's choice
// (when given). One variant is selected at a time and pairs exist only for kozel.
TEST_F(ChoicesFixture, ChoosingATileOrThePairsChoiceLeavesOneVariant) {
  struct Case {
    GameVariant from;
    std::string mode;
    std::optional<bool> pairs;
    GameVariant expected;
  };
  // Pressing the kozel tile while pairs are chosen keeps the pairs; it takes an explicit false to
  // leave them. A pairs choice on block is ignored, and an unknown mode name clears the variant.
  const Case cases[] = {
      {GameVariant::Draw, "block", std::nullopt, GameVariant::Block},
      {GameVariant::KozelPairs, "muggins", std::nullopt, GameVariant::AllFives},
      {GameVariant::Draw, "kozel", true, GameVariant::KozelPairs},
      {GameVariant::KozelPairs, "kozel", std::nullopt, GameVariant::KozelPairs},
      {GameVariant::KozelPairs, "kozel", false, GameVariant::Kozel},
      {GameVariant::Block, "block", true, GameVariant::Block},
      {GameVariant::Draw, "pair_kozel", std::nullopt, GameVariant::KozelPairs},
      {GameVariant::Draw, "no_such_mode", std::nullopt, GameVariant::None},
  };
  for (const auto& c : cases) {
    // The variant is set directly, so a row does not depend on how the one before it ended.
    pregame->SetVariant(c.from);
    SceneBus().Fire(SelectModeSignal{c.mode, true});
    if (c.pairs) SceneBus().Fire(SetPairsKozelModeSignal{*c.pairs});
    EXPECT_EQ(pregame->Variant(), c.expected) << c.mode;
    // The record follows the variant; with none the record step fails.
    const auto result = scene->Resolve<UpdateGameCreationCommand>()->Execute();
    EXPECT_EQ(result.IsSuccess(), c.expected != GameVariant::None) << c.mode;
    if (result.IsSuccess()) {
      EXPECT_EQ(game->Mode(), ModeName(c.expected)) << c.mode;
    }
  }
}

TEST_F(ChoicesFixture, BetStepsStayWithinTheList) {
  auto& set_bet = *scene->Resolve<SetBetCommand>();
  EXPECT_TRUE(set_bet.Execute(2).IsSuccess());
  EXPECT_EQ(game->Bet(), 1000);
  // Just outside the three bets on either side. A refused index leaves the current one alone, as
  // the check after the loop shows.
  for (int index : {-1, 3}) EXPECT_TRUE(set_bet.Execute(index).IsFailure()) << index;
  EXPECT_EQ(pregame->CurrentBetIndex(), 2);
  // There is no wrapping round: the step past the last bet fails here, and so does the one before
  // the first further down.
  EXPECT_TRUE(scene->Resolve<SetNextBetCommand>()->Execute().IsFailure());
  SceneBus().Fire(SetPreviousBetSignal{});
  SceneBus().Fire(SetPreviousBetSignal{});
  EXPECT_EQ(pregame->CurrentBetIndex(), 0);
  EXPECT_EQ(game->Bet(), 100);
  EXPECT_TRUE(scene->Resolve<SetPreviousBetCommand>()->Execute().IsFailure());
  SceneBus().Fire(SetNextBetSignal{});
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 2)->Bet(), 500);
}

TEST_F(ChoicesFixture, FourPlayersAreStoredApartFromTwo) {
  SceneBus().Fire(SelectModeSignal{"block", true});
  SceneBus().Fire(SelectPlayersCountSignal{4});
  EXPECT_EQ(preferences->GetInt(PregameStorageKeys::kPlayers), 4);
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 4)->Players(), 4);
  // Switching to four players leaves the two-player record as it was last stored.
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 2)->Mode(), "block");
  SceneBus().Fire(SelectModeSignal{"kozel", true});
  SceneBus().Fire(SetPairsKozelModeSignal{true});
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 4)->Mode(), "pair_kozel");
  // A restored pair game would show {7, 12} here. Choosing pairs on the screen keeps the list
  // already shown.
  EXPECT_EQ(Scores(), (std::vector<int>{5, 10}));  // the kozel list stays
  SceneBus().Fire(SetPairsKozelModeSignal{false});
  EXPECT_EQ(game->Mode(), "kozel");
}

TEST_F(ChoicesFixture, AModeCardResetsTheFinalScoreButTheRestoredModeKeepsIt) {
  SceneBus().Fire(SelectFinalScoreSignal{2});
  EXPECT_EQ(game->FinalScore(), 151);
  // The signal's flag decides: false selects the mode and leaves the score index at 2, true puts
  // it back to 0.
  SceneBus().Fire(SelectModeSignal{"draw", false});
  EXPECT_EQ(pregame->CurrentFinalScoreIndex(), 2);
  SceneBus().Fire(SelectModeSignal{"muggins", true});
  EXPECT_EQ(pregame->CurrentFinalScoreIndex(), 0);
  // The first score of the new mode, now that the index is 0 again.
  EXPECT_EQ(game->FinalScore(), 61);
}

TEST_F(ChoicesFixture, TheRecordIsNotStoredOutsideThePregameContext) {
  // Without this context the choice still changes the bet index, but the record step writes
  // nothing: both the game and the stored set-up keep the 100 from activation.
  contexts->DeactivateContext(core::ExecutionContext::QuickGamePregame);
  SceneBus().Fire(SetBetSignal{2});
  EXPECT_EQ(pregame->CurrentBetIndex(), 2);
  EXPECT_EQ(game->Bet(), 100);
  EXPECT_EQ(ReadStoredGameCreation(*preferences, 2)->Bet(), 100);
}

}  // namespace
}  // namespace matchmaking
