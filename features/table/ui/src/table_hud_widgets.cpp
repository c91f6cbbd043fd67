/*
 * Draws the fixed widgets around the table: a top bar with buttons and a pill of game facts, a
 * sliding connection banner, and a scoreboard with a list of rounds. They hold display state and
 * get it through setters that mostly just store a value and ask for a repaint. Button presses on
 * the bar go to its delegate, while the scoreboard pulls its rows from a delegate when the list
 * fills them. The banner and the board animate through tweens tagged with ids, and each new run
 * kills the old tweens by id first, so two runs never write the same state.
 */
#include "table/ui/table_hud_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/scroll/recycled_list_widget.h"
#include "kit/ui/widgets/game_button.h"

namespace game::ui {
namespace {

// The name serves both as the object name, for lookup, and as the accessible name, since the
// button shows only an icon. The parent owns the button.
kit::ui::GameButton* RoundButton(const QString& icon, const char* name, QWidget* parent) {
  auto* button = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString(), parent);
  button->SetIconPath(icon);
  button->setObjectName(name);
  button->setAccessibleName(name);
  return button;
}

}  // namespace

// The top bar.

TopBarWidget::TopBarWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("TableTopBar");
  setAttribute(Qt::WA_TranslucentBackground);
  scoreboard_ = RoundButton(":/table/icons/scoreboard.svg", "ScoreboardButton", this);
  settings_ = RoundButton(":/table/icons/settings.svg", "SettingsButton", this);
  home_ = RoundButton(":/kit/icons/leave.svg", "LeaveTableButton", this);
  connect(scoreboard_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnScoreboardClicked();
  });
  connect(settings_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnSettingsClicked();
  });
  connect(home_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnHomeClicked();
  });
}

void TopBarWidget::SetGameMode(const std::string& text) {
  mode_ = QString::fromStdString(text);
  update();
}

void TopBarWidget::SetFinalScore(int score) {
  final_score_ = score;
  update();
}

int TopBarWidget::BarHeight() const {
  // Room for the buttons that resizeEvent places: 12 units above, 60 for the button and 12 below
  // make 84.
  return static_cast<int>(84 * kit::ui::UnitOf(this));
}

void TopBarWidget::resizeEvent(QResizeEvent*) {
  const double u = kit::ui::UnitOf(this);
  // Touch targets of 60 units with 12 between, 36 in from the edges where phones have cut-outs.
  const int size = static_cast<int>(kit::ui::kTouchMin * u);
  const int gap = static_cast<int>(kit::ui::kSpaceM * u);
  const int y = static_cast<int>(12 * u);
  // With buttons of 60 and gaps of 12, the three start at 36, 108 and 180 units.
  int x = static_cast<int>(36 * u);
  home_->setGeometry(x, y, size, size);
  x += size + gap;
  settings_->setGeometry(x, y, size, size);
  x += size + gap;
  scoreboard_->setGeometry(x, y, size, size);
}

void TopBarWidget::paintEvent(QPaintEvent*) {
  // PaintPill reads the mode, the score, the unit and the widget's width; the first three are
  // handed over here beside the drawing function.
  picture_.Draw(*this, {mode_, final_score_, kit::ui::UnitOf(this)},
                [this](QPainter& p) { PaintPill(p); });
}

