/*
 * Shows the screen where a game mode, a player count and a final score are chosen, and passes
 * presses to a delegate; the setters then bring the resulting state back to the widgets. Layout
 * derives the geometry from the widget's size and the look unit, and reapplies the progress of the
 * kozel panel and an open score list, so a resize in mid-animation does not disturb them. Both
 * drop-downs keep their progress in fields that their tweens write, which lets an opening turn
 * into a closing from where it stands. The tween callbacks carry a copy of the alive_ handle and
 * do nothing once the destructor has cleared it. A shield laid over the setup row blocks its
 * presses when the row must not respond.
 */
#include "matchmaking/ui/quick_game_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"
#include "kit/bones/pip_layout.h"
#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"

namespace matchmaking::ui {
namespace {

using views::GameModeTile;

// Rounds to the nearest pixel for the non-negative lengths used here: 17 units at 1.5 are 25.5, so
// 26.
int Px(double units, double unit) {
  return static_cast<int>(units * unit + 0.5);
}

// The layout, in units of the 1280 x 720 reference (see docs/look.md).
constexpr double kContentWidth = 1232;
constexpr double kTopBarY = 18;
constexpr double kTopBarHeight = 64;
constexpr double kSetupY = 100;
constexpr double kSetupHeight = 84;
constexpr double kTileWidth = 148;
constexpr double kSettingsWidth = 60;
constexpr double kPlayersWidth = 284;
constexpr double kHeaderWidth = 196;
constexpr double kCardsY = 204;
constexpr double kOptionHeight = 60;
constexpr double kKozelPanelWidth = 300;
// The drop-down's open and close: the texts fade in 0.25 s (out in 0.05 s), the height and
// the pointer take 0.1 s.
constexpr double kListMoveTime = 0.1;
constexpr double kListFadeInTime = 0.25;
constexpr double kListFadeOutTime = 0.05;

// A small upright bone with two halves of pips, drawn by the kit's bone painter in the tile's
// colours: the mark of a mode tile.
void PaintMiniBone(QPainter& painter, const QRectF& rect, int top, int bottom, QColor pip,
                   QColor face, QColor rim) {
  // Drops the alpha byte, so 0xfffdfaf2 becomes 0xfdfaf2.
  auto rgb = [](QColor colour) { return static_cast<std::uint32_t>(colour.rgb() & 0xffffffu); };
  const kit::bones::BoneSprite face_sprite{"Base_Vert", rgb(face), rgb(rim), rgb(rim)};
  const kit::bones::BoneSprite pip_sprite{"Point", rgb(pip), rgb(pip.darker(160)), 0xffffff};
  using kit::ui::BoneOrientation;
  kit::ui::PaintBoneFace(painter, rect, face_sprite, BoneOrientation::Vertical);
  // Indexed by half, so the first half shows `top` and the second `bottom`.
  const int values[2] = {top, bottom};
  for (int half = 0; half < 2; ++half) {
    const QRectF area = kit::ui::BoneHalf(rect, BoneOrientation::Vertical, half);
    for (int place = 0; place < kit::bones::kPipPlaces; ++place) {
      if (!kit::bones::PipLit(values[half], place)) continue;
      kit::ui::PaintPip(painter, kit::ui::PipCentre(area, place, BoneOrientation::Vertical),
                        kit::ui::PipRadius(rect), pip_sprite);
    }
  }
}

// The pips of each tile's bone.
std::pair<int, int> TilePips(GameModeTile mode) {
  // Has no default case, so a compiler can warn when a mode is added without its pips.
  switch (mode) {
    case GameModeTile::Draw:
      return {6, 6};
    case GameModeTile::Block:
      return {3, 3};
    case GameModeTile::AllFive:
      return {5, 0};
    case GameModeTile::Kozel:
      return {1, 2};
  }
  // Reached just for a value outside the four modes above.
  return {0, 0};
}

kit::RequestAnimatedButton::ButtonStates ToKit(views::RequestButtonState state) {
  return state == views::RequestButtonState::Requesting
             ? kit::RequestAnimatedButton::ButtonStates::Requesting
             : kit::RequestAnimatedButton::ButtonStates::Idle;
}

// A transparent layer that swallows presses over the area it covers.
class TouchShield final : public QWidget {
 public:
  explicit TouchShield(QWidget* parent) : QWidget(parent) { setObjectName("SetupTouchShield"); }

