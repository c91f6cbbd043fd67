// The mail screen in English and Russian, in both themes at the four screen sizes: the empty
// notice, a list of collapsed cards, and a card opened by its arrow (the revealed text inside
// the card, the arrow flipped); the arrow closes it again.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <string>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/mail/message_item_widget.h"
#include "kit/ui/mail/messages_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Everything one mail screen needs, built anew for each language, theme and size, so that cards
// and the count of back presses start from nothing each time.
struct Screen {
  Screen() {
    auto* layout = new QVBoxLayout(&backdrop);
    // Without margins the mail widget fills the backdrop, so its width and height can stand for
    // the window's in the checks.
    layout->setContentsMargins(0, 0, 0, 0);
    // Texts are looked up while the screen is being built, so the language must be set before a
    // Screen is created.
    const auto text = [](std::string_view term) {
      return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
    };
    // The callback holds this, so a Screen has to stay where it was constructed.
    mail = new MessagesWidget(tweens,
                              {text("mail/empty_title"), text("mail/empty_text"), text("back")},
                              [this] { ++backs; });
    // Adding the widget to the layout makes the backdrop its parent, and the backdrop then deletes
    // it.
    layout->addWidget(mail);
  }
  // Members are destroyed in reverse, so the backdrop and its mail widget go before the tween
  // manager, the clock and the loop they were built on.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  Backdrop backdrop;
  MessagesWidget* mail;
  int backs = 0;
};

// Renders at the given size and fails if the screenshot could not be saved under the name and the
// size's own name.
void Shoot(Screen& screen, const testing::ScreenSize& size, const std::string& name) {
  EXPECT_FALSE(SaveScreenshot(Render(screen.backdrop, size), name, size.name).empty());
}

// The messages the server sends, in each language.
struct Sample {
  // Three titles for three cards; the text is shared and long enough for an opened card to grow
  // clearly.
  const char* titles[3];
  const char* text;
};
const Sample kEnglish{
    {"Welcome to the club!", "Weekend tournament", "A gift for you"},
    "Thank you for playing. Every day brings new missions, a free spin of the wheel and a daily "
    "chest; come back tomorrow to keep your streak and collect more coins."};
const Sample kRussian{
    {"Добро пожаловать в клуб!", "Турнир выходного дня", "Подарок для вас"},
    "Спасибо за игру. Каждый день приносит новые задания, бесплатное вращение колеса и "
    "ежедневный сундук; возвращайтесь завтра, чтобы продолжить серию и собрать больше монет."};

