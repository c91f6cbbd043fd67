/*
 * Cards live in three vectors, one per section, picked by the numeric value of the section enum.
 * AddCard files a card under the section in its data and returns it as the interface for later
 * timer and spinner updates; a test reads the same object and calls Press for a tap. Folding is a
 * single index kept beside the cards, so the past section keeps its full length while folded.
 */
#pragma once
// A tournaments list that remembers what it shows: the cards of each section with their data,
// time text, spinner and action, the sections shown, and the folded ended cards.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tournaments/views/tournaments_view.h"

namespace tournaments::testing {

struct FakeCard final : views::ITournamentCard {
  void SetTimerText(const std::string& text) override { timer = text; }
  void SetRequesting(bool value) override { requesting = value; }
  // A card added without a callback ignores the press instead of throwing.
  void Press() const {
    if (on_pressed) on_pressed();
  }
  views::CardData data;
  std::function<void()> on_pressed;
  std::string timer;
  bool requesting = false;
};

class FakeTournamentsView final : public views::ITournamentsView {
 public:
  void SetDelegate(views::ITournamentsViewDelegate* value) override { delegate = value; }
  void SetTexts(const views::ListTexts& value) override { texts = value; }
  views::ITournamentCard& AddCard(const views::CardData& card,
                                  std::function<void()> on_pressed) override {
    auto shown = std::make_unique<FakeCard>();
    shown->data = card;
    shown->on_pressed = std::move(on_pressed);
    auto& list = Section(card.section);
    list.push_back(std::move(shown));
    return *list.back();
  }
  void ClearSection(views::Section section) override {
    Section(section).clear();
    // The fold index counts past cards, so it goes when they do; clearing another section keeps
    // it.
    if (section == views::Section::Past) folded_from = -1;
  }
  void SetSectionVisible(views::Section section, bool value) override {
    visible[static_cast<std::size_t>(section)] = value;
    // Counts calls, not changes: showing a visible section again still adds one.
    ++visibility_changes;
  }
  void HideExcessEndedTournaments(int from) override {
    // With 5 past cards, 3 folds from index 3, while 5 leaves nothing to hide and keeps the
    // earlier value. The cast keeps the comparison signed.
    if (static_cast<int>(Section(views::Section::Past).size()) > from) folded_from = from;
  }

  // The array is indexed without a bounds check, so section values must stay within 0 to 2.
  std::vector<std::unique_ptr<FakeCard>>& Section(views::Section section) {
    return cards[static_cast<std::size_t>(section)];
  }
  bool Visible(views::Section section) const { return visible[static_cast<std::size_t>(section)]; }

  views::ITournamentsViewDelegate* delegate = nullptr;
  views::ListTexts texts;
  std::array<std::vector<std::unique_ptr<FakeCard>>, 3> cards;
  std::array<bool, 3> visible{};
  int visibility_changes = 0;
  int folded_from = -1;  // the show-more button is shown while this is 0 or more
};

}  // namespace tournaments::testing
