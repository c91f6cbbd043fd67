/*
 * Shows the game's rules as a card of sliding pages over a dimmed screen. Pages sit side by side
 * on one strip inside a clipping viewport, and a fractional page offset, driven by a tween, moves
 * that strip. The arrows, the close button and the dimmed area change nothing themselves: they
 * call the delegate, which is expected to answer through calls such as ShowPage, SetDotCount and
 * SetArrows. Layout sizes the card and ends in PlaceStrip, which also runs on each step of a
 * slide. Pages have to be added before ShowPage can select them.
 */
#include "table/ui/rules_popup_widget.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/text_label.h"

namespace game::ui {

using kit::ui::UnitOf;

namespace {

// The dimmed screen behind the card; a tap on it closes the popup.
class DimBackground final : public QPushButton {
 public:
  explicit DimBackground(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    // Keeps keyboard focus off this full-screen button, so a tap on the dimmed area does not move
    // focus out of the card.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName("Close the rules");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 150));
  }
};

}  // namespace

// One page: the preview (a loader while its picture is not there: previews are remote assets
// this client does not fetch yet), the title and the description.
class RulePageWidget final : public QWidget {
 public:
  RulePageWidget(const views::RulePageData& data, QWidget* parent) : QWidget(parent) {
    preview_ = new kit::ui::Panel(this);
    preview_->setAccessibleName(QString::fromStdString(data.preview_address));
    spinner_ = new kit::ui::Spinner(preview_);
    spinner_->SetColour(kit::ui::PaletteOf(this).text_muted);
    // The timer is a child of the page and starts with it, so it stops when the page is deleted.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
      // Each tick turns the spinner 30 degrees back, so a full turn takes 12 ticks of 80 ms, or
      // 960 ms. The fmod keeps the angle between -360 and 0 however long the page lives.
      angle_ = std::fmod(angle_ - 30.0, 360.0);
      spinner_->SetAngle(angle_);
    });
    timer->start(80);
    title_ =
        new kit::ui::TextLabel(QString::fromStdString(data.title), kit::ui::TextStyle::Title, this);
    title_->SetAlignment(Qt::AlignCenter);
    description_ = new kit::ui::TextLabel(QString::fromStdString(data.description),
                                          kit::ui::TextStyle::Body, this);
    description_->SetRole(kit::ui::TextRole::Muted);
    description_->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    description_->SetWordWrap(true);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const double u = UnitOf(this);
    const int w = width();
    const int preview_h = static_cast<int>(height() * 0.52);
    // The preview is 16:9 until the page is too narrow. A page 500 high gives a preview 260 high
    // and 462 wide; if the page is only 400 wide, the width is cut to 400 and the height stays
    // 260.
    const int preview_w = std::min(w, static_cast<int>(preview_h * 16.0 / 9.0));
    preview_->setGeometry((w - preview_w) / 2, 0, preview_w, preview_h);
    const int spin = static_cast<int>(56 * u);
    // These coordinates are relative to the preview panel, the spinner's parent, not to the page.
    spinner_->setGeometry((preview_w - spin) / 2, (preview_h - spin) / 2, spin, spin);
    const int gap = static_cast<int>(kit::ui::kSpaceL * u);
    const int title_h = static_cast<int>(44 * u);
    title_->setGeometry(0, preview_h + gap, w, title_h);
    const int text_y = preview_h + gap + title_h + static_cast<int>(kit::ui::kSpaceS * u);
    // On a very low page the text may start below the bottom edge; the clamp then gives a height
    // of zero instead of a negative one.
    description_->setGeometry(0, text_y, w, std::max(0, height() - text_y));
  }

 private:
  kit::ui::Panel* preview_;
  kit::ui::Spinner* spinner_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* description_;
  double angle_ = 0;
};