void TopBarWidget::PaintPill(QPainter& p) const {
  // The game's facts: a dark pill at the right end of the bar, readable on either cloth (the
  // middle of the top edge is the top seat's: its panel and hidden hand).
  const double u = kit::ui::UnitOf(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QString score = QStringLiteral("%1 \u2605").arg(final_score_);
  const QFont mode_font = kit::ui::LookFont(kit::ui::TextStyle::Label, u);
  const QFont score_font = kit::ui::LookFont(kit::ui::TextStyle::Heading, u);
  const double mode_w = QFontMetricsF(mode_font).horizontalAdvance(mode_);
  const double score_w = QFontMetricsF(score_font).horizontalAdvance(score);
  const double pad = 20 * u;
  // The width is both texts plus 62 units: 20 before the mode, 10 on each side of the divider and
  // 22 after the score. The pill is anchored on the right, so longer text makes it grow to the
  // left.
  const double w = mode_w + score_w + pad * 3 + 2 * u;
  const QRectF pill(width() - 36 * u - w, 16 * u, w, 48 * u);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 28, 20, 175));
  p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.setFont(mode_font);
  p.setPen(QColor(0xee, 0xf3, 0xf0));
  p.drawText(QRectF(pill.left() + pad, pill.top(), mode_w + 1, pill.height()), Qt::AlignVCenter,
             mode_);
  // The divider and the target score in gold.
  const double divider = pill.left() + pad * 1.5 + mode_w;
  p.setPen(QPen(QColor(255, 255, 255, 70), 2 * u));
  p.drawLine(QPointF(divider, pill.top() + 12 * u), QPointF(divider, pill.bottom() - 12 * u));
  p.setFont(score_font);
  p.setPen(QColor(0xf5, 0xb8, 0x3a));
  // The extra 2 pixels, like the 1 for the mode above, keep rounding of the measured width from
  // cutting the last glyph.
  p.drawText(QRectF(divider + pad / 2, pill.top(), score_w + 2, pill.height()), Qt::AlignVCenter,
             score);
}

// The connection banner.

