/*
 * Setters overwrite one public field each with the last value received, while rewards rows and
 * boosters pile up in vectors until their clear call. A test reads those fields to see what the
 * presenter pushed, and drives the other direction through the stored delegate or a booster's
 * press callback. Setter calls are not counted, so repeating one with the same value leaves no
 * trace.
 */
#pragma once
// A details screen that records what it was told, for the details presenter's tests.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tournaments/views/tournament_details_view.h"

namespace tournaments::testing {

// The caller of AddBooster sees this object as the interface, while a test reads its fields
// through boosts and calls press in place of a tap. An empty press throws std::bad_function_call
// when called.
struct FakeBoostEntry final : views::IBoostEntry {
  void SetVideoIconShown(bool shown) override { video = shown; }
  void SetWaiting(bool w) override { waiting = w; }
  std::string description;
  std::function<void()> press;
  bool video = false;
  bool waiting = false;
};

class FakeDetailsView final : public views::ITournamentDetailsView {
 public:
  void SetDelegate(views::ITournamentDetailsDelegate* d) override { delegate = d; }
  void SetTexts(const views::DetailsTexts& t) override { texts = t; }
  void SetDetails(const views::DetailsData& d) override { details = d; }
  void ClearRewardsTable() override { rows.clear(); }
  void AddRewardsRow(const views::RankRewards& row) override { rows.push_back(row); }
  void SetMyRewards(const views::RankRewards& m) override { mine = m; }
  void SetMyAvatar(const std::string& url) override { avatar = url; }
  void SetBet(const views::BetData& b) override { bet = b; }
  void SetPlayRequesting(bool r) override { requesting = r; }
  void ClearBoosters() override { boosts.clear(); }
  // The entry lives on the heap, so the returned reference survives growth of boosts, but
  // ClearBoosters destroys it.
  views::IBoostEntry& AddBooster(const std::string& description,
                                 std::function<void()> on_pressed) override {
    auto entry = std::make_unique<FakeBoostEntry>();
    entry->description = description;
    entry->press = std::move(on_pressed);
    boosts.push_back(std::move(entry));
    return *boosts.back();
  }
  void SetSelectedBooster(int index) override { selected = index; }
  void SetBoosterValue(const std::string& text) override { booster_value = text; }
  void SetBoostListOpen(bool open) override { list_open = open; }
  bool IsBoostListOpen() const override { return list_open; }

  // Top to bottom as the screen shows them: the last added first.
  std::vector<std::string> ShownBoosts() const {
    // Boosters added as "a", "b", "c" come out as "c", "b", "a", so index i here is boosts[size -
    // 1 - i].
    std::vector<std::string> out;
    for (auto it = boosts.rbegin(); it != boosts.rend(); ++it) out.push_back((*it)->description);
    return out;
  }

  views::ITournamentDetailsDelegate* delegate = nullptr;
  views::DetailsTexts texts;
  views::DetailsData details;
  std::vector<views::RankRewards> rows;
  views::RankRewards mine;
  std::string avatar;
  views::BetData bet;
  bool requesting = false;
  std::vector<std::unique_ptr<FakeBoostEntry>> boosts;
  // ClearBoosters leaves this alone, so after a clear it can lie outside boosts.
  int selected = -1;
  std::string booster_value;
  // Starts open, so false here proves that SetBoostListOpen(false) was called.
  bool list_open = true;
};

}  // namespace tournaments::testing
