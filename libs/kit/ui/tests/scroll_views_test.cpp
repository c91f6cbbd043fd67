// A recycled list of two hundred rows in a card, mid-scroll, in both themes at the four screen
// sizes: only the rows the height can show exist, each shows the item of its place, a one-row
// scroll refills one row, and a drag scrolls the list.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <set>
#include <string>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/scroll/recycled_list_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"

namespace kit::ui {
namespace {

using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// A row that draws "Round N" and a score on a sunken strip, every tenth one marked.
class DemoRow final : public QWidget {
 public:
  using QWidget::QWidget;
  void Show(int index) {
    index_ = index;
    update();
  }
  int Index() const { return index_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double u = UnitOf(this);
    const Palette& palette = PaletteOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(QRectF(rect()), kRadiusS * u, kRadiusS * u);
    if (index_ % 10 == 9) {
      // Every tenth round is marked by a gold bar at its leading edge.
      p.setBrush(palette.accent);
      p.drawRoundedRect(QRectF(0, 0, 8 * u, height()), 4 * u, 4 * u);
    }
    p.setPen(palette.text);
    p.setFont(LookFont(TextStyle::Body, u));
    const QRectF text = QRectF(rect()).adjusted(kSpaceL * u, 0, -kSpaceL * u, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Round %1").arg(index_ + 1));
    p.setFont(LookFont(TextStyle::Label, u));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, QString::number((index_ * 37) % 101));
  }

 private:
  int index_ = -1;
};

struct Screen {
  Screen() {
    auto* outer = new QVBoxLayout(&backdrop);
    outer->setContentsMargins(200, 60, 200, 60);
    auto* card = new Card(&backdrop);
    outer->addWidget(card);
    auto* inner = new QVBoxLayout(card);
    list = new RecycledListWidget(
        {56, 8, 0, 0}, [](QWidget* parent) { return new DemoRow(parent); }, card);
    list->SetFillRow([this](QWidget* row, int index) {
      static_cast<DemoRow*>(row)->Show(index);
      ++fills;
    });
    inner->addWidget(list);
  }
  Backdrop backdrop;
  RecycledListWidget* list;
  int fills = 0;
};

// Every row on screen shows an item of the window, no two the same, and together they fill the
// list's height.
void ExpectRowsMatchTheirPlaces(const RecycledListWidget& list) {
  const auto window = list.Layout().LoadedItemsRange();
  std::set<int> shown;
  int visible = 0;
  for (int i = 0; i < list.RowCount(); ++i) {
    const auto* row = static_cast<const DemoRow*>(list.Row(i));
    if (!row->isVisible()) continue;
    ++visible;
    EXPECT_GE(row->Index(), window.start);
    EXPECT_LT(row->Index(), window.End());
    EXPECT_EQ(list.RowFor(row->Index()), row);
    shown.insert(row->Index());
  }
  EXPECT_EQ(static_cast<int>(shown.size()), visible);
  EXPECT_GE(visible, static_cast<int>(list.height() / UnitOf(&list) / 64));
}

TEST(ScrollViewsTest, ARecycledListMidScrollInBothThemesAtEverySize) {
  testing::EnsureApplication();
  for (Theme theme : {Theme::White, Theme::Black}) {
    const std::string suffix = theme == Theme::White ? "_white" : "_black";
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(std::string(size.name) + suffix);
      Screen screen;
      SetLookTheme(screen.backdrop, theme);
      screen.list->SetItemCount(200);
      Render(screen.backdrop, size);
      // Part way through row 40: the rows above and below are cut by the card's edge.
      screen.list->SetScrollOffset(40 * 64 + 23);
      EXPECT_EQ(screen.list->Layout().LoadedItemsRange().start, 40);
      // However long the list, only the rows its height can show exist (one more for the row
      // cut at each edge, and one kept from a first layout pass at another size).
      const double rows_in_view = screen.list->height() / UnitOf(screen.list) / 64;
      EXPECT_LE(screen.list->RowCount(), static_cast<int>(std::ceil(rows_in_view)) + 2);
      ExpectRowsMatchTheirPlaces(*screen.list);
      // One row further refills one row.
      const int before = screen.fills;
      screen.list->SetScrollOffset(41 * 64 + 23);
      EXPECT_EQ(screen.fills - before, 1);
      screen.list->SetScrollOffset(40 * 64 + 23);
      EXPECT_FALSE(
          SaveScreenshot(Render(screen.backdrop, size), "recycled_list" + suffix, size.name)
              .empty());
    }
  }
}

TEST(ScrollViewsTest, DragAndWheelScrollWithinTheContent) {
  testing::EnsureApplication();
  Screen screen;
  screen.list->SetItemCount(30);
  Render(screen.backdrop, ScreenSizes()[3].window);
  RecycledListWidget& list = *screen.list;
  const double u = UnitOf(&list);
  const QPointF start(list.width() / 2.0, list.height() - 10.0);
  QMouseEvent press(QEvent::MouseButtonPress, start, list.mapToGlobal(start), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&list, &press);
  const QPointF to = start - QPointF(0, 200 * u);
  QMouseEvent move(QEvent::MouseMove, to, list.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&list, &move);
  EXPECT_NEAR(list.ScrollOffset(), 200, 1);
  // A wheel notch towards the user scrolls on by 48 units.
  QWheelEvent wheel(to, list.mapToGlobal(to), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&list, &wheel);
  EXPECT_NEAR(list.ScrollOffset(), 248, 1);
  list.SetScrollOffset(1e6);
  EXPECT_DOUBLE_EQ(list.ScrollOffset(), list.MaxScrollOffset());
  EXPECT_EQ(list.Layout().LoadedItemsRange().End(), 30);
  // A shorter list pulls the view back inside it.
  list.SetItemCount(3);
  EXPECT_DOUBLE_EQ(list.ScrollOffset(), 0);
  int shown = 0;
  for (int i = 0; i < list.RowCount(); ++i) shown += list.Row(i)->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 3);
}

}  // namespace
}  // namespace kit::ui