 protected:
  // A plain QWidget ignores mouse events, which sends them on to its parent; accepting them ends
  // them here.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

ModeTile::ModeTile(GameModeTile mode, const QString& text, QWidget* parent)
    : QPushButton(text, parent), mode_(mode) {
  setCursor(Qt::PointingHandCursor);
}

void ModeTile::SetActive(bool active) {
  active_ = active;
  // QPushButton knows nothing of active_, so the repaint has to be asked for.
  update();
}

void ModeTile::paintEvent(QPaintEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double margin = 3 * unit;
  // The body is inset to leave room for the shadow inside the widget, with more below than above:
  // at one pixel per unit, 3 at the sides, 1.5 at the top and 4.5 at the bottom.
  const QRectF body = QRectF(rect()).adjusted(margin, margin * 0.5, -margin, -margin * 1.5);
  const double radius = kit::ui::kRadiusM * unit;
  kit::ui::PaintSoftShadow(painter, body, radius, margin * 1.5, margin * 0.6, palette.shadow);
  const auto& colours = active_ ? palette.tab_on : palette.white;
  const QRectF face = kit::ui::PaintRaisedFace(painter, body, radius, 5 * unit, colours, isDown());
  // The bone takes 72% of the face's height up to 52 units, and is half as wide as it is high. A
  // face 80 high at one pixel per unit would give 57.6, so the bone is 26 x 52.
  const double bone_h = std::min(face.height() * 0.72, 52 * unit);
  const QRectF bone(face.left() + kit::ui::kSpaceM * unit, face.center().y() - bone_h / 2,
                    bone_h / 2, bone_h);
  const auto [top, bottom] = TilePips(mode_);
  PaintMiniBone(painter, bone, top, bottom, QColor(0x1f, 0x24, 0x2e), QColor(0xfd, 0xfa, 0xf2),
                active_ ? QColor(Qt::white) : palette.outline);
  // A line break in the text selects the Caption style, so that two lines go into the same tile.
  QFont font = kit::ui::LookFont(
      text().contains('\n') ? kit::ui::TextStyle::Caption : kit::ui::TextStyle::Label, unit);
  font.setBold(true);
  const QRectF label(bone.right() + kit::ui::kSpaceS * unit, face.top(),
                     face.right() - bone.right() - kit::ui::kSpaceM * unit, face.height());
  // A long name shrinks to fit rather than spill out of the tile.
  for (int step = 0; step < 6; ++step) {
    double widest = 0;
    for (const QString& line : text().split('\n')) {
      widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(line));
    }
    if (widest <= label.width()) break;
    // Tries at most six cuts of a tenth, not going below 8 pixels: 20 goes to 18, 16, 14, 12, 10
    // and 9. The font must be sized in pixels, since pixelSize returns -1 for one sized in points.
    font.setPixelSize(std::max(8, static_cast<int>(font.pixelSize() * 0.9)));
  }
  painter.setFont(font);
  kit::ui::PaintLabel(painter, label, text(), colours.text, unit, active_);
}

FinalScoreHeader::FinalScoreHeader(QWidget* parent) : QPushButton(parent) {
  setObjectName("FinalScoreHeader");
  setCursor(Qt::PointingHandCursor);
}

void FinalScoreHeader::SetPointerAngle(double degrees) {
  pointer_degrees_ = degrees;
  update();
}

void FinalScoreHeader::paintEvent(QPaintEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double margin = 3 * unit;
  const QRectF body = QRectF(rect()).adjusted(margin, margin * 0.5, -margin, -margin * 1.5);
  const double radius = kit::ui::kRadiusM * unit;
  kit::ui::PaintSoftShadow(painter, body, radius, margin * 1.5, margin * 0.6, palette.shadow);
  const QRectF face =
      kit::ui::PaintRaisedFace(painter, body, radius, 5 * unit, palette.white, isDown());
  const double arrow = 14 * unit;
  const QPointF centre(face.right() - kit::ui::kSpaceL * unit - arrow / 2, face.center().y());
  painter.save();
  // Moving the origin to the arrow's centre before rotating makes it turn on the spot; the other
  // order would swing it round the widget's corner.
  painter.translate(centre);
  painter.rotate(pointer_degrees_);
  QPainterPath path;
  // Y grows downwards, so at 0 degrees the tip points up, as for an open list; 180 turns it down,
  // as for a closed one.
  path.moveTo(-arrow / 2, arrow / 4);
  path.lineTo(0, -arrow / 4);
  path.lineTo(arrow / 2, arrow / 4);
  painter.setPen(QPen(palette.white.text, 3 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  // Drops the rotation before the label is drawn, so the text stays upright.
  painter.restore();
  // A text starting with a digit is a score and gets the Heading style, other texts the Label
  // style. The empty check comes first because at(0) needs a character.
  const bool number = !text().isEmpty() && text().at(0).isDigit();
  painter.setFont(
      kit::ui::LookFont(number ? kit::ui::TextStyle::Heading : kit::ui::TextStyle::Label, unit));
  // The label ends one arrow size left of the arrow's centre: for an arrow of 14 that leaves 7
  // pixels between them.
  const QRectF label(face.left() + kit::ui::kSpaceL * unit, face.top(),
                     centre.x() - arrow - face.left() - kit::ui::kSpaceL * unit, face.height());
  kit::ui::PaintLabel(painter, label, text(), palette.white.text, unit, false);
}

ScoreOptionButton::ScoreOptionButton(QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
}

void ScoreOptionButton::SetFade(double alpha) {
  // setAlphaF accepts values from 0 to 1, so the range is enforced before painting uses it.
  fade_ = std::clamp(alpha, 0.0, 1.0);
  update();
}

// Fades by giving the track and the text the same alpha. A fully faded button is still there and
// can be pressed, so blocking presses is left to SetOptionsClickable.
void ScoreOptionButton::paintEvent(QPaintEvent*) {
  const double unit = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body = QRectF(rect()).adjusted(2 * unit, 3 * unit, -2 * unit, -3 * unit);
  painter.setPen(Qt::NoPen);
  QColor track = isDown() ? palette.outline : palette.surface_sunken;
  track.setAlphaF(fade_);
  painter.setBrush(track);
  painter.drawRoundedRect(body, kit::ui::kRadiusS * unit, kit::ui::kRadiusS * unit);
  QColor text_colour = palette.text;
  text_colour.setAlphaF(fade_);
  painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Heading, unit));
  painter.setPen(text_colour);
  painter.drawText(body, Qt::AlignCenter, text());
}

QuickGameWidget::QuickGameWidget(engine::TweenManager& tweens, QuickGameLook look, QWidget* parent)
    : QWidget(parent), tweens_(tweens), look_(std::move(look)) {
  // The backdrop covers it whole: the screens beneath are not drawn for its repaints.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName("QuickGame");
  back_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u2190"), this);
  back_->setObjectName("QuickGameBack");
  connect(back_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBackPressed();
  });
  title_ = new kit::ui::TextLabel(look_.title, kit::ui::TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignCenter);