ConnectionBanner::ConnectionBanner(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QWidget(parent), tweens_(tweens), timing_(timing) {
  setObjectName("ConnectionBanner");
  // The banner lies over the table, so presses have to pass through it to whatever is below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

ConnectionBanner::~ConnectionBanner() {
  // Two ids cover the banner: this widget's address for the slide, and the address of the dots
  // counter for the dots loop or the closing sequence. Both kinds of callback use this object, so
  // both must end here.
  tweens_.Kill(engine::TweenId::ForObject(this));
  tweens_.Kill(engine::TweenId::ForObject(&dots_));
}

// Positions the banner for the current slide offset: 0 puts it wholly above the parent's top edge,
// 1 at the given top. With a unit of 1 and a top of 20, it moves from -56 to 20, and an offset of
// 0.5 gives -18. Without a parent it stays at x = 0.
void ConnectionBanner::Place(int top) {
  top_ = top;
  const double u = kit::ui::UnitOf(this);
  const int w = static_cast<int>(420 * u), h = static_cast<int>(56 * u);
  const int shown_y = top_;
  const int hidden_y = -h;
  const int y = hidden_y + static_cast<int>((shown_y - hidden_y) * offset_);
  setGeometry(parentWidget() != nullptr ? (parentWidget()->width() - w) / 2 : 0, y, w, h);
}

QString ConnectionBanner::Text() const {
  if (reconnected_) return connected_text_;
  return lost_text_ + QString(dots_, '.');
}

// Slides from the present offset, so an interrupted slide continues from where the banner is. It
// does not cancel an earlier slide; callers kill that id beforehand.
void ConnectionBanner::SlideTo(double to, float duration, float delay) {
  const double from = offset_;
  tweens_
      .To([] { return 0.0; },
          [this, from, to](double t) {
            offset_ = from + (to - from) * t;
            // The stored top is read on every step, so a call to Place during the slide changes
            // its destination without a jump back.
            Place(top_);
          },
          1.0, engine::Seconds(std::max(duration, 0.0001f)))
      .SetDelay(engine::Seconds(delay))
      .SetId(engine::TweenId::ForObject(this));
}

void ConnectionBanner::ShowDisconnected(const std::string& text) {
  lost_text_ = QString::fromStdString(text);
  tweens_.Kill(engine::TweenId::ForObject(this));
  // This id may hold the closing sequence of an earlier reconnect. Left running, it would hide the
  // banner again in the middle of the new outage.
  tweens_.Kill(engine::TweenId::ForObject(&dots_));
  shown_ = true;
  reconnected_ = false;
  dots_ = 0;
  show();
  raise();
  SlideTo(1.0, timing_.show, 0);
  // The dots: one, two, three, none, each for a step, for as long as the banner shows.
  auto dots = tweens_.CreateSequence();
  for (int n = 1; n <= 4; ++n) {
    dots.AppendCallback([this, n] {
      // The remainder turns steps 1, 2, 3, 4 into 1, 2, 3, 0 dots.
      dots_ = n % 4;
      update();
    });
    dots.AppendInterval(engine::Seconds(timing_.dot_step));
  }
  dots.SetLoops(-1);
  // The loop has no end of its own: it stops when this id is killed, by a reconnect, a new
  // disconnect or the destructor.
  dots.SetId(engine::TweenId::ForObject(&dots_));
}

void ConnectionBanner::ChangeToReconnectedAndThenHide(const std::string& text) {
  // Does nothing if no loss is on show. As the flag is cleared below, a second call during the
  // hold is ignored as well and does not restart it.
  if (!shown_) return;
  connected_text_ = QString::fromStdString(text);
  shown_ = false;
  tweens_.Kill(engine::TweenId::ForObject(this));
  // Stops the dots before the closing sequence takes over their id.
  tweens_.Kill(engine::TweenId::ForObject(&dots_));
  reconnected_ = true;
  update();
  auto seq = tweens_.CreateSequence();
  seq.AppendInterval(engine::Seconds(timing_.reconnected_hold));
  // The slide is a separate tween with its own id, not a part of this sequence. The interval after
  // it, of the same length, keeps the banner visible until the slide is over.
  seq.AppendCallback([this] { SlideTo(0.0, timing_.hide, 0); });
  seq.AppendInterval(engine::Seconds(timing_.hide));
  seq.AppendCallback([this] {
    reconnected_ = false;
    hide();
  });
  // Sharing the dots' id lets ShowDisconnected cancel the pending hide if the connection drops
  // again.
  seq.SetId(engine::TweenId::ForObject(&dots_));
}

void ConnectionBanner::paintEvent(QPaintEvent*) {
  const double u = kit::ui::UnitOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the outline, half of whose width falls outside the path and would be
  // clipped at the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
  // Red while lost, green once back: also told by the text and the mark, not by hue alone.
  p.setPen(QPen(QColor(0, 0, 0, 90), 2 * u));
  p.setBrush(reconnected_ ? QColor(0x1f, 0x9a, 0x55) : QColor(0xc0, 0x31, 0x38));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  p.setPen(Qt::white);
  p.setFont(kit::ui::LookFont(22 * u, true));
  const QString mark = reconnected_ ? QStringLiteral("\u2713") : QStringLiteral("!");
  p.drawText(QRectF(r.left() + 14 * u, r.top(), 30 * u, r.height()), Qt::AlignCenter, mark);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  // The text keeps its place while the dots run: it is laid from a fixed left edge.
  const QString full = reconnected_ ? Text() : QStringLiteral("Connection lost...");
  const double text_w = QFontMetricsF(p.font()).horizontalAdvance(full);
  p.drawText(QRectF(r.center().x() - text_w / 2 + 12 * u, r.top(), text_w + 4, r.height()),
             Qt::AlignVCenter | Qt::AlignLeft, Text());
}

// The scoreboard.

namespace {

// These sizes are shared by the row widget, the board's layout and its painting. A change here
// moves the cells and the headers together.
constexpr double kRoundColumn = 80;  // units
constexpr double kRowHeight = 36;
constexpr double kRowsTop = 100;     // from the card's top
constexpr double kRowsBottom = 110;  // room under the rows for the totals and the win line
constexpr double kListGutter = 11;   // the list's scroll indicator

// One round's row: the round, a cell per column, the latest round on a sunken strip and a
// line under every row but the two last.
class ScoreRowWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  void SetRow(views::ScoreRow row) {
    row_ = std::move(row);
    update();
  }
  const views::ScoreRow& Row() const { return row_; }
  void SetColumns(int columns) {
    columns_ = columns;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double u = kit::ui::UnitOf(this);
    const auto& palette = kit::ui::PaletteOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF line(rect());
    if (row_.highlighted) {
      p.setPen(Qt::NoPen);
      p.setBrush(palette.surface_sunken);
      p.drawRoundedRect(line, 8 * u, 8 * u);
    }
    const double round_w = kRoundColumn * u;
    // The clamp avoids a division by zero when no columns are set.
    const double col_w = (line.width() - round_w) / std::max(columns_, 1);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, u));
    p.setPen(palette.text_muted);
    p.drawText(QRectF(line.left() + 8 * u, 0, round_w, line.height()), Qt::AlignVCenter,
               QString::number(row_.round));
    p.setPen(palette.text);
    // Stops at the shorter of the column count and the row's cells, so a row with too few cells
    // leaves its last columns blank.
    for (int c = 0; c < columns_ && c < static_cast<int>(row_.cells.size()); ++c) {
      const auto& cell = row_.cells[static_cast<std::size_t>(c)];
      QString text = QString::number(cell.score);
      // A score of 12 with a memory of 3 reads "12 (3)".
      if (cell.with_memory) text += QStringLiteral(" (%1)").arg(cell.memory);
      p.drawText(QRectF(line.left() + round_w + c * col_w, 0, col_w, line.height()),
                 Qt::AlignCenter, text);
    }
    if (row_.line_below) {
      p.setPen(QPen(palette.outline, 1.5 * u));
      p.drawLine(line.bottomLeft(), line.bottomRight());
    }
  }

 private:
  views::ScoreRow row_;
  int columns_ = 2;
};

}  // namespace

