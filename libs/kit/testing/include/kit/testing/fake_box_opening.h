#pragma once
// A box opening's screen and cards for tests. The screen writes what it is asked into a
// journal (named texts only) and knows the box "7_p" when `known`, any other when
// `default_known`; the cards count what they hold and record each card's turn.

#include <string>
#include <vector>

#include "kit/cards/box_opening.h"

namespace kit::testing {

template <class View = core::cards::IBoxOpeningView>
struct JournalBoxView : View {
  void SetDelegate(core::cards::IBoxOpeningViewDelegate* d) override { delegate = d; }
  void ShowLoader(bool shown) override { Log(shown ? "loader" : "no loader"); }
  bool SetBox(const std::string& address) override {
    Log(box + " " + address);
    return address == "7_p" ? known : default_known;
  }
  void SetBottomText(const std::string& text) override {
    if (!text.empty()) Log("text " + text);
  }
  void ShowCounter(bool shown) override { Log(shown ? "counter" : "no counter"); }
  void SetCounter(const std::string& text) override { counter = text; }
  void StartDropAnimation() override { Log("drop"); }
  void SkipDropAnimation() override { Log("skip drop"); }
  void StartOpenAnimation() override { Log("open"); }
  void ResetView() override { Log("reset"); }
  void Log(std::string line) { journal.push_back(std::move(line)); }

  std::string box = "box";  // how the journal names the box
  core::cards::IBoxOpeningViewDelegate* delegate = nullptr;
  std::vector<std::string> journal;
  std::string counter;
  bool known = true;
  bool default_known = true;
};

template <class Cards = core::cards::IBoxCards>
struct FakeBoxCards : Cards {
  void AddCard(core::cards::BoxCard) override { ++held; }
  void Reset() override { held = 0; }
  void SetupSlots() override { slots = held + trailing; }
  void Animate(int index) override { animated.push_back(index); }
  void CompleteCurrent() override { ++completed; }
  engine::Observable<engine::Unit> OnCardShown() const override { return shown.AsObservable(); }

  int trailing = 0;  // slots planned beyond the cards held
  int held = 0;
  int slots = -1;
  int completed = 0;
  std::vector<int> animated;
  engine::Subject<engine::Unit> shown;
};

}  // namespace kit::testing