  setup_ = new QWidget(this);
  // The order matters in three places: look_.modes is read by the same index, Tile() uses the
  // enum's value as the index, and KozelPanelHome takes tile 3 as the kozel tile.
  constexpr std::array<GameModeTile, 4> kTiles = {GameModeTile::Draw, GameModeTile::Block,
                                                  GameModeTile::AllFive, GameModeTile::Kozel};
  for (std::size_t i = 0; i < kTiles.size(); ++i) {
    tiles_[i] = new ModeTile(kTiles[i], look_.modes[i], setup_);
    tiles_[i]->setObjectName(QString("ModeTile%1").arg(i));
    // The lambda needs its own copy, as it runs long after the loop has ended.
    const GameModeTile tile = kTiles[i];
    connect(tiles_[i], &QPushButton::clicked, this, [this, tile] {
      if (delegate_ != nullptr) delegate_->OnModeTilePressed(tile);
    });
  }
  kozel_settings_ =
      new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u25be"), setup_);
  kozel_settings_->setObjectName("KozelSettings");
  kozel_settings_->hide();
  connect(kozel_settings_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnKozelSettingsPressed();
  });

  players_track_ = new kit::ui::Panel(setup_);
  const std::array<QString, 2> counts = {look_.two_players, look_.four_players};
  for (std::size_t i = 0; i < 2; ++i) {
    players_[i] = new kit::ui::TabButton(counts[i], players_track_);
    players_[i]->setObjectName(QString("PlayersOption%1").arg(i));
    // Not checkable until SetPlayersCountOptions delivers the first data.
    players_[i]->setCheckable(false);
    const int count = i == 0 ? 2 : 4;
    connect(players_[i], &QPushButton::clicked, this, [this, i, count] {
      // Reads the stored data at the time of the press, so the handler follows later calls of
      // SetPlayersCountOptions without being connected again.
      const auto& option = i == 0 ? players_data_.two : players_data_.four;
      // Qt has already flipped a checkable button when clicked arrives, so the mark is put back
      // from the data. The chosen count is the disabled option, and pressing it reports nothing.
      players_[i]->setChecked(option.shown && !option.enabled);  // a press does not toggle
      if (delegate_ != nullptr && option.enabled) delegate_->OnPlayersCountPressed(count);
    });
  }
  score_header_ = new FinalScoreHeader(setup_);
  connect(score_header_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnFinalScoreHeaderPressed();
  });

  bet_items_ = new BetItemsWidget(tweens_, this);
  play_vs_friends_ =
      new kit::ui::RequestButton(tweens_, kit::ui::ButtonKind::Green, look_.play_vs_friends, this);
  play_vs_friends_->setObjectName("PlayVsFriends");
  play_vs_friends_->hide();
  connect(play_vs_friends_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnPlayVsFriendsPressed();
  });

  // Over the cards: the kozel panel and the final-score list.
  kozel_panel_ = new kit::ui::Card(this);
  kozel_panel_->setObjectName("KozelPanel");
  const std::array<QString, 2> choices = {look_.kozel_each, look_.kozel_partners};
  for (std::size_t i = 0; i < 2; ++i) {
    kozel_choices_[i] = new kit::ui::TabButton(choices[i], kozel_panel_);
    kozel_choices_[i]->setObjectName(QString("KozelChoice%1").arg(i));
    kozel_choices_[i]->setCheckable(true);
    const int choice = static_cast<int>(i);
    connect(kozel_choices_[i], &QPushButton::clicked, this, [this, choice] {
      // The chosen choice is not clickable.
      kozel_choices_[static_cast<std::size_t>(choice)]->setChecked(choice == kozel_choice_);
      // The mark moves when SetKozelChoice is called, not on the press itself, so the delegate can
      // refuse a choice by doing nothing.
      if (delegate_ != nullptr && choice != kozel_choice_) delegate_->OnKozelChoicePressed(choice);
    });
  }
  kozel_panel_->hide();

  list_ = new kit::ui::Card(this);
  list_->setObjectName("FinalScoreList");
  // Qt clips a child to its parent, so the rows in this holder are uncovered as the list grows.
  list_content_ = new QWidget(list_);
  list_->hide();

  shield_ = new TouchShield(this);
  shield_->hide();
  // Writes the check mark into the choices' texts, so it has to come after they are created.
  SetKozelChoice(0);
}

