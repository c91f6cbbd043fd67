/*
 * Plays a shell game with three gift boxes: their prizes are shown, the boxes are shuffled, and a
 * picked one is opened. SetState applies the look that LookOf gives for a state and may start the
 * showing or the shuffling, while SelectReward plays the pick and then the reveal. The animations
 * write offsets, scales and opacities into each box's pose and ask for a repaint, and paintEvent
 * draws from the poses. When a step ends, Finished tells the delegate. Scene tweens are kept in
 * running_ and spinner tweens in their boxes, so the two groups are stopped separately.
 */
#include "collections/ui/shell_game/mini_game_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "collections/views/shell_game/shell_game_motion.h"
#include "engine/tween/tween_path.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/look/reward_icons.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/text_label.h"

namespace collections::ui {

// A load that is done once its flag is set.
struct ReadyFlag final : IAssetLoad {
  bool ready = false;
  bool IsLoaded() const override { return ready; }
};

namespace {

using shell_game::LookOf;
using shell_game::MiddleInfo;
using shell_game::StateLook;

// The stage, in units of the 1280 x 720 layout.
constexpr double kBoxSpacing = 300;
constexpr double kStageY = 400;
constexpr double kBoxW = 190;
constexpr double kBoxH = 150;
constexpr double kLidH = 44;
constexpr double kPrizeRise = 120;  // how far above the box a shown prize floats
// The scene's timings.
constexpr double kHatDuration = 0.3;
constexpr double kPrizeShowDuration = 0.3;
constexpr double kShowIntervalPause = 0.3;
constexpr double kScaleMod = 0.8;
constexpr double kScaleTime = 1.0;
constexpr double kMovementTime = 0.2;
constexpr float kOffset = 0.2F;
constexpr double kHideTime = 0.28;
constexpr double kPretendCenteringTime = 0.32;
constexpr double kCenteringTime = 0.35;
constexpr double kRevealHold = 2.0;
constexpr double kFinalY = 10;  // where the picked box stops, from the stage's middle

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString PrizeAmount(const views::PrizeViewData& prize) {
  // A currency value of 500 reads "500", while three of an item read "x3".
  return prize.currency ? QString::number(prize.value) : QString("x%1").arg(prize.value);
}

}  // namespace

MiniGameWidget::MiniGameWidget(engine::TweenManager& tweens, MiniGameTexts texts, QWidget* parent)
    : QWidget(parent),
      tweens_(tweens),
      texts_(std::move(texts)),
      box_art_(std::make_shared<ReadyFlag>()) {
  setObjectName("MiniGame");
  back_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u2190"), this);
  back_->setObjectName(kMiniGameBackName);
  connect(back_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBackPressed();
  });
  stars_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Heading, this);
  stars_->SetRole(kit::ui::TextRole::Accent);
  stars_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  guidance_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Heading, this);
  guidance_->SetAlignment(Qt::AlignCenter);
  level_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Label, this);
  level_->SetAlignment(Qt::AlignCenter);
  for (int i = 0; i < 3; ++i) {
    Box& box = boxes_[static_cast<std::size_t>(i)];
    box.button = new kit::ui::GameButton(kit::ui::ButtonKind::Green, texts_.open_box, this);
    box.button->setObjectName(QString("%1%2").arg(kShellBoxButtonPrefix).arg(i));
    box.button->hide();
    box.spinner = new kit::ui::Spinner(this);
    box.spinner->hide();
    // The index is captured by value and the box looked up again at the click, because the loop's
    // variables are gone by then.
    connect(box.button, &QPushButton::clicked, this, [this, i] {
      // The tapped box's spinner turns at once; the state that follows decides when it stops.
      Box& tapped = boxes_[static_cast<std::size_t>(i)];
      tapped.spinner->show();
      tapped.spinner->raise();
      // A second tap would otherwise leave an earlier endless tween running beside the new one.
      tapped.spin.Kill();
      tapped.spin = tweens_.FromTo([spinner = tapped.spinner](double a) { spinner->SetAngle(a); },
                                   0.0, -360.0, engine::Seconds(1.0));
      // A full turn ends at the angle where it began, so the endless loop shows no jump.
      tapped.spin.SetLoops(-1);
      // The delegate is told last: it may change the state during this call, and that must be able
      // to stop the spinner just started.
      if (delegate_ != nullptr) delegate_->OnBoxPressed(i);
    });
  }
  // This comes after all the child widgets are made, because applying a state touches the labels,
  // the buttons and the spinners.
  SetState(MiniGameState::IncompleteStars);
}

