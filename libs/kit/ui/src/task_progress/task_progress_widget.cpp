/*
 * Shows a mission's progress on a card near the top of its area: icon, header, bar, counter and an
 * optional tick. Progress values go into count_up_, which answers through two callbacks, one
 * setting the bar's fraction and one the counter's text, so both a direct set and an animation
 * reach the screen by the same route. Relayout places the children by hand from the widget's size
 * and the tick's visibility. The close button reports to delegate_ when there is one.
 */
#include "kit/ui/task_progress/task_progress_widget.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"

namespace kit::ui {
namespace {

constexpr double kCardWidth = 720;  // units
constexpr double kIconSize = 84;
constexpr double kBarHeight = 22;

// A green disc with a white tick: the mission is done.
class Checkmark final : public QWidget {
 public:
  explicit Checkmark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Palette& palette = PaletteOf(this);
    // One pixel is taken off each side so the antialiased edge of the disc isn't cut by the
    // widget's border.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.green.face);
    p.drawEllipse(r);
    // The stroke scales with the disc: at a width of 34 the pen is about 4.4 wide.
    QPen tick(palette.green.text, r.width() * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    QPainterPath path;
    // Three points given as shares of the disc make the tick: start at the left, dip to the lowest
    // point at 69% of the height, then rise to the right.
    path.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.69);
    path.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.35);
    p.drawPath(path);
  }
};

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Values outside 0 to 1 are pulled to the nearest end, which paintEvent relies on when it shifts
// the fill.
void ProgressBar::SetFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  update();
}

QSize ProgressBar::sizeHint() const {
  const double unit = UnitOf(this);
  return QSize(static_cast<int>(320 * unit), static_cast<int>(kBarHeight * unit));
}

void ProgressBar::paintEvent(QPaintEvent*) {
  const Palette& palette = PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect());
  const double radius = track.height() / 2.0;
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface_sunken);
  p.drawRoundedRect(track, radius, radius);
  // An empty bar is just the track; without this return the highlight's geometry would still be
  // worked out for a fill lying wholly outside.
  if (fraction_ <= 0.0) return;
  // The fill slides in from the left, clipped to the track, so a small value keeps round ends.
  QPainterPath clip;
  clip.addRoundedRect(track, radius, radius);
  p.setClipPath(clip);
  // The fill keeps the track's full width and is shifted left by the missing share. With a track
  // 200 wide and a fraction of 0.25 it runs from -150 to 50, and the clip leaves the part from 0
  // to 50.
  const QRectF fill(track.left() - track.width() * (1.0 - fraction_), track.top(), track.width(),
                    track.height());
  p.setBrush(palette.fill);
  p.drawRoundedRect(fill, radius, radius);
  p.setBrush(Shade(palette.fill, 0.25));
  // A thin highlight near the top of the fill, inset by 0.6 of the radius at both ends. It moves
  // with the fill and is cut by the same clip; the max keeps its width from going negative on a
  // very short bar.
  p.drawRoundedRect(QRectF(fill.left() + radius * 0.6, fill.top() + track.height() * 0.18,
                           std::max(0.0, fill.width() - radius * 1.2), track.height() * 0.22),
                    radius * 0.2, radius * 0.2);
}

// Turns a mission's icon name into a resource path, with the trophy as fallback. "coin" becomes
// ":/kit/icons/coin.svg" if that resource exists. An empty name, or one holding a slash,
// backslash, dot or colon, is never looked up, so a full web address or a relative path also gives
// the trophy.
QString MissionIconPath(const std::string& address) {
  const QString path = QStringLiteral(":/kit/icons/%1.svg").arg(QString::fromStdString(address));
  const bool plain = !address.empty() && address.find_first_of("/\\.:") == std::string::npos;
  return plain && QFile::exists(path) ? path : QStringLiteral(":/kit/icons/trophy.svg");
}

