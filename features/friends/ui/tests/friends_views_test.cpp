// The friends screen and its popups as the presenters fill them, at the four screen sizes in
// both themes and in Russian: empty, with requests, with friends of every status and a long
// name; the edit and invite popups; and the presses of a reused row reaching its new person.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "friends/ui/friends_widgets.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace friends::ui {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;
using views::FriendItemType;
using views::FriendRowStatus;

// Looks the term up in the language set at the time of the call, so the tests choose the language
// before they fill a widget.
std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// Filled by position: the order has to match the fields of FriendRowTexts, or the labels land on
// the wrong buttons without a compile error.
views::FriendRowTexts RowTexts() {
  return {T("friends/accept"),    T("friends/decline"), T("friends/remove"), T("friends/invite"),
          T("friends/challenge"), T("friends/online"),  T("friends/busy")};
}

// Writes each press down with the id it came with, in order, so one comparison checks the button,
// the person and the sequence. The tests declare it before the widget, so it outlives the rows
// that point to it.
struct Presses final : views::IFriendRowDelegate {
  std::vector<std::string> log;
  void OnAccept(int id) override { log.push_back("accept " + std::to_string(id)); }
  void OnDecline(int id) override { log.push_back("decline " + std::to_string(id)); }
  void OnRemove(int id) override { log.push_back("remove " + std::to_string(id)); }
  void OnInvite(int id) override { log.push_back("invite " + std::to_string(id)); }
  void OnChallenge(int id) override { log.push_back("challenge " + std::to_string(id)); }
};

struct Person {
  int id;
  std::string name;
  int level;
  FriendRowStatus status;
};

std::string Level(int level) {
  std::string text = T("friends/level");
  // The translation must contain {0}: without it find returns npos and replace throws. Level 57
  // puts "57" in place of those three characters.
  text.replace(text.find("{0}"), 3, std::to_string(level));
  return text;
}

// Fills a column as a presenter would. The texts go in first so that each row is made with them,
// and each setter is called for each person because a row may come back from the spare list.
void AddPeople(views::IFriendRowsView& column, Presses& presses, const std::vector<Person>& people,
               FriendItemType type) {
  column.SetRowTexts(RowTexts());
  for (const Person& p : people) {
    views::IFriendRowView& row = column.AddRow(p.id, presses);
    row.SetName(p.name);
    row.SetLevel(Level(p.level));
    row.SetItemType(type);
    row.SetAvatar("");
    row.SetStatus(p.status);
  }
}

// Covers the three statuses, with the overlong name in front.
const std::vector<Person> kFriends = {
    {1, "Konstantin Aleksandrovich Vorontsov-Dashkov the Third", 57, FriendRowStatus::Online},
    {2, "Mira", 12, FriendRowStatus::Busy},
    {3, "Oliver Grant", 3, FriendRowStatus::Offline},
    {4, "Sasha", 21, FriendRowStatus::Online},
};
// Russian names, one too long for any row.
const std::vector<Person> kRussianFriends = {
    {1, "Константин Александрович Воронцов-Дашков Третий", 57, FriendRowStatus::Online},
    {2, "Мира", 12, FriendRowStatus::Busy},
    {3, "Оливер Грант", 3, FriendRowStatus::Offline},
};
// Short names on purpose: a later test expects them to stay whole beside two buttons, and another
// expects the ids 7 and 8 in this order.
const std::vector<Person> kRequests = {
    {7, "Lena Petrova", 8, FriendRowStatus::Online},
    {8, "Tom", 40, FriendRowStatus::Offline},
};

// Either shows both notices and adds no rows, or hides them and fills both columns; the two states
// don't mix.
void FillScreen(FriendsWidget& screen, Presses& presses, bool empty,
                const std::vector<Person>& friends = kFriends) {
  screen.SetTexts({T("friends/title"), T("friends/requests"), T("friends/friends"),
                   T("friends/no_requests"), T("friends/no_friends"), T("friends/add"),
                   T("friends/edit"), T("friends/play"), T("friends/back")});
  screen.ShowRequestsEmpty(empty);
  screen.ShowFriendsEmpty(empty);
  if (empty) return;
  AddPeople(screen.Requests(), presses, kRequests, FriendItemType::ConfirmDecline);
  AddPeople(screen.Friends(), presses, friends, FriendItemType::Challenge);
}