MiniGameWidget::~MiniGameWidget() {
  // Scene tweens hold this and references to poses, and spinner tweens hold child widgets. Both
  // groups must stop here, while the members and children still exist.
  StopAnimations();
  StopSpinners();
}

double MiniGameWidget::Unit() const {
  return kit::ui::UnitOf(this);
}

QPointF MiniGameWidget::AnchorOf(int box, double unit) const {
  // Box 1 stands in the middle, with boxes 0 and 2 placed 300 units to its left and right. kStageY
  // counts from the top of the 720-unit layout, so 400 - 360 puts the row 40 units below the
  // centre at any window height.
  return {width() / 2.0 + (box - 1) * kBoxSpacing * unit, height() / 2.0 + (kStageY - 360) * unit};
}

// Wraps a setter so that each step also asks for a repaint. The tween is returned without being
// added to running_, so the caller must put it in a sequence kept there or add it itself.
engine::Tween MiniGameWidget::Animate(double from, double to, double seconds, engine::Ease ease,
                                      std::function<void(double)> set) {
  auto tween = tweens_.FromTo(
      [this, set = std::move(set)](double v) {
        set(v);
        update();
      },
      from, to, engine::Seconds(seconds));
  tween.SetEase(ease);
  return tween;
}

void MiniGameWidget::StopAnimations() {
  // The handles are killed before the list is emptied, since afterwards nothing here could reach
  // those tweens.
  for (auto& tween : running_) tween.Kill();
  running_.clear();
}

void MiniGameWidget::ResetView() {
  // Running tweens must stop before the poses are cleared, or they could write their old values
  // back. Spinners are left alone.
  StopAnimations();
  for (Box& box : boxes_) box.pose = BoxPose{};
  input_ = true;
  SetBoxButtonsShown(true);
  update();
}

void MiniGameWidget::StopSpinners() {
  for (Box& box : boxes_) {
    box.spin.Kill();
    box.spinner->hide();
  }
}

void MiniGameWidget::SetBoxButtonsShown(bool shown) {
  for (Box& box : boxes_) box.button->setVisible(shown);
}

// The order matters. The reset comes first because it turns input on and shows the buttons, which
// the look then overrides. The animations start after the look's input flag is set, because they
// switch input off themselves. Layout comes near the end because it copies the final flag to the
// buttons.
void MiniGameWidget::SetState(MiniGameState state) {
  state_ = state;
  const StateLook look = LookOf(state);
  if (look.reset_view) ResetView();
  // Spinners survive the reset only where the state keeps them.
  if (look.stop_spinners) StopSpinners();
  // A state that does not set the locks keeps whatever the previous one left.
  if (look.set_locks) locked_ = look.locks_shown;
  // The kind is kept so that SetStarsProgress can rebuild the text later without a change of
  // state.
  guidance_kind_ = static_cast<int>(look.middle);
  guidance_->SetText(GuidanceText());
  guidance_->setVisible(look.middle != MiddleInfo::Disabled);
  back_->setVisible(look.back_shown);
  input_ = look.input;
  if (look.show_contents) ShowPotentialRewards();
  if (look.shuffle) StartShuffling();
  SetBoxButtonsShown(look.box_buttons_shown);
  Layout();
  update();
}