// Builds the list with a factory for row widgets and a function that fills them, and starts
// hidden; ToggleVisibility opens the board.
ScoreboardWidget::ScoreboardWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QWidget(parent), tweens_(tweens), timing_(timing) {
  setObjectName("RoundScoreboard");
  list_ = new kit::ui::RecycledListWidget(
      {kRowHeight, 0, 0, 0}, [](QWidget* list) { return new ScoreRowWidget(list); }, this);
  // Row widgets are reused for other indexes, so both the column count and the data are set on
  // every fill. Without a delegate, a row is made from the index alone.
  list_->SetFillRow([this](QWidget* row, int index) {
    auto* line = static_cast<ScoreRowWidget*>(row);
    line->SetColumns(players_);
    line->SetRow(delegate_ != nullptr ? delegate_->RowAt(index) : views::ScoreRow{index + 1});
  });
  auto* next_round = new kit::ui::GameButton(kit::ui::ButtonKind::Green, QString(), this);
  next_round->setObjectName("ScoreboardNextRoundButton");
  // The press only closes the board; no delegate is told.
  connect(next_round, &QPushButton::clicked, this, [this] { Hide(); });
  next_round_ = next_round;
  hide();
}

ScoreboardWidget::~ScoreboardWidget() {
  tweens_.Kill(engine::TweenId::ForObject(this));
}

// Sets the fade of the header names. The list itself does not fade: it switches on at the first
// value above zero.
void ScoreboardWidget::SetPlayersOpacity(double opacity) {
  players_opacity_ = opacity;
  // The rows appear as the header fades in (an opacity effect on the list, a parent of row
  // widgets, renders them out of place).
  list_->setVisible(opacity > 0.0);
  update();
}

void ScoreboardWidget::SetButtonsOpacity(double opacity) {
  buttons_opacity_ = opacity;
  next_round_->setVisible(opacity > 0.0);
  // A button still fading in takes no press, as elsewhere in the product.
  next_round_->setEnabled(opacity >= 0.99);
  update();
}

void ScoreboardWidget::PlayOpening() {
  // An opening still running would fight the resets below over the same fields.
  tweens_.Kill(engine::TweenId::ForObject(this));
  ribbon_ = 0;
  SetPlayersOpacity(0);
  SetButtonsOpacity(0);
  // Makes a tween from 0 to 1 that feeds a setter. The lower bound on the duration keeps a timing
  // of zero from producing a tween without length.
  const auto tween = [this](std::function<void(double)> set, float seconds) {
    return tweens_.To([] { return 0.0; }, std::move(set), 1.0,
                      engine::Seconds(std::max(seconds, 0.0001f)));
  };
  auto opening = tweens_.CreateSequence();
  // The three steps run one after another: the ribbon unrolls, then the names and rows appear,
  // then the totals and the button. Only the ribbon has its own easing.
  opening.Append(tween(
                     [this](double t) {
                       ribbon_ = t;
                       update();
                     },
                     timing_.ribbon)
                     .SetEase(engine::Ease::InQuart));
  opening.Append(tween([this](double t) { SetPlayersOpacity(t); }, timing_.players));
  opening.Append(tween([this](double t) { SetButtonsOpacity(t); }, timing_.buttons));
  opening.SetId(engine::TweenId::ForObject(this));
}