// Every shown button lies inside the window and is at least a touch target high.
void ExpectReachable(QWidget& root) {
  const double unit = kit::ui::UnitOf(&root);
  // The search goes through the nested cards and rows and also finds the buttons of the groups not
  // shown, which are skipped.
  for (auto* button : root.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&root)) continue;
    // A button's own geometry is relative to its parent, so it is mapped to the root before the
    // bounds are compared.
    const QRect r(button->mapTo(&root, QPoint(0, 0)), button->size());
    EXPECT_TRUE(root.rect().contains(r)) << button->text().toStdString();
    // One pixel of slack, because the widgets cut fractions of a pixel off.
    EXPECT_GE(r.height(), static_cast<int>(kit::ui::kTouchMin * unit) - 1)
        << button->text().toStdString();
  }
}

TEST(FriendsViews, TheScreenAndThePopupsAtEverySizeInBothThemes) {
  ForEachThemeAndSize(
      [](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        const std::string t = theme_name + "_";
        // A new widget for each state, so no row or notice carries over from the pass before.
        for (bool empty : {false, true}) {
          Presses presses;
          FriendsWidget screen;
          kit::ui::SetLookTheme(screen, theme);
          FillScreen(screen, presses, empty);
          // Rendering comes before the check, which reads the geometry of the finished layout.
          const QImage shot = Render(screen, size);
          EXPECT_FALSE(
              SaveScreenshot(shot, "friends", t + (empty ? "empty_" : "") + std::string(size.name))
                  .empty());
          ExpectReachable(screen);
        }
        // Both popups are the same widget; only the title and the type of the rows tell them
        // apart.
        for (bool invite : {false, true}) {
          Presses presses;
          FriendsPopupWidget popup;
          kit::ui::SetLookTheme(popup, theme);
          popup.SetTexts({T(invite ? "friends/invite_title" : "friends/edit_title"),
                          T("friends/popup_empty")});
          AddPeople(popup.Rows(), presses, kFriends,
                    invite ? FriendItemType::Invite : FriendItemType::RemoveFriend);
          const QImage shot = Render(popup, size);
          EXPECT_FALSE(SaveScreenshot(shot, invite ? "friends_invite" : "friends_edit",
                                      t + std::string(size.name))
                           .empty());
          ExpectReachable(popup);
        }
      });
}

TEST(FriendsViews, InRussian) {
  kit::ui::testing::EnsureApplication();
  // The language is shared by the whole process, so the test sets it before the first lookup and
  // puts English back at the end for the tests that follow.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  const auto& size = ScreenSizes()[1];
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string t = theme == kit::ui::Theme::White ? "white" : "black";
    Presses presses;
    FriendsWidget screen;
    kit::ui::SetLookTheme(screen, theme);
    FillScreen(screen, presses, false, kRussianFriends);
    EXPECT_FALSE(SaveScreenshot(Render(screen, size), "friends", "russian_" + t).empty());
    // Pins the real translation, so a fallback to the English text or to the bare term would not
    // pass unnoticed.
    EXPECT_EQ(screen.PlayButton().text().toStdString(), "Играть с друзьями");
    FriendsPopupWidget popup;
    kit::ui::SetLookTheme(popup, theme);
    popup.SetTexts({T("friends/edit_title"), T("friends/popup_empty")});
    AddPeople(popup.Rows(), presses, kRussianFriends, FriendItemType::RemoveFriend);
    EXPECT_FALSE(SaveScreenshot(Render(popup, size), "friends_edit", "russian_" + t).empty());
  }
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
}