QString MiniGameWidget::GuidanceText() const {
  switch (static_cast<MiddleInfo>(guidance_kind_)) {
    case MiddleInfo::Progress:
      // The replacement is made in a copy, so the stored text keeps its "{0}" for the next count.
      return QString(texts_.collect_stars).replace("{0}", QString::number(required_stars_));
    case MiddleInfo::SelectReward:
      return texts_.select_reward;
    case MiddleInfo::TapToPlay:
      return texts_.tap_to_play;
    case MiddleInfo::Disabled:
      break;
  }
  return {};
}

void MiniGameWidget::SetStarsProgress(int current, int required) {
  stars_->SetText(QString::fromUtf8("\u2605 %1/%2").arg(current).arg(required));
  required_stars_ = required;
  // The progress guidance contains the required count, so it is rebuilt along with the label.
  guidance_->SetText(GuidanceText());
}

void MiniGameWidget::SetRewards(const std::array<views::PrizeList, 3>& lists) {
  for (std::size_t i = 0; i < lists.size(); ++i) boxes_[i].prizes = lists[i];
  update();
}

void MiniGameWidget::SetRewardByIndex(int index, const views::PrizeList& prizes) {
  // All three boxes are emptied first, so at most one holds prizes afterwards. An index outside 0
  // to 2 leaves them all empty.
  for (Box& box : boxes_) box.prizes.clear();
  if (index >= 0 && index < 3) boxes_[static_cast<std::size_t>(index)].prizes = prizes;
  update();
}

void MiniGameWidget::ClearHighestDrop() {
  best_.clear();
  update();
}

void MiniGameWidget::AddHighestDrop(const views::PrizeViewData& prize) {
  // Prizes add up in the order given; call ClearHighestDrop before listing a new set.
  best_.push_back(prize);
  update();
}

void MiniGameWidget::SetLevelText(const std::string& text) {
  level_->SetText(Q(text));
}

void MiniGameWidget::SetBottomPanelShown(bool shown) {
  bottom_panel_ = shown;
  level_->setVisible(shown);
  update();
}

void MiniGameWidget::SetLeftGift(const std::string& address) {
  left_gift_ = Q(address);
}
void MiniGameWidget::SetRightGift(const std::string& address) {
  right_gift_ = Q(address);
}

// The boxes are painted here, so the box art is ready as soon as the game names one.
void MiniGameWidget::SetBoxArt(const std::string& address) {
  // BoxArtLoad hands out this same shared object, so a load obtained earlier becomes ready too. An
  // empty address makes it not ready again.
  box_art_->ready = !address.empty();
}

std::shared_ptr<const IAssetLoad> MiniGameWidget::BoxArtLoad() const {
  return box_art_;
}

// The prizes are drawn from the kit's icons: nothing to wait for.
std::vector<std::shared_ptr<const IAssetLoad>> MiniGameWidget::BoxContentLoads() const {
  return {};
}

kit::ui::GameButton& MiniGameWidget::BoxButton(int box) const {
  // The index is used unchecked and must be 0 to 2.
  return *boxes_[static_cast<std::size_t>(box)].button;
}

bool MiniGameWidget::BoxSpinnerTurning(int box) const {
  // isHidden() reports the spinner's own flag. isVisible() would also be false whenever a parent
  // is not on screen.
  return !boxes_[static_cast<std::size_t>(box)].spinner->isHidden();
}

void MiniGameWidget::Finished(MiniGameState state) {
  // Input is released before the delegate is called, so that a state the delegate sets in response
  // has the last word. The buttons' enabled flags follow at the next Layout.
  input_ = true;
  if (delegate_ != nullptr) delegate_->OnStateFinished(state);
}