// The flag is cleared before the tweens are killed, so a callback that still runs from here on
// returns without touching the widgets.
QuickGameWidget::~QuickGameWidget() {
  *alive_ = false;
  kozel_tween_.Kill();
  list_sequence_.Kill();
}

void QuickGameWidget::SetModeActive(GameModeTile tile, bool active) {
  Tile(tile).SetActive(active);
}

void QuickGameWidget::SetKozelTileText(const std::string& text) {
  // Removes the space before a line break, so "A \nB" becomes "A\nB" and the space does not count
  // in the width the tile measures.
  Tile(GameModeTile::Kozel).setText(QString::fromStdString(text).replace(" \n", "\n"));
}

void QuickGameWidget::ShowKozelPanel(bool show, bool animate) {
  kozel_panel_open_ = show;
  kozel_tween_.Kill();
  // A closing panel stays on screen until it has shrunk, so its choices are disabled as soon as
  // the closing starts.
  for (auto* choice : kozel_choices_) choice->setEnabled(show);
  if (!animate) {
    ApplyKozelScale(show ? 1.0 : 0.0);
    return;
  }
  auto alive = alive_;
  // Starts from the current scale rather than from 0 or 1, so closing a panel that is open to 0.4
  // runs from 0.4 down without a jump.
  kozel_tween_ = tweens_
                     .FromTo(
                         [this, alive](double scale) {
                           if (*alive) ApplyKozelScale(scale);
                         },
                         kozel_scale_, show ? 1.0 : 0.0, engine::Seconds(look_.kozel_panel_time))
                     .SetEase(show ? engine::Ease::InQuad : engine::Ease::OutQuad);
}