// Returns a copy of what the row widget for this index holds, or nothing when the list has no
// widget for it, as for a row out of view.
std::optional<views::ScoreRow> ScoreboardWidget::ShownRow(int index) const {
  const auto* row = static_cast<const ScoreRowWidget*>(list_->RowFor(index));
  if (row == nullptr) return std::nullopt;
  return row->Row();
}

void ScoreboardWidget::SetPlayersCount(int count) {
  // At least one, because painting divides by it; at most four, the limit that the column setters
  // also apply to names and totals.
  players_ = std::clamp(count, 1, 4);
  // Row widgets otherwise learn the column count only when they are filled, so those already made
  // are updated here.
  for (int i = 0; i < list_->RowCount(); ++i) {
    static_cast<ScoreRowWidget*>(list_->Row(i))->SetColumns(players_);
  }
  update();
}

void ScoreboardWidget::SetRowCount(int count) {
  list_->SetItemCount(std::max(count, 0));
  // Brings the newest round into view when the rows do not all fit.
  list_->ScrollToEnd();
}

void ScoreboardWidget::ReloadRow(int index) {
  list_->UpdateItemAt(index);
}

void ScoreboardWidget::SetTotalScore(int column, int total) {
  // A column outside 0 to 3 is dropped silently, which keeps the array access in range.
  if (column < 0 || column >= 4) return;
  totals_[static_cast<std::size_t>(column)] = total;
  update();
}

void ScoreboardWidget::SetWinLine(const std::string& text) {
  win_line_ = QString::fromStdString(text);
  update();
}

void ScoreboardWidget::SetLabels(const std::string& title, const std::string& next_round) {
  title_ = QString::fromStdString(title);
  next_round_->setText(QString::fromStdString(next_round));
  update();
}

void ScoreboardWidget::SetColumnName(int column, const std::string& name) {
  if (column < 0 || column >= 4) return;
  names_[static_cast<std::size_t>(column)] = QString::fromStdString(name);
  update();
}

void ScoreboardWidget::ToggleVisibility() {
  if (isVisible()) {
    hide();
    return;
  }
  // The rows in view are asked for again, so the board opens on the models as they are.
  list_->ItemsChanged(0, list_->ItemCount());
  show();
  raise();
  // Restarts the opening from zero on every show, whatever an earlier, interrupted one left
  // behind.
  PlayOpening();
}

void ScoreboardWidget::Hide() {
  // Ends an opening in progress, so it does not go on changing a hidden board.
  tweens_.Kill(engine::TweenId::ForObject(this));
  hide();
}

QRectF ScoreboardWidget::Card() const {
  const double u = kit::ui::UnitOf(this);
  // The card is 600 units wide and centred, from 110 units below the top to 90 above the bottom.
  // At 1280 by 720 with a unit of 1, it spans x from 340 to 940 and y from 110 to 630. Layout,
  // painting and the outside-tap test all use this one rectangle.
  return QRectF(width() / 2.0 - 300 * u, 110 * u, 600 * u, height() - 200 * u);
}

void ScoreboardWidget::resizeEvent(QResizeEvent*) {
  const double u = kit::ui::UnitOf(this);
  const QRectF card = Card();
  const double pad = kit::ui::kSpaceXl * u;
  const double top = card.top() + kRowsTop * u;
  const double bottom = card.bottom() - kRowsBottom * u;
  // The list is wider than the columns by the gutter, so the scroll indicator stands beside the
  // cells and not over them. The clamp gives a low window an empty list instead of a negative
  // height.
  list_->setGeometry(QRectF(card.left() + pad, top, card.width() - 2 * pad + kListGutter * u,
                            std::max(0.0, bottom - top))
                         .toRect());
  const QSize button(static_cast<int>(220 * u), static_cast<int>(56 * u));
  next_round_->setGeometry(static_cast<int>(card.center().x() - button.width() / 2.0),
                           static_cast<int>(card.bottom() - 10 * u), button.width(),
                           button.height());
}