void MiniGameWidget::ShowPotentialRewards() {
  input_ = false;
  auto seq = tweens_.CreateSequence();
  for (int i = 0; i < 3; ++i) {
    // The setters below keep references into boxes_, so its elements must not move while the
    // tweens run.
    BoxPose& pose = boxes_[static_cast<std::size_t>(i)].pose;
    // The start values are written at once so that a paint before the first tween step already
    // shows an open box with its prize raised but still invisible.
    pose.lid_alpha = 0;
    pose.lid_lift = 1;
    pose.prize_scale = 0;
    pose.prize_alpha = 0;
    pose.prize_rise = 1;
    // The prize grows and fades in, waits, then sinks into its box.
    auto grow = Animate(0, 1, kPrizeShowDuration, engine::Ease::InCubic,
                        [&pose](double v) { pose.prize_scale = v; });
    auto fade = Animate(0, 1, kPrizeShowDuration, engine::Ease::OutQuart,
                        [&pose](double v) { pose.prize_alpha = v; });
    auto sink = Animate(1, 0, kPrizeShowDuration, engine::Ease::OutQuad,
                        [&pose](double v) { pose.prize_rise = v; });
    seq.Insert(engine::Seconds(0), grow);
    seq.Insert(engine::Seconds(0), fade);
    // The sink starts at 0.3 + 0.3 = 0.6 s and takes 0.3 s, so the prize is back in its box at 0.9
    // s.
    seq.Insert(engine::Seconds(kPrizeShowDuration + kShowIntervalPause), sink);
    // Its lid comes down.
    const double at = shell_game::LidCloseDelay(i, kPrizeShowDuration, kShowIntervalPause);
    auto lower = Animate(1, 0, kHatDuration, engine::Ease::OutCubic,
                         [&pose](double v) { pose.lid_lift = v; });
    auto appear = Animate(0, 1, kHatDuration, engine::Ease::OutQuart,
                          [&pose](double v) { pose.lid_alpha = v; });
    seq.Insert(engine::Seconds(at), lower);
    seq.Insert(engine::Seconds(at), appear);
  }
  // Completion waits for the last inserted tween, so no total length has to be computed from the
  // boxes' differing delays.
  seq.OnComplete([this] { Finished(MiniGameState::ReadyToShuffle); });
  running_.push_back(seq);
}