void QuickGameWidget::ApplyKozelScale(double scale) {
  kozel_scale_ = std::clamp(scale, 0.0, 1.0);
  // The full-size rectangle is worked out anew at each step, so the panel follows the kozel tile
  // if a resize comes in mid-animation.
  const QRect home = KozelPanelHome();
  const int w = static_cast<int>(home.width() * kozel_scale_);
  const int h = static_cast<int>(home.height() * kozel_scale_);
  // Below two hundredths of its size the panel is hidden rather than shown as a speck.
  kozel_panel_->setVisible(kozel_scale_ > 0.02);
  // Grows downwards from a fixed top edge and evenly to both sides: at scale 0.5 a panel 300 wide
  // is 150 wide and starts 75 left of the same centre. The size stays at least one pixel.
  kozel_panel_->setGeometry(home.center().x() - w / 2, home.top(), std::max(1, w), std::max(1, h));
  kozel_panel_->raise();
}

void QuickGameWidget::SetKozelChoice(int choice) {
  kozel_choice_ = choice;
  // Rewrites both texts from look_, so the old mark disappears along with the old choice. A value
  // other than 0 or 1 leaves both unmarked.
  for (std::size_t i = 0; i < 2; ++i) {
    kozel_choices_[i]->setChecked(static_cast<int>(i) == choice);
    kozel_choices_[i]->setText(
        (static_cast<int>(i) == choice ? QString::fromUtf8("\u2713 ") : QString()) +
        (i == 0 ? look_.kozel_each : look_.kozel_partners));
  }
}

void QuickGameWidget::SetKozelSettingsButtonVisible(bool visible) {
  kozel_settings_->setVisible(visible);
  Layout();
}

void QuickGameWidget::SetKozelTouchCatcherActive(bool active) {
  // The attribute has the opposite sense of `active` and covers the panel's children too: when
  // inactive, presses pass through to what lies beneath.
  kozel_panel_->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
}

