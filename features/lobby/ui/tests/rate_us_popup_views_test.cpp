// The rate-us popup at every screen size, in both themes and both languages, with no face
// chosen and with each face; the card fits the screen, the chosen face alone is lit, the
// store's button is wider than the mail's, and the presses reach the delegate.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "lobby/ui/rate_us_popup_widget.h"

namespace lobby::ui {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;
using views::RateFace;

std::string T(const char* term) {
  return core::LocalizationManager::GetTranslation(term);
}

// Builds the state for a chosen face the way the popup is expected to get it: Excellent leads to
// the store with the large button, the other two to a mail with the small one. The mail branch
// leaves large_button at its default of false.
views::RateUsViewState Chosen(RateFace face) {
  views::RateUsViewState state;
  state.chosen = true;
  state.face = face;
  if (face == RateFace::Excellent) {
    QString text = QString::fromStdString(T("rateus/wehappyrateusmore"));
    // Replaces the "{0}" of the translated line with the store's name, so the width on the card is
    // that of the finished text.
    state.call_to_action = text.replace("{0}", "Google Play").toStdString();
    state.button_text = T("rateus/rate us");
    state.large_button = true;
  } else {
    // Only Disappointed and Average reach this branch, so whatever isn't Disappointed takes the
    // neutral line.
    state.call_to_action = T(face == RateFace::Disappointed ? "rateus/dontlike" : "rateus/neutral");
    state.button_text = T("rateus/send");
  }
  return state;
}

// Keeps the presses in order, so one comparison checks both what arrived and when. A face is
// logged by its enum value, which makes Average "face 1"; reordering RateFace would change the
// expected log.
struct Presses final : views::IRateUsViewDelegate {
  std::vector<std::string> log;
  void OnFacePressed(RateFace face) override {
    log.push_back("face " + std::to_string(static_cast<int>(face)));
  }
  void OnSendPressed() override { log.push_back("send"); }
  void OnClosePressed() override { log.push_back("close"); }
};

TEST(RateUsPopupViews, EveryFaceFitsEveryScreenInBothThemesAndLanguages) {
  kit::ui::testing::EnsureApplication();
  struct Shown {
    const char* name;
    bool chosen;
    RateFace face;
  };
  // The face in the "none" row is only a filler: the row shows a default state, and the lit check
  // requires chosen as well, so Disappointed has to stay unlit there.
  const Shown shown[] = {{"none", false, RateFace::Disappointed},
                         {"disappointed", true, RateFace::Disappointed},
                         {"average", true, RateFace::Average},
                         {"excellent", true, RateFace::Excellent}};
  for (const bool russian : {false, true}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(
        russian ? core::LocalizationManager::kRussian : core::LocalizationManager::kEnglish));
    // The checks inside are EXPECTs: a failed ASSERT would return from this lambda only, and the
    // test would go on to the next theme and size.
    ForEachThemeAndSize([&](kit::ui::Theme theme, const std::string& theme_name,
                            const ScreenSize& size) {
      for (const Shown& s : shown) {
        const std::string name =
            std::string("rate_us_") + s.name + "_" + theme_name + (russian ? "_ru" : "");
        SCOPED_TRACE(name + " " + std::string(size.name));
        RateUsPopupWidget widget;
        kit::ui::SetLookTheme(widget, theme);
        widget.SetTexts({T("rateus/title"), T("rateus/close")});
        // A default state has chosen set to false, which is the popup before any answer: no face
        // lit and no send button.
        widget.Show(s.chosen ? Chosen(s.face) : views::RateUsViewState{});
        SaveScreenshot(Render(widget, size), name, size.name);
        EXPECT_TRUE(widget.rect().contains(widget.CardGeometry()));
        EXPECT_EQ(widget.SendButton().isVisible(), s.chosen);
        for (const auto face : {RateFace::Disappointed, RateFace::Average, RateFace::Excellent}) {
          // In the "average" row this expects true for Average and false for the other two; in the
          // "none" row it expects false for all three.
          EXPECT_EQ(widget.FaceLit(face), s.chosen && face == s.face);
          const auto& button = widget.Face(face);
          EXPECT_TRUE(widget.CardGeometry().contains(
              QRect(button.mapTo(&widget, QPoint()), button.size())));
        }
        // The button's place is checked only when it is shown, as a hidden widget need not have
        // been laid out.
        if (s.chosen) {
          const auto& send = widget.SendButton();
          EXPECT_TRUE(
              widget.CardGeometry().contains(QRect(send.mapTo(&widget, QPoint()), send.size())));
        }
      }
    });
  }
  // Puts the shared language back to English for the tests that run after this one.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(RateUsPopupViews, TheStoreButtonIsWiderAndPressesReachTheDelegate) {
  kit::ui::testing::EnsureApplication();
  RateUsPopupWidget widget;
  Presses presses;
  widget.SetDelegate(&presses);
  widget.Show(Chosen(RateFace::Disappointed));
  Render(widget, QSize(1280, 720));
  // The width is copied now because the next Show resizes this same button.
  const int small = widget.SendButton().width();
  widget.Show(Chosen(RateFace::Excellent));
  // There is no second Render and no clock here: a popup built without tweens has to take its new
  // size within Show itself.
  EXPECT_GT(widget.SendButton().width(), small);
  // The press is reported even though Excellent is the face now shown; choosing is left to whoever
  // answers with another Show.
  QTest::mouseClick(&widget.Face(RateFace::Average), Qt::LeftButton);
  QTest::mouseClick(&widget.SendButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.Close(), Qt::LeftButton);
  QTest::mouseClick(&widget.OutsideArea(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(presses.log, (std::vector<std::string>{"face 1", "send", "close", "close"}));
}

// Walks the popup through none, a mail face, the store face and none again, stopping the virtual
// clock between the ends of the separate animations: about 0.15 s for the button, 0.3 s for the
// card and a fading face, 1 s for a lit one.
TEST(RateUsPopupViews, OnTheTweensFacesFadeAndTheCardAndButtonResizeAtTheirOwnPace) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  const auto run = [&](double s) { clock.Advance(engine::Seconds(s)); };
  RateUsPopupWidget widget(tweens);
  Render(widget, QSize(1280, 720));
  // The resting height with no face chosen, kept as the value the card has to return to at the
  // end.
  const int none_height = widget.CardGeometry().height();
  EXPECT_EQ(widget.FaceColour(RateFace::Excellent), 0.0);

  widget.Show(Chosen(RateFace::Disappointed));
  // After 0.4 s the button and card have settled, so their sizes can be stored, while the face is
  // still partly coloured.
  run(0.4);
  const int small = widget.SendButton().width();
  const int chosen_height = widget.CardGeometry().height();
  EXPECT_GT(chosen_height, none_height) << "the card made room for the call to action";
  EXPECT_GT(widget.FaceColour(RateFace::Disappointed), 0.2);
  EXPECT_LT(widget.FaceColour(RateFace::Disappointed), 1.0) << "a chosen face takes a second";

  // Another choice: the button is wide after 0.15 s, while the old face greys out in 0.3 s.
  widget.Show(Chosen(RateFace::Excellent));
  // At 0.1 s after the new choice the button is already wider than the small one and the old face
  // has not lost all its colour.
  run(0.1);
  EXPECT_GT(widget.SendButton().width(), small);
  EXPECT_GT(widget.FaceColour(RateFace::Disappointed), 0.0);
  // Now 0.2 s in, past the button's 0.15 s, so this width should be the final one.
  run(0.1);
  const int large = widget.SendButton().width();
  // At 0.35 s the width must not have moved any more, and the old face is past its 0.3 s and fully
  // grey.
  run(0.15);
  EXPECT_EQ(widget.SendButton().width(), large);
  EXPECT_EQ(widget.FaceColour(RateFace::Disappointed), 0.0);
  // This makes 1.35 s, beyond the second that a chosen face needs. Average was never chosen and
  // has to stay at 0.
  run(1.0);
  EXPECT_EQ(widget.FaceColour(RateFace::Excellent), 1.0);
  EXPECT_EQ(widget.FaceColour(RateFace::Average), 0.0);

  // Empty braces give the default state, taking the choice back. The card is checked at 0.1 s,
  // still taller, and at 0.4 s, when it must match the first height exactly.
  widget.Show({});
  run(0.1);
  EXPECT_GT(widget.CardGeometry().height(), none_height) << "the card shrinks over 0.3 s";
  run(0.3);
  EXPECT_EQ(widget.CardGeometry().height(), none_height);
}

}  // namespace
}  // namespace lobby::ui