void MiniGameWidget::StartShuffling() {
  input_ = false;
  // Poses are offsets from each box's own anchor: box k at anchor j sits at (j - k) * spacing.
  const auto at = [](int box, int anchor) {
    return engine::Vec3{static_cast<float>((anchor - box) * kBoxSpacing), 0.0F, 0.0F};
  };
  // One sequence holds the whole shuffle, with t as its running clock: the boxes shrink for the
  // first second, the swaps follow one after another, and then come the gathering and the burst.
  auto seq = tweens_.CreateSequence();
  for (int i = 0; i < 3; ++i) {
    BoxPose& pose = boxes_[static_cast<std::size_t>(i)].pose;
    seq.Insert(engine::Seconds(0), Animate(1, kScaleMod, kScaleTime, engine::Ease::OutCubic,
                                           [&pose](double v) { pose.scale = v; }));
  }
  // The swaps: every one runs between the anchors, and each box returns to its own after it.
  double t = kScaleTime;
  for (const shell_game::ShellSwap& swap : shell_game::ShuffleSwaps()) {
    const float offset = kOffset * swap.offset_sign;
    // Each swap makes two moves that start together, one for each box. A box's path begins at
    // offset 0 and ends at its partner's anchor: box 0 going to anchor 2 ends at (2 - 0) * 300 =
    // 600 units.
    for (const auto& [mover, target] : {std::pair{swap.a, swap.b}, std::pair{swap.b, swap.a}}) {
      BoxPose& pose = boxes_[static_cast<std::size_t>(mover)].pose;
      const engine::Vec3 from = at(mover, mover);
      const engine::Vec3 to = at(mover, target);
      engine::TweenPath path({from, shell_game::CurveControlPoint(from, to, offset), to});
      auto move = tweens_.Path(
          [this, &pose](const engine::Vec3& p) {
            pose.x = p.x;
            pose.y = p.y;
            update();
          },
          path, engine::Seconds(swap.duration));
      move.SetEase(engine::Ease::OutCubic);
      seq.Insert(engine::Seconds(t), move);
    }
    t += swap.duration;
    // Closed boxes are painted alike, so putting both back on their own anchors at the end of a
    // swap does not show. It also lets the next swap start from offset 0; without it the offsets
    // would not match the new path's start.
    seq.InsertCallback(engine::Seconds(t), [this] {
      for (Box& box : boxes_) box.pose.x = box.pose.y = 0;
    });
    t += swap.pause_after;
  }
  // Gather in the middle, pause, burst back out while growing again.
  for (int i = 0; i < 3; ++i) {
    BoxPose& pose = boxes_[static_cast<std::size_t>(i)].pose;
    // The offset that brings a box to the middle is 300 for box 0, 0 for box 1 and -300 for box 2.
    const double centre = (1 - i) * kBoxSpacing;
    seq.Insert(engine::Seconds(t), Animate(0, centre, kMovementTime, engine::Ease::OutQuad,
                                           [&pose](double v) { pose.x = v; }));
  }
  // The burst begins after the 0.2 s of gathering and a further 0.14 s of rest.
  t += kMovementTime + 0.14;
  for (int i = 0; i < 3; ++i) {
    BoxPose& pose = boxes_[static_cast<std::size_t>(i)].pose;
    const engine::Vec3 from{static_cast<float>((1 - i) * kBoxSpacing), 0.0F, 0.0F};
    const engine::Vec3 to{0.0F, 0.0F, 0.0F};
    const float offset = i == 0 ? 0.0F : (i == 1 ? -0.12F : 0.12F);
    engine::TweenPath path({from, shell_game::CurveControlPoint(from, to, offset), to});
    auto burst = tweens_.Path(
        [this, &pose](const engine::Vec3& p) {
          pose.x = p.x;
          pose.y = p.y;
          update();
        },
        path, engine::Seconds(kMovementTime));
    burst.SetEase(engine::Ease::OutQuad);
    seq.Insert(engine::Seconds(t), burst);
    // The regrowth runs on beyond the burst; the next state's reset ends it.
    auto grow = Animate(kScaleMod, 1, kScaleTime, engine::Ease::OutBack,
                        [&pose](double v) { pose.scale = v; });
    grow.SetDelay(engine::Seconds(t));
    // The growth stands outside the sequence and carries its own delay, so it needs its own entry
    // here for StopAnimations to reach it.
    running_.push_back(grow);
  }
  t += kMovementTime;
  // This fires as the burst ends, 0.2 s into the one-second regrowth.
  seq.InsertCallback(engine::Seconds(t), [this] { Finished(MiniGameState::Shuffling); });
  running_.push_back(seq);
}

void MiniGameWidget::SelectReward(int index) {
  // An index outside the three boxes is ignored before anything is reset.
  if (index < 0 || index > 2) return;
  ResetView();
  StopSpinners();
  // Input and buttons are switched off after ResetView because it turns both on.
  input_ = false;
  SetBoxButtonsShown(false);
  auto seq = tweens_.CreateSequence();
  for (int k = 0; k < 3; ++k) {
    BoxPose& pose = boxes_[static_cast<std::size_t>(k)].pose;
    if (k == index) {
      // Box 0 travels 300 units right and box 2 the same distance left; box 1 has dx = 0, so it
      // sinks 10 units and grows in place.
      const double dx = (1 - k) * kBoxSpacing;
      // The picked box waits 0.32 s while the others vanish in 0.28 s, so they are gone before it
      // moves. It arrives at 0.67 s.
      seq.Insert(engine::Seconds(kPretendCenteringTime),
                 Animate(0, 1, kCenteringTime, engine::Ease::Linear, [&pose, dx](double v) {
                   pose.x = dx * v;
                   pose.y = kFinalY * v;
                 }));
      seq.Insert(engine::Seconds(kPretendCenteringTime),
                 Animate(1, 1.2, kCenteringTime, engine::Ease::OutQuad,
                         [&pose](double v) { pose.scale = v; }));
    } else {
      seq.Insert(engine::Seconds(0), Animate(1, 0, kHideTime, engine::Ease::InCubic,
                                             [&pose](double v) { pose.scale = v; }));
    }
  }
  // The reveal is a separate sequence, started when this one ends, and it leaves the box's centred
  // offset and larger scale in place.
  seq.OnComplete([this, index] { ShowSelectedReward(index); });
  running_.push_back(seq);
}

