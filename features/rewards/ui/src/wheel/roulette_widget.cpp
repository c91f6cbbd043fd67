/*
 * Paints and animates a prize wheel in a popup card and passes button presses to a delegate.
 * SpinToIndex() makes a plan, then a tween feeds elapsed seconds to OnSpinFrame(), which derives
 * the angle, the pointer's lean, the lights and the sounds; the nested Wheel reads these from its
 * owner, so a change shows at its next repaint. The lights have their own looping tween, which
 * gives way to the spin for the closing flash and restarts afterwards. SetRewards() must come
 * before a spin or SetWinSector(), since both work out angles from the sector count.
 */
#include "rewards/ui/wheel/roulette_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/look/reward_icons.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"

namespace rewards::ui {
namespace {

using kit::ui::TextStyle;

// The card's largest size in look units. With a unit of 1, a 1280 by 720 window gets the full 1040
// by 640, and a 900 by 600 one gets 860 by 560, as Layout() keeps 40 units free.
constexpr double kCardW = 1040;
constexpr double kCardH = 640;
constexpr double kShowDuration = 0.3;
constexpr double kPi = 3.14159265358979323846;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The sectors' faces, alternating; the advanced wheel in purple and gold.
QColor SectorColour(views::RouletteLook look, int index, const kit::ui::Palette& palette) {
  if (look == views::RouletteLook::Advanced) {
    return index % 2 == 0 ? QColor(0x6a, 0x3d, 0xb8) : QColor(0x8e, 0x5c, 0xe0);
  }
  // Parity picks the colour, so the wheel alternates all the way round only with an even count:
  // with 7 sectors, 0 and 6 are neighbours of one colour.
  return index % 2 == 0 ? palette.green.face : kit::ui::Shade(palette.green.face, 0.25);
}

}  // namespace

QString RouletteRewardIcon(const std::string& asset) {
  return kit::ui::RewardIconPath(asset);
}

// The wheel: the rim with its lights, the spinner with the sectors and their cells, the hub,
// and the pointer at the top.
class RouletteWidget::Wheel final : public QWidget {
 public:
  explicit Wheel(RouletteWidget& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    const bool advanced = owner_.look_ == views::RouletteLook::Advanced;
    // The rim starts 0.6 of the pointer's height, 31.2 units, below the widget's top, which leaves
    // room for the pivot. The smaller of the width and the remaining height is the diameter, so
    // the wheel stays round and uncut.
    const double pointer_h = 52 * u;
    const double side = std::min<double>(width(), height() - pointer_h * 0.6);
    const QPointF centre(width() / 2.0, pointer_h * 0.6 + side / 2.0);
    const double rim = side / 2.0;
    const double face = rim - 26 * u;

    // The rim and its lights.
    const QColor rim_colour = advanced ? palette.accent : kit::ui::Shade(palette.accent, -0.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::ui::Shade(rim_colour, -0.45));
    painter.drawEllipse(centre, rim, rim);
    painter.setBrush(rim_colour);
    painter.drawEllipse(centre, rim - 4 * u, rim - 4 * u);
    for (int i = 0; i < kLightCount; ++i) {
      // Angles run clockwise from the top: sine for x and minus cosine for y put light 0 at twelve
      // o'clock and the one a quarter of the way round at three.
      const double a = 2 * kPi * i / kLightCount;
      const QPointF at(centre.x() + std::sin(a) * (rim - 13 * u),
                       centre.y() - std::cos(a) * (rim - 13 * u));
      // The brown bulb is painted regardless; a lit one adds a halo of twice the radius at 45% of
      // the alpha and a core at full alpha, so fading uncovers the bulb again.
      const double alpha = owner_.LightAlpha(i);
      painter.setBrush(QColor(0x7a, 0x4a, 0x10));
      painter.drawEllipse(at, 6 * u, 6 * u);
      if (alpha > 0) {
        QColor shine(255, 250, 210);
        shine.setAlphaF(static_cast<float>(alpha * 0.45));
        painter.setBrush(shine);
        painter.drawEllipse(at, 12 * u, 12 * u);
        QColor light(255, 255, 235);
        light.setAlphaF(static_cast<float>(alpha));
        painter.setBrush(light);
        painter.drawEllipse(at, 6 * u, 6 * u);
      }
    }

    // The spinner: sector i centred i sectors clockwise of the top, so turning it
    // counterclockwise by i sectors brings sector i under the pointer.
    const int n = std::max(1, owner_.SectorCount());
    const double sector = 360.0 / n;
    painter.save();
    painter.translate(centre);
    // Positive angles turn a QPainter clockwise, hence the minus. With 8 sectors of 45 degrees, a
    // spinner_ of 90 brings sector 2 from three o'clock to the top.
    painter.rotate(-owner_.spinner_);
    const QRectF disc(-face, -face, 2 * face, 2 * face);
    for (int i = 0; i < n; ++i) {
      painter.setBrush(SectorColour(owner_.look_, i, palette));
      painter.setPen(QPen(kit::ui::Shade(rim_colour, -0.3), 2 * u));
      // Qt's angles: 0 at three o'clock, counterclockwise, in 1/16 degree.
      const double start = 90 - (i * sector) - sector / 2;
      painter.drawPie(disc, static_cast<int>(std::lround(start * 16)),
                      static_cast<int>(std::lround(sector * 16)));
    }
    painter.setFont(kit::ui::LookFont(TextStyle::Label, u));
    // Bounded by the real count, not by n, which is 1 even when sectors_ has no element to read.
    for (int i = 0; i < owner_.SectorCount(); ++i) {
      const auto& cells = owner_.sectors_[static_cast<std::size_t>(i)];
      painter.save();
      // Each sector's cells are laid out as if it were at the top, with negative y towards the
      // rim; save and restore keep the turns from adding up.
      painter.rotate(i * sector);
      const double icon = std::min(face * 0.24, 48 * u);
      const int shown = static_cast<int>(cells.size());
      for (int j = 0; j < shown; ++j) {
        // Cells stacked along the sector's middle, from the rim inwards.
        const double r = face * (0.72 - 0.3 * j);
        QSvgRenderer logo(RouletteRewardIcon(cells[static_cast<std::size_t>(j)].icon));
        logo.render(&painter, QRectF(-icon / 2, -r - icon / 2, icon, icon));
        const QRectF amount(-face * 0.3, -r + icon / 2 - 2 * u, face * 0.6, 28 * u);
        kit::ui::PaintLabel(painter, amount, Q(cells[static_cast<std::size_t>(j)].amount),
                            QColor(Qt::white), u, true);
      }
      painter.restore();
    }
    painter.restore();

    // The hub.
    painter.setPen(Qt::NoPen);
    // The spinner's transform has been restored by now, so the hub and star stay upright while the
    // sectors turn.
    painter.setBrush(kit::ui::Shade(rim_colour, -0.45));
    painter.drawEllipse(centre, face * 0.2, face * 0.2);
    painter.setBrush(rim_colour);
    painter.drawEllipse(centre, face * 0.17, face * 0.17);
    QSvgRenderer star(QString(":/kit/icons/star.svg"));
    star.render(&painter,
                QRectF(centre.x() - face * 0.1, centre.y() - face * 0.1, face * 0.2, face * 0.2));

    // The pointer, hanging from its pivot above the rim and leaning as the sectors pass.
    const QPointF pivot(centre.x(), centre.y() - rim - pointer_h * 0.25);
    painter.save();
    painter.translate(pivot);
    // The same sign as the spinner: a positive lean turns counterclockwise about the pivot and
    // swings the tip to the right.
    painter.rotate(-owner_.pointer_);
    QPainterPath arrow;
    const double w = 36 * u;
    arrow.moveTo(0, pointer_h * 0.95);
    arrow.lineTo(-w / 2, pointer_h * 0.1);
    arrow.quadTo(0, -pointer_h * 0.25, w / 2, pointer_h * 0.1);
    arrow.closeSubpath();
    painter.setPen(QPen(kit::ui::Shade(palette.red.face, -0.5), 3 * u, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(palette.red.face);
    painter.drawPath(arrow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QPointF(0, pointer_h * 0.08), 6 * u, 6 * u);
    painter.restore();
  }

 private:
  RouletteWidget& owner_;
};

// Qt's parent links own the children, so the raw pointers need no delete. The spin and result
// groups are siblings over the same area, and the result one starts hidden.
RouletteWidget::RouletteWidget(engine::TweenManager& tweens,
                               std::shared_ptr<core::ISoundPlayer> sounds, QWidget* parent)
    : QWidget(parent), tweens_(tweens), sounds_(std::move(sounds)) {
  card_ = new kit::ui::Card(this);
  title_ = new kit::ui::TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  wheel_ = new Wheel(*this, card_);

  spin_group_ = new QWidget(card_);
  spin_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, spin_group_);
  spin_->setObjectName(kSpinButtonName);
  counter_caption_ = new kit::ui::TextLabel({}, TextStyle::Body, spin_group_);
  counter_caption_->SetRole(kit::ui::TextRole::Muted);
  counter_caption_->SetAlignment(Qt::AlignCenter);
  counter_ = new kit::ui::TextLabel({}, TextStyle::Heading, spin_group_);
  counter_->SetRole(kit::ui::TextRole::Accent);
  counter_->SetAlignment(Qt::AlignCenter);

  result_group_ = new QWidget(card_);
  collect_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, result_group_);
  collect_->setObjectName(kCollectButtonName);
  respin_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, result_group_);
  respin_->setObjectName(kRespinButtonName);
  respin_note_ = new kit::ui::TextLabel({}, TextStyle::Caption, result_group_);
  respin_note_->SetRole(kit::ui::TextRole::Muted);
  respin_note_->SetAlignment(Qt::AlignCenter);
  respin_note_->SetWordWrap(true);
  result_group_->hide();

  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kCloseWheelButtonName);
  kit::ui::PinToCardCorner(*close_, *card_);

  // Each handler looks the delegate up at the press, so it may be set, replaced or cleared at any
  // time after construction.
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
  connect(spin_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnSpinPressed();
  });
  connect(collect_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCollectPressed();
  });
  connect(respin_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnRespinPressed();
  });
  SetRespinForAdActive(false);
}