void QuickGameWidget::SetPlayersCountOptions(const views::PlayersCountViewData& data) {
  // Kept because the press handlers consult it later.
  players_data_ = data;
  const std::array<views::PlayersCountOptionViewData, 2> options = {data.two, data.four};
  for (std::size_t i = 0; i < 2; ++i) {
    // An enabled option is the other count, offered; the disabled one shown is the chosen
    // count, drawn as the chosen tab.
    players_[i]->setVisible(options[i].shown);
    // setChecked has no effect on a button that is not checkable, so this has to come first.
    players_[i]->setCheckable(true);
    players_[i]->setChecked(options[i].shown && !options[i].enabled);
    players_[i]->setCursor(options[i].enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // The options' width depends on how many of them are shown.
  Layout();
}

void QuickGameWidget::SetPlayVsFriendsVisible(bool visible) {
  play_vs_friends_->setVisible(visible);
}

void QuickGameWidget::SetPlayVsFriendsState(views::RequestButtonState state) {
  play_vs_friends_->Animation().SetState(ToKit(state));
}

void QuickGameWidget::SetSetupInteractive(bool interactive) {
  shield_->setVisible(!interactive);
  // Other widgets may have been raised since, and the shield works just while it is on top.
  if (!interactive) shield_->raise();
}

bool QuickGameWidget::SetupInteractive() const {
  return shield_->isHidden();
}

void QuickGameWidget::SetFinalScoreOptions(
    const std::vector<views::FinalScoreOptionViewData>& options) {
  option_data_ = options;
  // Buttons are created on demand and then reused, not deleted. After five options and then three,
  // five buttons exist, the last two are hidden and options_shown_ is 3.
  while (options_.size() < options.size()) {
    auto* button = new ScoreOptionButton(list_content_);
    const int slot = static_cast<int>(options_.size());
    button->setObjectName(QString("FinalScoreOption%1").arg(slot));
    connect(button, &QPushButton::clicked, this, [this, slot] {
      // The slot check keeps the lookup inside option_data_, which can be shorter than the row of
      // buttons. The index is read at the press, so a reused button reports the option it shows
      // now.
      if (delegate_ != nullptr && options_clickable_ && slot < options_shown_) {
        delegate_->OnFinalScoreOptionPressed(option_data_[static_cast<std::size_t>(slot)].index);
      }
    });
    options_.push_back(button);
  }
  options_shown_ = static_cast<int>(options.size());
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const bool shown = i < options.size();
    options_[i]->setVisible(shown);
    if (shown) options_[i]->setText(QString::number(options[i].value));
  }
  Layout();
}

void QuickGameWidget::SetOptionsClickable(bool clickable) {
  // The flag is checked in the press handler and the attribute stops the mouse. Both are needed,
  // since a press by keyboard or by click() does not pass through mouse delivery.
  options_clickable_ = clickable;
  list_content_->setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
}

void QuickGameWidget::ShowFinalScoreList() {
  // With no options there is nothing to open, and a second call while open must not restart the
  // animation.
  if (options_shown_ == 0 || list_open_) return;
  list_open_ = true;
  list_->show();
  list_->raise();
  // Rows still fading in do not respond; the sequence's completion turns presses on.
  SetOptionsClickable(false);
  // A closing that is still running would otherwise go on pulling the height and the alpha back to
  // 0.
  list_sequence_.Kill();
  auto alive = alive_;
  // Each of these tweens changes one value and passes on the other as last stored, so the fade and
  // the height can run for different times without overwriting each other.
  const auto fade = tweens_.FromTo(
      [this, alive](double a) {
        if (*alive) ApplyListProgress(list_height_share_, a);
      },
      list_alpha_, 1.0, engine::Seconds(kListFadeInTime));
  const auto grow = tweens_.FromTo(
      [this, alive](double h) {
        if (*alive) ApplyListProgress(h, list_alpha_);
      },
      list_height_share_, 1.0, engine::Seconds(kListMoveTime));
  const auto turn = tweens_.FromTo(
      [this, alive](double degrees) {
        if (*alive) score_header_->SetPointerAngle(degrees);
      },
      180.0, 0.0, engine::Seconds(kListMoveTime));
  list_sequence_ =
      tweens_.CreateSequence().Append(fade).Join(grow).Join(turn).OnComplete([this, alive] {
        if (*alive) SetOptionsClickable(true);
      });
}

void QuickGameWidget::HideFinalScoreList() {
  // Also makes a repeated call harmless: the closing under way is not restarted.
  if (options_shown_ == 0 || !list_open_) return;
  list_open_ = false;
  list_sequence_.Kill();
  // A row must not be picked from a list that is on its way out.
  SetOptionsClickable(false);
  auto alive = alive_;
  const auto shrink = tweens_.FromTo(
      [this, alive](double h) {
        if (*alive) ApplyListProgress(h, list_alpha_);
      },
      list_height_share_, 0.0, engine::Seconds(kListMoveTime));
  // The texts go in half the time the height takes, so they are gone before the rows are cut off.
  const auto fade = tweens_
                        .FromTo(
                            [this, alive](double a) {
                              if (*alive) ApplyListProgress(list_height_share_, a);
                            },
                            list_alpha_, 0.0, engine::Seconds(kListFadeOutTime))
                        .SetEase(engine::Ease::InCubic);
  const auto turn = tweens_.FromTo(
      [this, alive](double degrees) {
        if (*alive) score_header_->SetPointerAngle(degrees);
      },
      0.0, 180.0, engine::Seconds(kListMoveTime));
  list_sequence_ =
      tweens_.CreateSequence().Append(shrink).Join(fade).Join(turn).OnComplete([this, alive] {
        // The list stays shown while it shrinks and is hidden when the sequence completes.
        if (*alive) list_->hide();
      });
}

void QuickGameWidget::ApplyListProgress(double height_share, double text_alpha) {
  // The stored values are what the next opening or closing starts from, so they are updated before
  // anything is drawn with them.
  list_height_share_ = std::clamp(height_share, 0.0, 1.0);
  list_alpha_ = std::clamp(text_alpha, 0.0, 1.0);
  for (ScoreOptionButton* option : options_) option->SetFade(list_alpha_);
  const QRect home = ListHome();
  // Just the height changes: a list of 260 is 130 high at a share of 0.5. The rows keep their
  // size, and the height stays at least one pixel.
  list_->setGeometry(home.left(), home.top(), home.width(),
                     std::max(1, static_cast<int>(home.height() * list_height_share_)));
}

void QuickGameWidget::SetFinalScoreHeader(const std::string& text) {
  score_header_->setText(QString::fromStdString(text));
}

ModeTile& QuickGameWidget::Tile(GameModeTile tile) const {
  // Relies on the enum's values running from 0 in the order in which the constructor fills tiles_.
  return *tiles_[static_cast<std::size_t>(tile)];
}
QPushButton& QuickGameWidget::BackButton() const {
  return *back_;
}
QPushButton& QuickGameWidget::KozelSettingsButton() const {
  return *kozel_settings_;
}
QPushButton& QuickGameWidget::KozelChoice(int choice) const {
  // at() throws for an index out of range; a negative one turns into a huge unsigned value and is
  // caught too.
  return *kozel_choices_.at(static_cast<std::size_t>(choice));
}
QPushButton& QuickGameWidget::PlayersOption(int index) const {
  return *players_.at(static_cast<std::size_t>(index));
}
QPushButton& QuickGameWidget::FinalScoreHeaderButton() const {
  return *score_header_;
}
QPushButton& QuickGameWidget::FinalScoreOption(int index) const {
  // Accepts any button created so far, including ones hidden because the present list is shorter;
  // FinalScoreOptionsShown gives the number in use.
  return *options_.at(static_cast<std::size_t>(index));
}
int QuickGameWidget::FinalScoreOptionsShown() const {
  return options_shown_;
}
kit::ui::RequestButton& QuickGameWidget::PlayVsFriendsButton() const {
  return *play_vs_friends_;
}

void QuickGameWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

QRect QuickGameWidget::KozelPanelHome() const {
  const double unit = kit::ui::UnitOf(this);
  // The tile's geometry is relative to the setup row, while the panel is a child of the whole
  // screen, so the row's position is added.
  const QRect tile = tiles_[3]->geometry().translated(setup_->pos());
  const int w = Px(kKozelPanelWidth, unit);
  const int pad = Px(kit::ui::kSpaceXl, unit);
  const int h = 2 * Px(kOptionHeight, unit) + Px(kit::ui::kSpaceS, unit) + 2 * pad;
  // Centred under the tile but kept on the screen: 300 wide on a screen of 1280, its left edge
  // lies between 0 and 980. The inner max keeps the clamp's upper bound from falling below 0 on a
  // screen narrower than the panel.
  const int x = std::clamp(tile.center().x() - w / 2, 0, std::max(0, width() - w));
  return QRect(x, tile.bottom() + Px(kit::ui::kSpaceS, unit), w, h);
}

QRect QuickGameWidget::ListHome() const {
  const double unit = kit::ui::UnitOf(this);
  const QRect header = score_header_->geometry().translated(setup_->pos());
  const int pad = Px(kit::ui::kSpaceXl, unit);
  // Follows the number of options: three rows of 60 at one pixel per unit give 180 plus the two
  // pads.
  const int h = options_shown_ * Px(kOptionHeight, unit) + 2 * pad;
  return QRect(header.left(), header.bottom() + Px(kit::ui::kSpaceXs, unit), header.width(), h);
}

void QuickGameWidget::Layout() {
  const double unit = kit::ui::UnitOf(this);
  // The content stops growing at its reference width; beyond that the extra space goes evenly to
  // both sides.
  const int content_w =
      std::min(width() - Px(2 * kit::ui::kSpaceXl, unit), Px(kContentWidth, unit));
  const int left = (width() - content_w) / 2;
  const int bar_h = Px(kTopBarHeight, unit);
  back_->setGeometry(left, Px(kTopBarY, unit), Px(76, unit), bar_h);
  title_->setGeometry(left, Px(kTopBarY, unit), content_w, bar_h);

  const int setup_h = Px(kSetupHeight, unit);
  setup_->setGeometry(left, Px(kSetupY, unit), content_w, setup_h);
  const int gap = Px(kit::ui::kSpaceM, unit);
  int x = 0;
  for (ModeTile* tile : tiles_) {
    tile->setGeometry(x, 0, Px(kTileWidth, unit), setup_h);
    x += Px(kTileWidth, unit) + gap;
  }
  // After the loop x is one gap past the last tile, so the gap is taken back and a smaller one
  // used, which ties the button to the kozel tile.
  kozel_settings_->setGeometry(x - gap + Px(kit::ui::kSpaceXs, unit), 0, Px(kSettingsWidth, unit),
                               setup_h);
  const int header_w = Px(kHeaderWidth, unit);
  // The header and the players track are placed from the right edge, independently of the tiles,
  // which start at the left.
  score_header_->setGeometry(content_w - header_w, 0, header_w, setup_h);
  const int players_w = Px(kPlayersWidth, unit);
  players_track_->setGeometry(content_w - header_w - Px(kit::ui::kSpaceXl, unit) - players_w, 0,
                              players_w, setup_h);
  const int track_pad = Px(kit::ui::kSpaceS, unit);
  // Asks isHidden because Layout can run before the screen is shown, when isVisible would be false
  // for both options.
  const int shown = (players_[0]->isHidden() ? 0 : 1) + (players_[1]->isHidden() ? 0 : 1);
  // The options shown share the track: for 284 with a pad of 8, two get 134 each and a single one
  // gets 268. With none shown the divisor is 2, which avoids dividing by zero.
  const int option_w = (players_w - 2 * track_pad) / std::max(1, shown == 0 ? 2 : shown);
  int option_x = track_pad;
  for (auto* option : players_) {
    if (option->isHidden()) continue;
    option->setGeometry(option_x, track_pad, option_w, setup_h - 2 * track_pad);
    option_x += option_w;
  }
  shield_->setGeometry(setup_->geometry());

  const int cards_y = Px(kCardsY, unit);
  const int bottom = height() - Px(kit::ui::kSpaceL, unit);
  // The cards fill the height between the setup row and the bottom margin, and the play button is
  // centred in the same area.
  bet_items_->setGeometry(left, cards_y, content_w, bottom - cards_y);
  const QSize play(Px(320, unit), Px(84, unit));
  play_vs_friends_->setGeometry(width() / 2 - play.width() / 2,
                                (cards_y + bottom) / 2 - play.height() / 2, play.width(),
                                play.height());

  // The kozel panel's choices, laid out at full size (the panel is scaled by its geometry).
  const QRect panel = KozelPanelHome();
  const int pad = Px(kit::ui::kSpaceXl, unit);
  const int option_h = Px(kOptionHeight, unit);
  for (std::size_t i = 0; i < 2; ++i) {
    kozel_choices_[i]->setGeometry(
        pad, pad + static_cast<int>(i) * (option_h + Px(kit::ui::kSpaceS, unit)),
        panel.width() - 2 * pad, option_h);
  }
  // Moves the panel to its new home at the scale it has now, whether it is at rest or in
  // mid-animation.
  ApplyKozelScale(kozel_scale_);

  const QRect list = ListHome();
  // Sized from the fully open list, so the rows do not shift while the list's height is animated.
  list_content_->setGeometry(pad, pad, list.width() - 2 * pad, list.height() - 2 * pad);
  for (int i = 0; i < options_shown_; ++i) {
    options_[static_cast<std::size_t>(i)]->setGeometry(0, i * option_h, list.width() - 2 * pad,
                                                       option_h);
  }
  // A closed list needs no geometry here, as the opening tweens compute it from ListHome.
  if (list_->isVisible()) ApplyListProgress(list_height_share_, list_alpha_);
  // Comes last because ApplyKozelScale raises the kozel panel, which would otherwise end up above
  // the shield.
  if (!shield_->isHidden()) shield_->raise();
}

void QuickGameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // WA_OpaquePaintEvent means Qt does not clear the area first, so the backdrop has to cover the
  // whole rectangle.
  kit::ui::PaintBackdrop(painter, rect(), kit::ui::PaletteOf(this));
}

}  // namespace matchmaking::ui