// The dots under the pages: a muted dot per page (holders are kept, only hidden, when the
// count drops) and the accent dot over the page shown.
class RuleDots final : public QWidget {
 public:
  explicit RuleDots(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetCount(int count) {
    count_ = std::max(0, count);
    holders_ = std::max(holders_, count_);
    update();
  }
  int Count() const { return count_; }
  // The position is fractional, counted in dots from zero: 1.5 puts the accent dot midway between
  // the second and the third. It is not clamped to the count.
  void SetActive(double position) {
    active_ = position;
    update();
  }
  double Active() const { return active_; }
  QSize sizeHint() const override {
    const double u = UnitOf(this);
    return {static_cast<int>(std::max(1, count_) * Step() * u), static_cast<int>(20 * u)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (count_ == 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
    const double u = UnitOf(this);
    const double step = Step() * u;
    // Centres the row on the dots' centres. With a width of 200, three dots and a step of 28, left
    // is (200 - 56) / 2 = 72, so the dots stand at 72, 100 and 128.
    const double left = (width() - (count_ - 1) * step) / 2;
    const double cy = height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken.darker(115));
    for (int i = 0; i < count_; ++i) p.drawEllipse(QPointF(left + i * step, cy), 6 * u, 6 * u);
    p.setBrush(palette.accent);
    p.drawEllipse(QPointF(left + active_ * step, cy), 8 * u, 8 * u);
  }

 private:
  static double Step() { return 28; }
  int count_ = 0;
  int holders_ = 0;
  double active_ = 0;
};

RulesPopupWidget::RulesPopupWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QWidget(parent), tweens_(tweens), timing_(timing) {
  setObjectName("RulesPopup");
  // Created before the card because sibling widgets stack in creation order: the card has to lie
  // above the dimmed button.
  background_ = new DimBackground(this);
  connect(background_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClose();
  });
  card_ = new kit::ui::Card(this);
  viewport_ = new QWidget(card_);  // clips the strip to one page
  strip_ = new QWidget(viewport_);
  dots_ = new RuleDots(card_);
  left_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u25C0"), card_);
  left_->setAccessibleName("Previous page");
  right_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u25B6"), card_);
  right_->setAccessibleName("Next page");
  connect(left_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnPreviousPage();
  });
  connect(right_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnNextPage();
  });
  close_ = new kit::ui::CloseButton(card_);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClose();
  });
  // Both arrows stay hidden until SetArrows says which directions are open.
  left_->hide();
  right_->hide();
  resize(1280, 720);
}

RulesPopupWidget::~RulesPopupWidget() {
  // The running tweens hold this widget and the dots in their callbacks, so they must end before
  // either is destroyed. The dots are a descendant and still exist while this body runs.
  tweens_.Kill(engine::TweenId::ForObject(this));
  tweens_.Kill(engine::TweenId::ForObject(dots_));
}

QPushButton* RulesPopupWidget::LeftArrow() const {
  return left_;
}
QPushButton* RulesPopupWidget::RightArrow() const {
  return right_;
}
QPushButton* RulesPopupWidget::CloseButton() const {
  return close_;
}
int RulesPopupWidget::VisibleDots() const {
  return dots_->Count();
}

void RulesPopupWidget::AddPage(const views::RulePageData& page) {
  auto* view = new RulePageWidget(page, strip_);
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  view->show();
  pages_.push_back(view);
  Layout();
}

void RulesPopupWidget::ClearPages() {
  // Must come before the offset is reset, or a slide still running would write its own value into
  // it on the next step.
  tweens_.Kill(engine::TweenId::ForObject(this));
  // Hidden at once: the deletion waits for the event loop, and a reopened popup must not show
  // the old pages under the new ones meanwhile.
  for (RulePageWidget* page : pages_) {
    page->hide();
    page->deleteLater();
  }
  pages_.clear();
  shown_ = 0;
  offset_ = 0;
  Layout();
}