RouletteWidget::~RouletteWidget() {
  // Their callbacks reach this widget.
  spin_tween_.Kill();
  lights_tween_.Kill();
  show_.Kill();
}

// The texts are kept because the title also depends on the look and is chosen again in
// SetPreset(). Layout() follows, as it takes label heights from the new texts.
void RouletteWidget::SetTexts(const views::RouletteTexts& texts) {
  texts_ = texts;
  ApplyTitle();
  collect_->setText(Q(texts.collect));
  respin_->setText(Q(texts.respin));
  respin_note_->SetText(Q(texts.respin_unavailable));
  counter_caption_->SetText(Q(texts.next_spin));
  Layout();
}

void RouletteWidget::ApplyTitle() {
  title_->SetText(Q(look_ == views::RouletteLook::Advanced ? texts_.advanced_title : texts_.title));
}

// This and SetResultState() swap the two groups; both cover one rectangle, so showing them
// together would overlap their buttons.
void RouletteWidget::SetSpinState() {
  spin_group_->show();
  result_group_->hide();
}

void RouletteWidget::SetResultState() {
  spin_group_->hide();
  result_group_->show();
}

void RouletteWidget::DisableSpinState() {
  spin_group_->hide();
}

void RouletteWidget::DisableResultState() {
  result_group_->hide();
}

