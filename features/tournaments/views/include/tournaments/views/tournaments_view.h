#pragma once
// The tournaments list as its presenter sees it: three sections of cards (ongoing, upcoming,
// ended), a back and a rules button, and the show-more button that unfolds the ended cards.
// Passive: texts come in ready to show, the two buttons go out through one delegate, and each
// card's one button runs the action its card was given. Main thread (the frame loop's).

#include <functional>
#include <string>

namespace tournaments::views {

enum class Section { Current = 0, Future = 1, Past = 2 };

// One card as it is shown. The ongoing card's button opens the details, the ended card's
// claims its prize; an upcoming card has none.
struct CardData {
  Section section = Section::Current;
  std::string name;
  std::string icon_address;
  std::string timer_caption;  // "Ends in:" or "Starts in:"; unused on ended cards
  std::string place;          // ended cards
  std::string button;         // the button's label
};

class ITournamentCard {
 public:
  virtual ~ITournamentCard() = default;
  virtual void SetTimerText(const std::string& text) = 0;
  // While requesting, the get-prize button spins and takes no presses.
  virtual void SetRequesting(bool requesting) = 0;
};

struct ListTexts {
  std::string title;
  std::string current;
  std::string future;
  std::string past;
  std::string show_more;
};

class ITournamentsViewDelegate {
 public:
  virtual ~ITournamentsViewDelegate() = default;
  virtual void OnBackPressed() = 0;
  virtual void OnInfoPressed() = 0;
};

class ITournamentsView {
 public:
  virtual ~ITournamentsView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(ITournamentsViewDelegate* delegate) = 0;
  virtual void SetTexts(const ListTexts& texts) = 0;
  // A card from the pool, placed last in its section, its button running `on_pressed` and no
  // earlier action. The card stays valid until its section is cleared.
  virtual ITournamentCard& AddCard(const CardData& card, std::function<void()> on_pressed) = 0;
  // Every card of the section back to the pool; clearing the ended section also hides the
  // show-more button.
  virtual void ClearSection(Section section) = 0;
  virtual void SetSectionVisible(Section section, bool visible) = 0;
  // More than `from` ended cards: the ones from `from` on hidden, the show-more button shown
  // after them; pressing it shows them all and hides itself.
  virtual void HideExcessEndedTournaments(int from) = 0;
};

}  // namespace tournaments::views