void MiniGameWidget::ShowSelectedReward(int index) {
  BoxPose& pose = boxes_[static_cast<std::size_t>(index)].pose;
  auto seq = tweens_.CreateSequence();
  seq.Insert(engine::Seconds(0), Animate(0, 1, kHatDuration, engine::Ease::OutCubic,
                                         [&pose](double v) { pose.lid_lift = v; }));
  seq.Insert(engine::Seconds(0), Animate(1, 0, kHatDuration, engine::Ease::InQuart,
                                         [&pose](double v) { pose.lid_alpha = v; }));
  // The prize becomes visible once the lid has faded out. Its rise starts at 0, where the box's
  // face covers it, so it seems to come out of the box.
  seq.InsertCallback(engine::Seconds(kHatDuration), [&pose] {
    pose.prize_alpha = 1;
    pose.prize_scale = 1;
  });
  seq.Insert(engine::Seconds(kHatDuration), Animate(0, 1, kPrizeShowDuration, engine::Ease::OutQuad,
                                                    [&pose](double v) { pose.prize_rise = v; }));
  // The end is reported at 0.3 + 0.3 + 0.3 + 2.0 = 2.9 s, which leaves the risen prize on view for
  // 2.3 s.
  seq.InsertCallback(
      engine::Seconds(kHatDuration + kPrizeShowDuration + kShowIntervalPause + kRevealHold),
      [this] { Finished(MiniGameState::Picking); });
  running_.push_back(seq);
}

void MiniGameWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void MiniGameWidget::mousePressEvent(QMouseEvent* event) {
  // While an animation runs the whole screen takes no input.
  if (!input_) event->accept();
}

void MiniGameWidget::Layout() {
  const double u = Unit();
  const auto px = [u](double units) { return static_cast<int>(std::lround(units * u)); };
  back_->setGeometry(px(28), px(16), px(84), px(64));
  stars_->setGeometry(width() - px(328), px(16), px(300), px(64));
  // The label is 48 units high, so taking off 24 centres it 230 units below the window's middle.
  guidance_->setGeometry(0, static_cast<int>(height() / 2.0 + 230 * u - 24 * u), width(), px(48));
  level_->setGeometry(width() / 2 - px(200), height() - px(70), px(400), px(40));
  for (int i = 0; i < 3; ++i) {
    Box& box = boxes_[static_cast<std::size_t>(i)];
    const QPointF anchor = AnchorOf(i, u);
    const int bw = px(170);
    const int bh = px(64);
    // Buttons follow the anchors and not the poses, so they stay put while boxes move. The top
    // lies 75 + 18 = 93 units below the anchor, just under the box.
    box.button->setGeometry(static_cast<int>(anchor.x() - bw / 2.0),
                            static_cast<int>(anchor.y() + kBoxH / 2 * u + 18 * u), bw, bh);
    const int s = px(56);
    box.spinner->setGeometry(static_cast<int>(anchor.x() - s / 2.0),
                             static_cast<int>(anchor.y() - s / 2.0), s, s);
  }
  // Input is blocked by covering the controls while animations run.
  for (Box& box : boxes_) box.button->setEnabled(input_);
  back_->setEnabled(input_);
}