void RouletteWidget::SetRespinForAdActive(bool active) {
  respin_->setEnabled(active);
  respin_note_->setVisible(!active);
}

void RouletteWidget::SetSpinButtonCaption(const std::string& caption) {
  spin_->setText(Q(caption));
}

void RouletteWidget::SetSpinButtonActive(bool active) {
  spin_->setEnabled(active);
}

void RouletteWidget::SetNextSpinCounter(const std::string& text) {
  counter_->SetText(Q(text));
}

void RouletteWidget::SetNextSpinCounterActive(bool active) {
  counter_->setVisible(active);
  counter_caption_->setVisible(active);
}

void RouletteWidget::SetRewards(const std::vector<views::RouletteSectorCells>& sectors) {
  sectors_ = sectors;
  StartChase();
  wheel_->update();
}

// Does not stop a running spin, whose next frame would write the angles again, so StopWheel() must
// go first if one may be active.
void RouletteWidget::ResetWheel() {
  spinner_ = 0;
  pointer_ = 0;
  wheel_->update();
}

// Spins from angle zero. The old tween is killed before plan_ and spin_time_ change, so none of
// its frames runs against the new plan. The delegate hears of the end after the flash, not at the
// settle, and the chase is already running again by then.
void RouletteWidget::SpinToIndex(int index) {
  spinner_ = 0;
  pointer_ = 0;
  spin_tween_.Kill();
  plan_ = views::PlanSpin(SectorCount(), index);
  spin_time_ = 0;
  Play(core::Sounds::SpinStart);
  // Range and duration are the same number and the ease is linear, so the tweened value is the
  // seconds since the start; another ease would shift the sounds and the flash.
  spin_tween_ = tweens_
                    .FromTo([this](double t) { OnSpinFrame(t); }, 0.0, views::kFlashEnd,
                            engine::Seconds(views::kFlashEnd))
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([this] {
                      StartChase();
                      if (delegate_ != nullptr) delegate_->OnSpinFinished();
                    });
}