// In Russian at every size, on the screen and in both popups: a name too long for its row ends
// in an ellipsis inside the row, a short one stays whole, and every button's label is drawn
// whole, the screen's own at their full size.
TEST(FriendsViews, ALongRussianNameEndsInAnEllipsisAndButtonLabelsStayWhole) {
  kit::ui::testing::EnsureApplication();
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  // Checks one rendered column against kRussianFriends, row by row. The ASSERT inside leaves only
  // this lambda, so the remaining columns and sizes are still checked after a failure.
  const auto check = [](const FriendColumnWidget& column, const std::string& where) {
    ASSERT_EQ(column.Rows().size(), kRussianFriends.size()) << where;
    for (std::size_t i = 0; i < column.Rows().size(); ++i) {
      const FriendRowWidget& row = *column.Rows()[i];
      const kit::ui::TextLabel& name = row.NameLabel();
      const QString shown = name.ShownText();
      // Measures with the same style and unit as the row's name label; another font would make the
      // comparison of widths meaningless.
      const QFontMetricsF metrics(
          kit::ui::LookFont(kit::ui::TextStyle::Label, kit::ui::UnitOf(&name)));
      EXPECT_LE(metrics.horizontalAdvance(shown), name.width()) << where;
      EXPECT_LE(name.geometry().right(), row.width()) << where;
      // Relies on the list's order: the first name is the one too long for a row, the others are
      // short.
      if (i == 0) {
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << where << ": " << shown.toStdString();
        // Without its last character, the ellipsis, the shown text must be the beginning of the
        // real name: "Конст…" passes because the name starts with "Конст".
        EXPECT_TRUE(row.Name().startsWith(shown.chopped(1))) << where;
        // At least four letters besides the ellipsis, so a label squeezed to almost nothing does
        // not count as a pass.
        EXPECT_GT(shown.size(), 4) << where << ": hardly a name left";
      } else {
        EXPECT_EQ(shown, row.Name()) << where;
      }
      for (auto* button : row.findChildren<kit::ui::GameButton*>()) {
        if (!button->isVisibleTo(&row)) continue;
        // ShownLabel is what is drawn and text what was set; a shortened label makes them differ.
        EXPECT_EQ(button->ShownLabel(), button->text()) << where;
      }
    }
  };
  for (const auto& size : ScreenSizes()) {
    const std::string where = std::string(size.name);
    Presses presses;
    FriendsWidget screen;
    FillScreen(screen, presses, false, kRussianFriends);
    Render(screen, size);
    check(screen.FriendsColumn(), "screen " + where);
    // The screen's own buttons are as wide as their labels ask, so none shrinks.
    for (const kit::ui::GameButton* button :
         {&screen.EditButton(), &screen.AddButton(), &screen.BackButton(), &screen.PlayButton()}) {
      // The layout caps the width of add and play to fit the area; this proves that the cap does
      // not cut into a label at the sizes tested.
      EXPECT_GE(button->width(), button->sizeHint().width())
          << where << ": " << button->text().toStdString();
    }
    for (bool invite : {false, true}) {
      FriendsPopupWidget popup;
      popup.SetTexts(
          {T(invite ? "friends/invite_title" : "friends/edit_title"), T("friends/popup_empty")});
      // The remove and invite buttons have labels of other lengths than challenge, so the name is
      // left a different width in each popup.
      AddPeople(popup.Rows(), presses, kRussianFriends,
                invite ? FriendItemType::Invite : FriendItemType::RemoveFriend);
      Render(popup, size);
      check(popup.Column(), (invite ? "invite " : "edit ") + where);
    }
  }
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
}