void MiniGameWidget::PaintPrizes(QPainter& painter, const views::PrizeList& prizes, QPointF centre,
                                 double unit, double alpha, double scale) const {
  // Nothing to draw, or too faint or small to see, so the icons are not loaded and rendered for
  // nothing.
  if (prizes.empty() || alpha <= 0.001 || scale <= 0.001) return;
  painter.save();
  painter.setOpacity(std::clamp(alpha, 0.0, 1.0));
  painter.translate(centre);
  painter.scale(scale, scale);
  const double cell = 84 * unit;
  const double gap = 10 * unit;
  const auto count = static_cast<double>(prizes.size());
  // The row is centred on the origin: two prizes take 2 * 84 + 10 = 178 units, so the first tile
  // starts at -89.
  double x = -(count * cell + (count - 1) * gap) / 2;
  const auto& palette = kit::ui::PaletteOf(this);
  for (const views::PrizeViewData& prize : prizes) {
    const QRectF tile(x, -cell / 2, cell, cell);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.surface);
    painter.drawRoundedRect(tile, 14 * unit, 14 * unit);
    QSvgRenderer icon(kit::ui::RewardIconPath(prize.name));
    // The lower 30% of the tile stays free of the icon so that the amount has room beneath it.
    icon.render(&painter, tile.adjusted(cell * 0.2, cell * 0.1, -cell * 0.2, -cell * 0.3));
    painter.setPen(palette.text);
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, unit));
    painter.drawText(tile.adjusted(0, cell * 0.66, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     PrizeAmount(prize));
    x += cell + gap;
  }
  painter.restore();
}

void MiniGameWidget::PaintBox(QPainter& painter, const Box& box, QPointF centre,
                              double unit) const {
  const BoxPose& pose = box.pose;
  // Boxes shrunk away by a pick are skipped together with their prizes.
  if (pose.scale <= 0.001) return;
  const double w = kBoxW * unit;
  const double h = kBoxH * unit;
  const double lid_h = kLidH * unit;
  // The prize is drawn behind the box: inside it is hidden, risen it floats above the lid.
  const QPointF prize_at(centre.x(), centre.y() - pose.prize_rise * kPrizeRise * unit * pose.scale);
  // This runs before the painter is moved and scaled for the box, so the box's scale is passed in
  // through the unit. Prize scale and opacity stay separate, letting a prize grow while its box
  // does not.
  PaintPrizes(painter, box.prizes, prize_at, unit * pose.scale, pose.prize_alpha, pose.prize_scale);
  painter.save();
  painter.translate(centre);
  painter.scale(pose.scale, pose.scale);
  const QColor face(0xc6, 0x2f, 0x4a);
  const QColor face_dark(0x8e, 0x1c, 0x33);
  const QColor ribbon(0xf4, 0xc4, 0x30);
  // Back, face with its gradient, the ribbon down the middle.
  painter.setPen(Qt::NoPen);
  painter.setBrush(face_dark);
  // The back reaches 8 units above the face and is painted first, so a dark rim shows once the lid
  // is gone.
  painter.drawRoundedRect(QRectF(-w / 2, -h / 2 - 8 * unit, w, 24 * unit), 8 * unit, 8 * unit);
  QLinearGradient body(0, -h / 2, 0, h / 2);
  body.setColorAt(0, face);
  body.setColorAt(1, face_dark);
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h), 12 * unit, 12 * unit);
  painter.setBrush(ribbon);
  painter.drawRect(QRectF(-14 * unit, -h / 2, 28 * unit, h));
  // The lid with its bow, lifted and faded by the pose.
  if (pose.lid_alpha > 0.001) {
    painter.setOpacity(std::clamp(pose.lid_alpha, 0.0, 1.0));
    const double lift = pose.lid_lift * 70 * unit;
    // Closed, the lid overlaps the face by 6 units and sticks out 10 on each side; fully lifted,
    // it stands 70 units higher.
    const QRectF lid(-w / 2 - 10 * unit, -h / 2 - lid_h + 6 * unit - lift, w + 20 * unit, lid_h);
    QLinearGradient top(0, lid.top(), 0, lid.bottom());
    top.setColorAt(0, face.lighter(120));
    top.setColorAt(1, face);
    painter.setBrush(top);
    painter.drawRoundedRect(lid, 10 * unit, 10 * unit);
    painter.setBrush(ribbon);
    painter.drawRect(QRectF(-14 * unit, lid.top(), 28 * unit, lid.height()));
    QPainterPath bow;
    const QPointF knot(0, lid.top());
    bow.moveTo(knot);
    // Each loop of the bow is one curve that leaves the knot and returns to it.
    bow.cubicTo(knot + QPointF(-60 * unit, -50 * unit), knot + QPointF(-70 * unit, 10 * unit),
                knot);
    bow.cubicTo(knot + QPointF(60 * unit, -50 * unit), knot + QPointF(70 * unit, 10 * unit), knot);
    painter.drawPath(bow);
    // Full opacity is restored so that the lock below does not fade with the lid.
    painter.setOpacity(1);
  }
  // The lock while the player lacks stars.
  if (locked_) {
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(QRectF(-w / 2, -h / 2, w, h), 12 * unit, 12 * unit);
    painter.setPen(QPen(QColor(0xee, 0xee, 0xee), 8 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse.
    // Its ends lie at -15 units, one unit inside the lock's body, which starts at -16.
    painter.drawArc(QRectF(-22 * unit, -40 * unit, 44 * unit, 50 * unit), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xee, 0xee, 0xee));
    painter.drawRoundedRect(QRectF(-32 * unit, -16 * unit, 64 * unit, 48 * unit), 8 * unit,
                            8 * unit);
  }
  painter.restore();
}

void MiniGameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = Unit();
  QLinearGradient backdrop(0, 0, 0, height());
  backdrop.setColorAt(0, palette.background_top);
  backdrop.setColorAt(1, palette.background_bottom);
  painter.fillRect(rect(), backdrop);
  // A soft spotlight on the stage.
  const QPointF stage(width() / 2.0, AnchorOf(1, u).y());
  QRadialGradient light(stage, 520 * u);
  light.setColorAt(0, QColor(255, 230, 160, 70));
  light.setColorAt(1, QColor(255, 230, 160, 0));
  painter.fillRect(rect(), light);

  // The best possible prize; the reveal has the stage to itself.
  const bool revealing = state_ == MiniGameState::Picking || state_ == MiniGameState::Finish;
  if (!best_.empty() && !revealing) {
    painter.setPen(palette.text_muted);
    painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
    painter.drawText(QRectF(0, 58 * u, width(), 30 * u), Qt::AlignCenter, texts_.best_prize);
    // The tiles are 84 units high around 134, so they start at 92, just under the caption that
    // ends at 88.
    PaintPrizes(painter, best_, QPointF(width() / 2.0, 134 * u), u, 1.0, 1.0);
  }
  for (int i = 0; i < 3; ++i) {
    const Box& box = boxes_[static_cast<std::size_t>(i)];
    const QPointF anchor = AnchorOf(i, u);
    // Poses are stored in layout units and scaled here, so an animation stays in proportion when
    // the window is resized midway.
    PaintBox(painter, box, anchor + QPointF(box.pose.x * u, box.pose.y * u), u);
  }
  // The level panel: the current gift, the level, the next gift.
  if (bottom_panel_) {
    // The panel's middle is 50 units above the bottom edge, as is that of the level label, a child
    // widget that Qt paints on top.
    const QRectF panel(width() / 2.0 - 260 * u, height() - 84 * u, 520 * u, 68 * u);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.surface_sunken);
    painter.drawRoundedRect(panel, 20 * u, 20 * u);
    QSvgRenderer gift(QString(":/kit/icons/chest.svg"));
    gift.render(&painter, QRectF(panel.left() + 14 * u, panel.top() + 8 * u, 52 * u, 52 * u));
    // Starting 66 units from the right edge, the 52-unit icon leaves the same 14-unit margin as
    // the left one.
    gift.render(&painter, QRectF(panel.right() - 66 * u, panel.top() + 8 * u, 52 * u, 52 * u));
  }
}

}  // namespace collections::ui