// Moves to a page by index, at once or by a slide; an index outside the pages is ignored. Running
// slides are killed first in both cases, so an old tween cannot pull the strip away from the new
// target.
void RulesPopupWidget::ShowPage(int index, bool animated) {
  if (index < 0 || index >= PageCount()) return;
  shown_ = index;
  tweens_.Kill(engine::TweenId::ForObject(this));
  tweens_.Kill(engine::TweenId::ForObject(dots_));
  if (!animated) {
    offset_ = index;
    dots_->SetActive(index);
    PlaceStrip();
    return;
  }
  // Starts from where the strip is now, not from the last page chosen. If a slide from 0 to 1 is
  // halfway when page 2 is asked for, the new one runs from 0.5 to 2 without a jump.
  const double from = offset_;
  const double to = index;
  tweens_
      .To([] { return 0.0; },
          [this, from, to](double t) {
            offset_ = from + (to - from) * t;
            PlaceStrip();
          },
          1.0, engine::Seconds(std::max(timing_.page_slide, 0.0001f)))
      .SetEase(engine::Ease::InOutCubic)
      .SetId(engine::TweenId::ForObject(this));
  // The dot moves on its own tween, with its own id and duration, so it may arrive earlier or
  // later than the strip.
  const double dot_from = dots_->Active();
  tweens_
      .To([] { return 0.0; },
          [this, dot_from, to](double t) { dots_->SetActive(dot_from + (to - dot_from) * t); }, 1.0,
          engine::Seconds(std::max(timing_.dot_move, 0.0001f)))
      .SetEase(engine::Ease::InOutCubic)
      .SetId(engine::TweenId::ForObject(dots_));
}

void RulesPopupWidget::SetDotCount(int count) {
  dots_->SetCount(count);
  dots_->setVisible(count > 0);
}

void RulesPopupWidget::SetArrows(bool left_visible, bool right_visible) {
  left_->setVisible(left_visible);
  right_->setVisible(right_visible);
}

void RulesPopupWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Places everything from the current size and unit. It also runs when pages are added or cleared,
// since the strip's width depends on their number.
void RulesPopupWidget::Layout() {
  const double u = UnitOf(this);
  background_->setGeometry(rect());
  const int card_w =
      std::min(width() - static_cast<int>(2 * kit::ui::kSpaceXl * u), static_cast<int>(860 * u));
  const int card_h =
      std::min(height() - static_cast<int>(2 * kit::ui::kSpaceXl * u), static_cast<int>(600 * u));
  card_->setGeometry((width() - card_w) / 2, (height() - card_h) / 2, card_w, card_h);
  const QRect face = card_->contentsRect().marginsRemoved(card_->ContentMargins());
  const int close = close_->sizeHint().width();
  // A quarter of the button hangs over the right edge of the card's face and a quarter over its
  // top: for a size of 48, that is 12 pixels each way.
  close_->setGeometry(static_cast<int>(card_->Face().right()) - close * 3 / 4,
                      static_cast<int>(card_->Face().top()) - close / 4, close, close);
  const int arrow = static_cast<int>(kit::ui::kTouchMin * u);
  // QRect::bottom() is the last pixel inside, one less than top plus height, hence the +1. A face
  // from 0 with height 600 has bottom 599, so an arrow of 60 starts at 540 and ends flush.
  const int bottom = face.bottom() - arrow + 1;
  left_->setGeometry(face.left(), bottom, arrow, arrow);
  right_->setGeometry(face.right() - arrow + 1, bottom, arrow, arrow);
  dots_->setGeometry(face.left() + arrow, bottom, face.width() - 2 * arrow, arrow);
  const int top = face.top() + static_cast<int>(kit::ui::kSpaceL * u);
  viewport_->setGeometry(face.left(), top, face.width(),
                         bottom - top - static_cast<int>(kit::ui::kSpaceM * u));
  close_->raise();
  // Has to follow the viewport's new geometry, from which the page size is read.
  PlaceStrip();
}

void RulesPopupWidget::PlaceStrip() {
  const int page_w = viewport_->width();
  const int page_h = viewport_->height();
  // Moves the strip left by the offset in page widths. With pages 700 wide, an offset of 1.5 gives
  // x = -1050, so the viewport shows the right half of page 1 and the left half of page 2,
  // counting from zero.
  strip_->setGeometry(static_cast<int>(std::lround(-offset_ * page_w)), 0,
                      std::max(1, page_w * PageCount()), page_h);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setGeometry(static_cast<int>(i) * page_w, 0, page_w, page_h);
  }
}

}  // namespace game::ui