TEST(MailViewsTest, EmptyNoticeCollapsedAndExpandedCardsInBothThemesAtEverySize) {
  testing::EnsureApplication();
  for (const bool russian : {false, true}) {
    // A language that fails to load stops the test, since every later check would run on the wrong
    // texts.
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(
        russian ? core::LocalizationManager::kRussian : core::LocalizationManager::kEnglish));
    const Sample& sample = russian ? kRussian : kEnglish;
    for (Theme theme : {Theme::White, Theme::Black}) {
      const std::string suffix =
          std::string(theme == Theme::White ? "_white" : "_black") + (russian ? "_russian" : "");
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(std::string(size.name) + suffix);
        Screen screen;
        SetLookTheme(screen.backdrop, theme);
        screen.mail->ShowEmptyMessage(true);
        // Rendering lays the screen out, so it has to come before any geometry is read.
        Render(screen.backdrop, size);
        EXPECT_TRUE(screen.mail->EmptyMessageShown());
        EXPECT_TRUE(screen.mail->rect().contains(screen.mail->EmptyMessageWidget().geometry()));
        // The heading has the height it asks for and a gap before the subtitle.
        const auto* title = screen.mail->findChild<TextLabel*>("EmptyTitle");
        const auto* text = screen.mail->findChild<TextLabel*>("EmptyText");
        ASSERT_TRUE(title != nullptr && text != nullptr);
        EXPECT_GE(title->height(), title->sizeHint().height());
        // The height is checked against what the wrapped text needs at its actual width, so a
        // translation that takes more lines must not be cut off.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        // bottom() is the last row inside the heading, and one more is the first free row. A
        // heading at 10 with height 20 ends at row 29, so the subtitle must start at 31 or later.
        EXPECT_GT(text->geometry().top(), title->geometry().bottom() + 1);
        // The back button: a full touch target at the top left, and it leaves.
        const QRect back = screen.mail->BackButton().geometry();
        EXPECT_TRUE(screen.mail->BackButton().isVisible());
        EXPECT_LT(back.right(), screen.mail->width() / 4);
        EXPECT_LT(back.bottom(), screen.mail->height() / 4);
        // Both the cast and the layout may lose a fraction, so one pixel less is accepted: a
        // target of 62.7 passes from 61 up.
        EXPECT_GE(back.height(), static_cast<int>(kTouchMin * UnitOf(screen.mail)) - 1);
        screen.mail->BackButton().click();
        EXPECT_EQ(screen.backs, 1);
        Shoot(screen, size, "mail_empty" + suffix);

        // The notice is taken away before the cards are added, so the list is checked on its own.
        screen.mail->ShowEmptyMessage(false);
        EXPECT_FALSE(screen.mail->EmptyMessageShown());
        MessageItemWidget* cards[3];
        for (int i = 0; i < 3; ++i) {
          // The addresses are kept while more messages are added, so a card must stay in place
          // once it is created.
          cards[i] = &screen.mail->AddMessage();
          cards[i]->SetData("12.0" + std::to_string(i + 3) + ".2025");
          cards[i]->SetLabel(sample.titles[i]);
          cards[i]->SetDescription(sample.text);
        }
        Render(screen.backdrop, size);
        for (MessageItemWidget* card : cards) {
          EXPECT_FALSE(card->DescriptionVisible());
          // The same 230 is expected at every screen size, so this height is in the canvas's own
          // units and not in pixels.
          EXPECT_DOUBLE_EQ(card->CanvasHeight(), 230);
        }
        // Cards stack without overlapping, each arrow a full touch target inside its card.
        EXPECT_LE(cards[0]->geometry().bottom(), cards[1]->geometry().top());
        EXPECT_TRUE(cards[0]->rect().contains(cards[0]->ArrowButton().geometry()));
        EXPECT_GE(cards[0]->ArrowButton().width(), static_cast<int>(48 * size.ratio / size.ratio));
        Shoot(screen, size, "mail_collapsed" + suffix);

        cards[0]->ArrowButton().click();
        // The opening is animated, so the clock must run for a quarter of a second before the end
        // state can be checked, and the rendering then lays out the new heights.
        screen.clock.Advance(engine::Seconds(0.25));
        Render(screen.backdrop, size);
        EXPECT_TRUE(cards[0]->Expanded());
        // The text must add more than 120, so the opened card is over 350 units high. A vertical
        // scale of -1 is the arrow mirrored to point the other way.
        EXPECT_GT(cards[0]->CanvasHeight(), 230 + 120);
        EXPECT_DOUBLE_EQ(cards[0]->ArrowButton().ScaleY(), -1);
        EXPECT_TRUE(cards[0]->DescriptionVisible());
        // The next card must have been pushed down by the opened one, not covered by it.
        EXPECT_LE(cards[0]->geometry().bottom(), cards[1]->geometry().top());
        Shoot(screen, size, "mail_expanded" + suffix);

        cards[0]->ArrowButton().click();
        screen.clock.Advance(engine::Seconds(0.25));
        Render(screen.backdrop, size);
        EXPECT_FALSE(cards[0]->Expanded());
        // Closing has to return to exactly the starting height, with nothing left over from the
        // animation.
        EXPECT_DOUBLE_EQ(cards[0]->CanvasHeight(), 230);
        EXPECT_FALSE(cards[0]->DescriptionVisible());
      }
    }
  }
  // The language is shared by the whole process, so English is restored for the tests that run
  // afterwards.
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
}

}  // namespace
}  // namespace kit::ui