void RouletteWidget::OnSpinFrame(double t) {
  const double before = spin_time_;
  spin_time_ = t;
  // A mark fires on the one frame that reaches or passes it, however long that frame is. For a
  // mark at 1.00, frames at 0.98 and 1.03 fire it on the second; on the next, before is 1.03 and
  // it stays quiet.
  auto crossed = [&](double at) { return before < at && t >= at; };
  if (crossed(views::kWindBackEnd)) Play(core::Sounds::Spin);
  if (crossed(views::kSpinSoundStop)) {
    Stop(core::Sounds::Spin);
    Play(core::Sounds::SpinStop);
  }
  // The chase has to be killed here, since its tween writes lights_time_ too and would fight the
  // flash over it.
  if (crossed(views::kSettleEnd)) {
    Play(core::Sounds::SpinLights);
    lights_tween_.Kill();
    lights_ = Lights::Flash;
  }
  // Past the settle the time is held, so the wheel rests on its sector while the lights flash.
  spinner_ = views::SpinnerAngleAt(plan_, std::min(t, views::kSettleEnd));
  // The pointer ticks from the long spin to the settle and rests where it was.
  if (t >= views::kWindBackEnd && t <= views::kSettleEnd) {
    pointer_ = views::PointerLean(spinner_, SectorCount());
  }
  if (lights_ == Lights::Flash) lights_time_ = t - views::kSettleEnd;
  wheel_->update();
}

// Jumps to the winning position with no sound or report. The plan is used for the sector's width
// alone: 45 degrees at index 3 gives 135.
void RouletteWidget::SetWinSector(int index) {
  spinner_ = views::PlanSpin(SectorCount(), index).sector * index;
  wheel_->update();
}

void RouletteWidget::StopWheel() {
  spin_tween_.Kill();
}

// Stays true through the closing flash, because one tween covers both the turning and the flash.
bool RouletteWidget::Spinning() const {
  return spin_tween_.IsActive();
}

void RouletteWidget::ResetAllButtonsStates() {
  close_->show();
}

void RouletteWidget::SetPreset(views::RouletteLook look) {
  look_ = look;
  ApplyTitle();
  spin_->SetKind(look == views::RouletteLook::Advanced ? kit::ui::ButtonKind::Red
                                                       : kit::ui::ButtonKind::Green);
  wheel_->update();
  // The card pops in: from nothing to a little too large, then to its size. It is drawn from a
  // picture of itself meanwhile, since widgets do not scale.
  show_.Kill();
  // Layout comes before the grab so the picture has the final size. It is taken once: changes made
  // to the card during the pop appear when card_ returns.
  Layout();
  show_picture_ = card_->grab();
  card_->hide();
  show_scale_ = 0;
  update();
  auto seq = tweens_.CreateSequence();
  auto set = [this](double k) {
    show_scale_ = k;
    update();
  };
  // Growth takes 0.255 s and the return from the overshoot 0.045 s.
  seq.Append(tweens_.FromTo(set, 0.0, 1.05, engine::Seconds(kShowDuration * 0.85)));
  seq.Append(tweens_.FromTo(set, 1.05, 1.0, engine::Seconds(kShowDuration * 0.15)));
  // Dropping the picture makes paintEvent() stop after the dimming and leaves the drawing to the
  // real card.
  seq.OnComplete([this] {
    show_scale_ = 1;
    show_picture_ = QPixmap();
    card_->show();
    update();
  });
  show_ = seq;
}

void RouletteWidget::SetCloseButtonActive(bool active) {
  close_->setVisible(active);
}

// isHidden() reads the group's own flag, so the answer holds even while the card is hidden for its
// pop-in, when isVisible() would be false.
bool RouletteWidget::SpinGroupShown() const {
  return !spin_group_->isHidden();
}

bool RouletteWidget::ResultGroupShown() const {
  return !result_group_->isHidden();
}

bool RouletteWidget::CounterShown() const {
  return !counter_->isHidden();
}

// The chase differs from light to light, the flash gives them all one alpha, and Off ends at 0.
double RouletteWidget::LightAlpha(int light) const {
  switch (lights_) {
    case Lights::Chase:
      return views::ChaseLightAlpha(lights_time_, light, kLightCount);
    case Lights::Flash:
      return views::FlashLightAlpha(lights_time_);
    case Lights::Off:
      break;
  }
  return 0;
}