TaskProgressWidget::TaskProgressWidget(engine::TweenManager& tweens,
                                       std::shared_ptr<const core::TaskProgressSettings> settings,
                                       QWidget* parent)
    : QWidget(parent) {
  card_ = new Card(this);
  card_->setObjectName("TaskProgressCard");
  icon_ = new IconView(MissionIconPath({}), kIconSize, card_);
  header_ = new TextLabel({}, TextStyle::Heading, card_);
  header_->SetWordWrap(true);
  header_->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  bar_ = new ProgressBar(card_);
  counter_ = new TextLabel({}, TextStyle::Label, card_);
  counter_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  counter_->SetRole(TextRole::Muted);
  checkmark_ = new Checkmark(card_);
  checkmark_->hide();
  close_ = new CloseButton(card_);
  close_->setObjectName("TaskProgressCloseButton");
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClosePressed();
  });
  // Built after the bar and the counter, because its callbacks write to both through this.
  count_up_ = std::make_unique<core::task_progress::ProgressCountUp>(
      tweens, std::move(settings),
      core::task_progress::ProgressCountUp::Outputs{
          [this](double fraction) { bar_->SetFraction(fraction); },
          [this](const std::string& text) { counter_->SetText(QString::fromStdString(text)); }});
}

TaskProgressWidget::~TaskProgressWidget() {
  count_up_.reset();  // its tweens end before the bar and the counter go
}

QString TaskProgressWidget::CounterText() const {
  return counter_->Text();
}

QString TaskProgressWidget::HeaderText() const {
  return header_->Text();
}

// isHidden reads the tick's own flag. isVisible would also be false while the popup itself isn't
// on screen.
bool TaskProgressWidget::CheckmarkShown() const {
  return !checkmark_->isHidden();
}

void TaskProgressWidget::SetHeader(const std::string& text) {
  header_->SetText(QString::fromStdString(text));
}

void TaskProgressWidget::SetIconUrl(const std::string& url) {
  icon_->SetPath(MissionIconPath(url));
}

void TaskProgressWidget::SetProgress(int current, int total) {
  count_up_->Set(current, total);
}

void TaskProgressWidget::AnimateProgress(int from, int to, int total) {
  count_up_->Animate(from, to, total);
}

// The bar gives up width to a visible tick, so a change of visibility needs a new layout.
void TaskProgressWidget::EnableCheckmarkObject(bool on) {
  checkmark_->setVisible(on);
  Relayout();
}

void TaskProgressWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

// Places everything from the unit and the current width. Visibility must be set before the call,
// since the bar's length depends on it.
void TaskProgressWidget::Relayout() {
  const double unit = UnitOf(this);
  const auto u = [unit](double v) { return static_cast<int>(v * unit); };
  // 720 units wide, or less when the widget can't hold that plus a margin on both sides.
  const int card_width = std::min(u(kCardWidth), width() - 2 * u(kSpaceXl));
  card_->setGeometry((width() - card_width) / 2, u(kSpaceS), card_width, u(200));
  const QMargins m = card_->ContentMargins();
  const QRect inner = card_->rect().marginsRemoved(m);
  icon_->setGeometry(inner.left(), inner.center().y() - u(kIconSize) / 2, u(kIconSize),
                     u(kIconSize));
  const int close_side = close_->sizeHint().width();
  // A quarter of the button sticks out past the face's right and top edges: with a side of 40 it
  // starts 30 left of the right edge and 10 above the top.
  close_->setGeometry(static_cast<int>(card_->Face().right()) - close_side * 3 / 4,
                      static_cast<int>(card_->Face().top()) - close_side / 4, close_side,
                      close_side);
  const int left = icon_->geometry().right() + u(kSpaceL);
  // Half the close button's side is kept free so the header and the bar's row end before it.
  const int right = inner.right() - close_side / 2;
  header_->setGeometry(left, inner.top(), right - left, u(58));
  const int counter_width = u(96);
  // A hidden tick costs nothing; a shown one takes its 36 units plus a gap from the bar, while the
  // counter keeps its width.
  const int check = checkmark_->isHidden() ? 0 : u(36) + u(kSpaceS);
  const int bar_y = inner.bottom() - u(kBarHeight) - u(4);
  bar_->setGeometry(left, bar_y, right - left - counter_width - u(kSpaceS) - check, u(kBarHeight));
  // The counter's box reaches 8 units above and below the bar, giving text taller than the bar
  // room while staying centred on it.
  counter_->setGeometry(bar_->geometry().right() + u(kSpaceS), bar_y - u(8), counter_width,
                        u(kBarHeight) + u(16));
  checkmark_->setGeometry(right - u(36), bar_y + u(kBarHeight) / 2 - u(18), u(36), u(36));
  // Only the card takes the pointer: the screen under the popup stays usable.
  setMask(QRegion(card_->geometry()));
}

}  // namespace kit::ui