// In both languages at every size: a request's name stays whole beside its accept and decline,
// which are each at least a touch target wide and high and overlap neither each other nor the
// name.
TEST(FriendsViews, ARequestsNameStaysWholeBesideButtonsATouchTargetSquare) {
  kit::ui::testing::EnsureApplication();
  for (const auto language :
       {core::LocalizationManager::kEnglish, core::LocalizationManager::kRussian}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(language));
    for (const auto& size : ScreenSizes()) {
      const std::string where = std::string(language) + " " + std::string(size.name);
      Presses presses;
      FriendsWidget screen;
      FillScreen(screen, presses, false);
      Render(screen, size);
      // One pixel under the touch target, to allow for the fraction cut off when units become
      // pixels.
      const int touch = static_cast<int>(kit::ui::kTouchMin * kit::ui::UnitOf(&screen)) - 1;
      ASSERT_EQ(screen.RequestsColumn().Rows().size(), kRequests.size()) << where;
      for (const FriendRowWidget* row : screen.RequestsColumn().Rows()) {
        // A shortened name would differ from the full one, so this also guards the switch from
        // labels to icons, which is what frees the room for it.
        EXPECT_EQ(row->NameLabel().ShownText(), row->Name()) << where;
        const QRect name = row->NameLabel().geometry();
        const QRect accept = row->AcceptButton().geometry();
        const QRect decline = row->DeclineButton().geometry();
        // Width matters as much as height here: in the icon form the buttons are square and have
        // no label to keep them wide.
        for (const QRect& button : {accept, decline}) {
          EXPECT_GE(button.width(), touch) << where;
          EXPECT_GE(button.height(), touch) << where;
          EXPECT_TRUE(row->rect().contains(button)) << where;
          EXPECT_FALSE(button.intersects(name)) << where;
        }
        EXPECT_FALSE(accept.intersects(decline)) << where;
        // Labelled or not, each button tells what it does.
        EXPECT_EQ(row->AcceptButton().accessibleName().toStdString(), T("friends/accept"));
        for (const kit::ui::GameButton* button : {&row->AcceptButton(), &row->DeclineButton()}) {
          // Holds in both forms: with labels the whole word is drawn, with icons both sides are
          // empty.
          EXPECT_EQ(button->ShownLabel(), button->text()) << where;
        }
      }
    }
  }
  core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish);
}

TEST(FriendsViews, ARowShowsOneGroupAndAReusedRowReportsItsNewPerson) {
  kit::ui::testing::EnsureApplication();
  Presses presses;
  FriendsWidget screen;
  FillScreen(screen, presses, false);
  Render(screen, ScreenSizes()[3]);
  // The pointer stays good after the removal below, as the column hides and keeps the row instead
  // of deleting it.
  FriendRowWidget* request = screen.RequestsColumn().Rows()[0];
  EXPECT_TRUE(request->AcceptButton().isVisibleTo(request));
  EXPECT_TRUE(request->DeclineButton().isVisibleTo(request));
  EXPECT_FALSE(request->ChallengeButton().isVisibleTo(request));
  EXPECT_FALSE(request->RemoveButton().isVisibleTo(request));
  // Real mouse clicks, so these also prove that the laid-out buttons receive the press themselves.
  QTest::mouseClick(&request->AcceptButton(), Qt::LeftButton);
  QTest::mouseClick(&request->DeclineButton(), Qt::LeftButton);

  // Removed, the row says nothing; added again for somebody else, it reports that person.
  screen.Requests().RemoveRow(*request);
  // click() fires even on a button in a hidden row. The row has no delegate now, so no second
  // "accept 7" may show up in the log.
  request->AcceptButton().click();
  // The column has just one spare row, the one removed above, so it must be the one that comes
  // back.
  views::IFriendRowView& again = screen.Requests().AddRow(42, presses);
  EXPECT_EQ(static_cast<views::IFriendRowView*>(request), &again) << "the row is reused";
  // The row still has the request's buttons from its last use; setting the type is what swaps them
  // for invite.
  again.SetItemType(FriendItemType::Invite);
  EXPECT_FALSE(request->AcceptButton().isVisibleTo(request));
  request->InviteButton().click();
  // Three entries for four presses: the one on the removed row is missing, and the last carries 42
  // instead of 7.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"accept 7", "decline 7", "invite 42"}));
}

}  // namespace
}  // namespace friends::ui