void RouletteWidget::StartChase() {
  lights_tween_.Kill();
  lights_ = Lights::Chase;
  lights_time_ = 0;
  // One round of the chase, repeated for as long as the popup lives.
  const double round = kLightCount * views::kLightStep;
  lights_tween_ = tweens_
                      .FromTo(
                          [this, round](double t) {
                            lights_time_ = t + round;  // past the first round: every light
                            wheel_->update();
                          },
                          0.0, round, engine::Seconds(round))
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1);
}

void RouletteWidget::StopLights() {
  lights_tween_.Kill();
  lights_ = Lights::Off;
}

// The player is optional; without one the wheel runs silently.
void RouletteWidget::Play(core::Sounds sound) {
  if (sounds_) sounds_->Play(sound);
}

void RouletteWidget::Stop(core::Sounds sound) {
  if (sounds_) sounds_->Stop(sound);
}

void RouletteWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Runs on each resize, text change and preset. Children are placed in their parent's coordinates:
// the card's contents from Face(), the buttons from their group's own corner.
void RouletteWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  const int cw = static_cast<int>(std::min(width() - 40 * u, kCardW * u));
  const int ch = static_cast<int>(std::min(height() - 40 * u, kCardH * u));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const double pad = kit::ui::kSpaceXl * u;
  const int title_h = title_->sizeHint().height();
  const int top = static_cast<int>(face.top() + pad * 0.6);
  title_->setGeometry(static_cast<int>(face.left() + pad), top,
                      static_cast<int>(face.width() - 2 * pad), title_h);
  // The wheel on the left, as large as the card allows; the buttons on the right.
  const int wheel_top = top + title_h + static_cast<int>(kit::ui::kSpaceS * u);
  const int wheel_h = static_cast<int>(face.bottom() - pad * 0.6) - wheel_top;
  // The 58% cap keeps room for the buttons. Where it applies, the widget is taller than wide and
  // the wheel is painted from its top down.
  const int wheel_w = std::min(wheel_h, static_cast<int>(face.width() * 0.58));
  wheel_->setGeometry(static_cast<int>(face.left() + pad), wheel_top, wheel_w, wheel_h);
  const int side_x = static_cast<int>(face.left() + pad * 2) + wheel_w;
  const int side_w = static_cast<int>(face.right() - pad) - side_x;
  const QRect side(side_x, wheel_top, side_w, wheel_h);
  spin_group_->setGeometry(side);
  result_group_->setGeometry(side);
  const int bh = static_cast<int>(kit::ui::kTouchMin * 1.2 * u);
  const int bw = std::min(side_w, static_cast<int>(300 * u));
  const int bx = (side_w - bw) / 2;
  const int mid = wheel_h / 2;
  // The spin button ends at the group's middle and the countdown starts below it; the result
  // buttons sit half a gap either side of the same line.
  spin_->setGeometry(bx, mid - bh, bw, bh);
  const int caption_h = counter_caption_->sizeHint().height();
  counter_caption_->setGeometry(0, mid + static_cast<int>(kit::ui::kSpaceL * u), side_w, caption_h);
  counter_->setGeometry(0, mid + static_cast<int>(kit::ui::kSpaceL * u) + caption_h, side_w,
                        counter_->sizeHint().height());
  const int gap = static_cast<int>(kit::ui::kSpaceL * u);
  collect_->setGeometry(bx, mid - bh - gap / 2, bw, bh);
  respin_->setGeometry(bx, mid + gap / 2, bw, bh);
  // The note wraps, so its height has to be asked for at this exact width.
  respin_note_->setGeometry(0, mid + gap / 2 + bh + static_cast<int>(kit::ui::kSpaceXs * u), side_w,
                            respin_note_->heightForWidth(side_w));
  kit::ui::PlaceOnCardCorner(*close_, *card_);
}

void RouletteWidget::paintEvent(QPaintEvent*) {
  // The lobby stays visible, dimmed, behind the popup.
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, 130));
  if (show_picture_.isNull() || show_scale_ <= 0) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF at = card_->geometry();
  // Scaling about the centre makes the card grow in place. A hidden widget keeps its geometry, so
  // card_ still tells where that is.
  painter.translate(at.center());
  painter.scale(show_scale_, show_scale_);
  // The source is in the picture's pixels and the target in widget units, so a picture grabbed at
  // a higher pixel ratio still fills the card's area exactly.
  painter.drawPixmap(QRectF(-at.width() / 2, -at.height() / 2, at.width(), at.height()),
                     show_picture_, QRectF(show_picture_.rect()));
}

}  // namespace rewards::ui