void ScoreboardWidget::mousePressEvent(QMouseEvent* event) {
  // A tap outside the card closes the board, as on a phone's sheet.
  if (!Card().contains(event->position())) Hide();
}

void ScoreboardWidget::paintEvent(QPaintEvent*) {
  const double u = kit::ui::UnitOf(this);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0, 0, 0, 110));
  const QRectF card = Card();
  p.setPen(QPen(palette.outline, 2 * u));
  p.setBrush(palette.surface);
  p.drawRoundedRect(card, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  const double pad = kit::ui::kSpaceXl * u;
  // The title on a ribbon across the card's head, unrolled from its middle as the board opens.
  {
    const QRectF ribbon(card.center().x() - 170 * u, card.top() + 10 * u, 340 * u, 48 * u);
    p.save();
    // The pair of translations makes the scaling work about the ribbon's centre, so it grows
    // evenly to both sides. The lower bound on the scale keeps the transform invertible when the
    // opening starts at zero.
    p.translate(ribbon.center());
    p.scale(std::max(ribbon_, 0.001), 1.0);
    p.translate(-ribbon.center());
    p.setPen(Qt::NoPen);
    p.setBrush(palette.tab_on.lip);
    p.drawRoundedRect(ribbon.translated(0, 3 * u), ribbon.height() / 2, ribbon.height() / 2);
    p.setBrush(palette.tab_on.face);
    p.drawRoundedRect(ribbon, ribbon.height() / 2, ribbon.height() / 2);
    p.setPen(palette.tab_on.text);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Title, u));
    p.drawText(ribbon, Qt::AlignCenter, title_);
    // Ends the horizontal scaling; without it the header and totals would be squeezed as well.
    p.restore();
  }
  const int columns = players_;
  const double round_w = kRoundColumn * u;
  // The rows' own width (the list keeps its gutter for the indicator), so columns line up.
  const double col_w = (card.width() - 2 * pad - round_w) / columns;
  const double y = card.top() + 64 * u;
  const double row_h = kRowHeight * u;
  // The header: the round mark and each player's name, fading in with the rows.
  p.setOpacity(players_opacity_);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
  p.setPen(palette.text_muted);
  p.drawText(QRectF(card.left() + pad + 8 * u, y, round_w, row_h), Qt::AlignVCenter,
             QStringLiteral("#"));
  for (int c = 0; c < columns; ++c) {
    const QString& name = names_[static_cast<std::size_t>(c)];
    // A long name is cut with an ellipsis 8 units short of the column, so neighbouring names do
    // not touch.
    p.drawText(QRectF(card.left() + pad + round_w + c * col_w, y, col_w, row_h), Qt::AlignCenter,
               p.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(col_w - 8 * u)));
  }
  // The totals and the win line at the card's foot, fading in with the button.
  p.setOpacity(buttons_opacity_);
  // The rows end 110 units above the card's bottom, so this line leaves 10 units of space under
  // them.
  const double totals_y = card.bottom() - 100 * u;
  p.setPen(QPen(palette.outline, 2 * u));
  p.drawLine(QPointF(card.left() + pad, totals_y), QPointF(card.right() - pad, totals_y));
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Heading, u));
  p.setPen(palette.text);
  p.drawText(QRectF(card.left() + pad + 8 * u, totals_y, round_w + 40 * u, 44 * u),
             Qt::AlignVCenter, QStringLiteral("\u03a3"));
  for (int c = 0; c < columns; ++c) {
    p.drawText(QRectF(card.left() + pad + round_w + c * col_w, totals_y, col_w, 44 * u),
               Qt::AlignCenter, QString::number(totals_[static_cast<std::size_t>(c)]));
  }
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Body, u));
  p.setPen(palette.text_muted);
  // The win line takes 52 to 16 units above the card's bottom edge, just clear of the button,
  // which starts at 10.
  p.drawText(QRectF(card.left() + pad, totals_y + 48 * u, card.width() - 2 * pad, 36 * u),
             Qt::AlignCenter, win_line_);
}

}  // namespace game::ui
