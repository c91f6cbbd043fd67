/*
 * Builds the daily missions screen: a back button, a title and timer line, and a scrolling column
 * of mission rows. A presenter drives it through setters and hears clicks through delegate
 * pointers, which may be null. A row keeps one status that picks the children on show and what is
 * painted, so a status change goes through ApplyStatus and a repaint. The list keeps rows in
 * display order and parks removed ones in a spare pool, from which InsertRow takes before it
 * builds a new row. Positions are worked out in code from the look's unit, on each resize and
 * whenever the number of rows changes.
 */
#include "rewards/ui/daily_missions_widget.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace rewards::ui {
namespace {

using kit::ui::ButtonKind;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::MissionRowStatus;

// Sizes here are in reference units and become pixels only through U or a multiplication by
// UnitOf.
constexpr double kRowH = 112;
constexpr double kRowGap = 12;
constexpr double kIcon = 72;
constexpr double kTopBand = 88;      // the lobby's top bar above the list
constexpr double kBottomBand = 112;  // and its bottom bar below
constexpr double kMaxWidth = 1180;
constexpr const char* kDefaultIcon = ":/kit/icons/star.svg";

// Truncates towards zero, so 75 units at a unit of 0.5 give 37 pixels. Sums of several U values
// can therefore fall a pixel or so short of U of the sum.
int U(const QWidget* w, double units) {
  return static_cast<int>(units * kit::ui::UnitOf(w));
}

// The kit's icon of that name, else the default one: the stand-in names icons by the kit's
// file names ("star", "trophy"); any other address has no picture in the client.
QString IconFor(const std::string& address) {
  // Only the part after the last slash counts: "missions/trophy" looks for
  // ":/kit/icons/trophy.svg". An empty address, or one that ends in a slash, gives an empty name
  // and so the default icon.
  const QString name = QString::fromStdString(address).section('/', -1);
  const QString path = ":/kit/icons/" + name + ".svg";
  return !name.isEmpty() && QFile::exists(path) ? path : QString(kDefaultIcon);
}

// The icon in shades of grey, its transparency kept.
QImage GreyIcon(const QString& path, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the icon is drawn over it.
  image.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the image before the loop
    // below edits the pixels directly.
    QPainter p(&image);
    QSvgRenderer(path).render(&p, QRectF(0, 0, side, side));
  }
  for (int y = 0; y < side; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) {
      // The colours are premultiplied, and a weighted mean of them cannot exceed the alpha, so the
      // result is still a valid premultiplied pixel. Half-transparent red (128, 0, 0, alpha 128)
      // becomes grey 128 * 11 / 32 = 44 with alpha 128.
      const int grey = qGray(line[x]);
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return image;
}

}  // namespace

MissionRowWidget::MissionRowWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), icon_path_(kDefaultIcon), reward_icon_path_(":/kit/icons/coin.svg") {
  description_ = new TextLabel({}, TextStyle::Heading, this);
  description_->SetWordWrap(true);
  progress_ = new TextLabel({}, TextStyle::Caption, this);
  progress_->SetRole(kit::ui::TextRole::Muted);
  progress_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  reward_value_ = new TextLabel({}, TextStyle::Heading, this);
  reward_value_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  reward_icon_ = new kit::ui::IconView(reward_icon_path_, 34, this);
  change_ = new kit::ui::RequestButton(tweens, ButtonKind::White, {}, this);
  change_->setObjectName(kChangeName);
  change_->SetIconPath(":/rewards/change.svg");
  collect_ = new kit::ui::RequestButton(tweens, ButtonKind::Green, {}, this);
  collect_->setObjectName(kCollectName);
  collect_->SetIconPath(reward_icon_path_);
  more_info_ = new kit::ui::GameButton(ButtonKind::White, {}, this);
  more_info_->setObjectName(kMoreInfoName);
  // The delegate is looked up at the moment of the click, so it can be swapped or cleared at any
  // time without reconnecting; with none set the click does nothing.
  connect(change_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnChange();
  });
  connect(collect_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCollect();
  });
  connect(more_info_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnMoreInfo();
  });
  // Must come after all the children exist, since it shows, hides and recolours them to match the
  // initial status.
  ApplyStatus();
}

void MissionRowWidget::SetTexts(const views::DailyMissionsTexts& texts) {
  // The VIP text has no label of its own; paintEvent draws it on the ribbon, hence the repaint
  // request.
  vip_only_ = QString::fromStdString(texts.vip_only);
  more_info_->setText(QString::fromStdString(texts.more_info));
  update();
}

void MissionRowWidget::SetDescription(const std::string& text) {
  description_->SetText(QString::fromStdString(text));
}

void MissionRowWidget::SetPreviewImage(const std::string& address) {
  icon_path_ = IconFor(address);
  update();
}

void MissionRowWidget::SetStatus(MissionRowStatus status) {
  status_ = status;
  ApplyStatus();
}

// The text goes to the label, while the bar is painted from the fraction. Values outside the range
// are clamped, so 1.4 fills the bar exactly and a negative one leaves it empty.
void MissionRowWidget::SetProgress(const std::string& text, float fraction) {
  progress_->SetText(QString::fromStdString(text));
  fraction_ = std::clamp(fraction, 0.0f, 1.0f);
  update();
}

// The amount is written in two places because only one is on show at a time: the label until the
// mission is completed, then the collect button.
void MissionRowWidget::SetRewardValue(const std::string& text) {
  reward_value_->SetText(QString::fromStdString(text));
  collect_->setText(QString::fromStdString(text));
}

// Both the loose icon and the collect button take the same picture, for the same reason as the
// amount. Anything but Tickets gets the coin.
void MissionRowWidget::SetRewardIcon(views::MissionRewardIcon icon) {
  reward_icon_path_ =
      icon == views::MissionRewardIcon::Tickets ? ":/kit/icons/ticket.svg" : ":/kit/icons/coin.svg";
  reward_icon_->SetPath(reward_icon_path_);
  collect_->SetIconPath(reward_icon_path_);
}

void MissionRowWidget::SetChangeButtonShown(bool shown) {
  change_shown_ = shown;
  change_->setVisible(shown);
}

// Only the button's animation state changes here; the row's status stays as it is until SetStatus
// is called.
void MissionRowWidget::SetCollecting(bool waiting) {
  collect_->Animation().SetState(waiting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                         : kit::RequestAnimatedButton::ButtonStates::Idle);
}

void MissionRowWidget::SetChanging(bool waiting) {
  change_->Animation().SetState(waiting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                        : kit::RequestAnimatedButton::ButtonStates::Idle);
}

// Gives the point where the collect button's icon is taken to sit: half the button's height plus
// 10 units from its left edge, at mid height. It relies on Layout having placed the button.
engine::Vec3 MissionRowWidget::CollectIconPosition() const {
  const QWidget* stage = window();
  const QPoint centre =
      collect_->mapTo(stage, QPoint(collect_->height() / 2 + U(this, 10), collect_->height() / 2));
  // Reference units, y up from the centre, as the stage counts.
  const double unit = kit::ui::UnitOf(this);
  // In a 1920 by 1080 window with a unit of 1, a point at (1500, 400) becomes (540, 140, 0). The
  // vertical difference is reversed because Qt's y grows downwards.
  return {static_cast<float>((centre.x() - stage->width() / 2.0) / unit),
          static_cast<float>((stage->height() / 2.0 - centre.y()) / unit), 0.0f};
}

// A child counts as visible in Qt only when its parents are too. While the row itself is off
// screen the answer therefore comes from the label's own hidden flag, which ApplyStatus sets.
bool MissionRowWidget::RewardShown() const {
  return reward_value_->isVisible() || (!isVisible() && !reward_value_->isHidden());
}

// The one place that turns the status into visible children. Locked shows the info button and
// mutes the texts, Completed swaps the reward for the collect button, and Active may show the
// change button. Clicks need no status check because a hidden button cannot be clicked.
void MissionRowWidget::ApplyStatus() {
  const bool locked = status_ == MissionRowStatus::Locked;
  const bool completed = status_ == MissionRowStatus::Completed;
  progress_->setVisible(!locked);
  reward_value_->setVisible(!completed);
  reward_icon_->setVisible(!completed);
  collect_->setVisible(completed);
  more_info_->setVisible(locked);
  // The wish to show the button is remembered apart from the status, so it takes effect again when
  // the row returns to Active.
  change_->setVisible(status_ == MissionRowStatus::Active && change_shown_);
  description_->SetRole(locked ? kit::ui::TextRole::Muted : kit::ui::TextRole::Primary);
  reward_value_->SetRole(locked ? kit::ui::TextRole::Muted : kit::ui::TextRole::Primary);
  update();
}

void MissionRowWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Works from the right edge inwards, and the description gets what is left. For a row of 1180 by
// 112 at a unit of 1, the buttons start at 962, the reward icon at 908 and its value at 778, so
// the texts run from 110 to 758.
void MissionRowWidget::Layout() {
  const int pad = U(this, 18);
  const int text_x = pad + U(this, kIcon + 20);
  const int button_w = U(this, 200);
  const int button_h = U(this, kit::ui::kTouchMin);
  const int right = width() - pad;
  const int button_x = right - button_w;
  const int by = (height() - button_h) / 2;
  // Collect and info share one rectangle, as ApplyStatus never shows both. The narrower change
  // button is aligned to the same right edge.
  collect_->setGeometry(button_x, by, button_w, button_h);
  more_info_->setGeometry(button_x, by, button_w, button_h);
  const int change_w = U(this, 72);
  change_->setGeometry(button_x + button_w - change_w, by, change_w, button_h);
  // The reward sits left of the buttons.
  const int reward_right = button_x - U(this, 20);
  const int icon_side = U(this, 34);
  reward_icon_->setGeometry(reward_right - icon_side, (height() - icon_side) / 2, icon_side,
                            icon_side);
  reward_value_->setGeometry(reward_right - icon_side - U(this, 130), 0, U(this, 124), height());
  // A narrow row could make this negative, so it stops at zero; paintEvent then derives the bar's
  // width from the same number through the progress label.
  const int text_w = std::max(0, reward_right - icon_side - U(this, 150) - text_x);
  description_->setGeometry(text_x, U(this, 14), text_w, U(this, 56));
  progress_->setGeometry(text_x, height() - U(this, 42), text_w, U(this, 26));
}

void MissionRowWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const bool locked = status_ == MissionRowStatus::Locked;
  // The face is smaller than the widget, with most of the margin at the bottom, because painting
  // is clipped to the widget and the shadow falls below the face.
  const QRectF face = QRectF(rect()).adjusted(2 * u, 2 * u, -2 * u, -6 * u);
  kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusM * u, 6 * u, 3 * u, palette.shadow);
  p.setPen(QPen(palette.outline, 1.5 * u));
  p.setBrush(locked ? palette.surface_sunken : palette.surface);
  p.drawRoundedRect(face, kit::ui::kRadiusM * u, kit::ui::kRadiusM * u);

  // The icon on its disc; grey and dimmed when locked.
  const double pad = 18 * u;
  const QRectF disc(face.left() + pad, face.center().y() - kIcon * u / 2, kIcon * u, kIcon * u);
  p.setPen(Qt::NoPen);
  p.setBrush(locked ? palette.outline : kit::ui::Shade(palette.accent, 0.7));
  p.drawEllipse(disc);
  const QRectF icon = disc.adjusted(14 * u, 14 * u, -14 * u, -14 * u);
  if (locked) {
    p.setOpacity(0.6);
    // The grey picture is made at device pixels to stay sharp: 44 units at a unit of 1 and a pixel
    // ratio of 2 give an image of 88 pixels, drawn back into 44.
    p.drawImage(icon, GreyIcon(icon_path_, static_cast<int>(icon.width() * devicePixelRatioF())));
    // Opacity stays on the painter until changed, so it is restored before the lock and the ribbon
    // are drawn.
    p.setOpacity(1.0);
    // The lock on the icon's corner.
    const QRectF lock(disc.right() - 26 * u, disc.bottom() - 26 * u, 24 * u, 20 * u);
    p.setBrush(palette.text_muted);
    p.drawRoundedRect(lock, 4 * u, 4 * u);
    p.setPen(QPen(palette.text_muted, 3 * u));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse.
    // The arc's box is centred on the lock's top edge, which is where both ends of the shackle
    // land.
    p.drawArc(QRectF(lock.left() + 5 * u, lock.top() - 10 * u, 14 * u, 20 * u), 0, 180 * 16);
  } else {
    QSvgRenderer(icon_path_).render(&p, icon);
  }

  // The progress bar, or the VIP ribbon in its place.
  const double text_x = disc.right() + 20 * u;
  // The bar keeps 80 units free for the right-aligned progress text on the same line. A label 648
  // wide at a unit of 1 gives a bar of 568.
  const double bar_w = std::max(0.0, progress_->geometry().width() - 80 * u);
  const QRectF track(text_x, face.bottom() - 34 * u, bar_w, 14 * u);
  if (!locked) {
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surface_sunken);
    p.drawRoundedRect(track, 7 * u, 7 * u);
    if (fraction_ > 0.0f) {
      p.setBrush(status_ == MissionRowStatus::Completed ? palette.green.face : palette.fill);
      // The fill is never narrower than it is high, or its rounded ends would not fit: 1% of a 568
      // bar would be under 6 units, and 14 are drawn instead. Zero progress is left out above so
      // that it does not show as a dot.
      p.drawRoundedRect(
          QRectF(track.topLeft(),
                 QSizeF(std::max(track.height(), track.width() * fraction_), track.height())),
          7 * u, 7 * u);
    }
  } else {
    const QRectF ribbon(text_x, face.bottom() - 42 * u, 170 * u, 30 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.accent);
    p.drawRoundedRect(ribbon, 6 * u, 6 * u);
    p.setFont(kit::ui::LookFont(TextStyle::Caption, u));
    kit::ui::PaintLabel(p, ribbon, vip_only_, QColor(Qt::white), u, true);
  }
  // The green check mark of a completed mission, left of the collect button.
  if (status_ == MissionRowStatus::Completed) {
    // Stands where the reward icon is in other states, which ApplyStatus has hidden for a
    // completed mission. At a unit of 1 it leaves 20 pixels to the button.
    const QRectF mark(collect_->geometry().left() - 64 * u, face.center().y() - 22 * u, 44 * u,
                      44 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.green.face);
    p.drawEllipse(mark);
    QPainterPath tick;
    tick.moveTo(mark.left() + 11 * u, mark.center().y());
    tick.lineTo(mark.left() + 19 * u, mark.bottom() - 12 * u);
    tick.lineTo(mark.right() - 10 * u, mark.top() + 13 * u);
    p.setPen(QPen(Qt::white, 5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
}

// The tween manager is kept by reference for rows built later in InsertRow, so it has to outlive
// this widget's use of it.
DailyMissionsWidget::DailyMissionsWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  back_ = new kit::ui::GameButton(ButtonKind::White, {}, this);
  back_->setObjectName(kMissionsBackName);
  back_->SetIconPath(":/rewards/back.svg");
  title_ = new TextLabel({}, TextStyle::Title, this);
  timer_label_ = new TextLabel({}, TextStyle::Body, this);
  timer_label_->SetRole(kit::ui::TextRole::Muted);
  timer_label_->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Scrolled by the wheel or by dragging; the platform's bar would not match the look.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(
      "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  // Created without a parent because setWidget hands it to the scroll area, which then owns it and
  // the rows inside it.
  column_ = new QWidget;
  column_->setAttribute(Qt::WA_TranslucentBackground);
  scroll_->setWidget(column_);
  // The scroll area must not size the column itself: Layout gives it the height of all the rows,
  // and that height is what makes it scroll.
  scroll_->setWidgetResizable(false);
  connect(back_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBack();
  });
}

DailyMissionsWidget::~DailyMissionsWidget() = default;

void DailyMissionsWidget::SetTexts(const views::DailyMissionsTexts& texts) {
  texts_ = texts;
  back_->setText(QString::fromStdString(texts.back));
  title_->SetText(QString::fromStdString(texts.title));
  for (auto* row : rows_) row->SetTexts(texts);
  // Parked rows are translated as well, since InsertRow gives texts only to rows it has just
  // built.
  for (auto* row : spare_) row->SetTexts(texts);
  // The caption may have changed, so the last time is put into it again. With the caption "New in
  // {0}" and the time "05:12" the label reads "New in 05:12".
  SetTimerText(timer_);
}

void DailyMissionsWidget::SetTimerText(const std::string& text) {
  timer_ = text;
  // The language's own word order: the time goes where the line's {0} stands.
  timer_label_->SetText(QString::fromStdString(texts_.timer_caption)
                            .replace(QStringLiteral("{0}"), QString::fromStdString(text)));
}

QString DailyMissionsWidget::TimerText() const {
  return timer_label_->Text();
}

// A reused row keeps the description, status, progress and icons of its last use, so the caller
// should set them all again. The returned reference stays good after removal, because rows are
// parked and not deleted.
views::IMissionRowView& DailyMissionsWidget::InsertRow(int index) {
  MissionRowWidget* row = nullptr;
  if (!spare_.empty()) {
    row = spare_.back();
    spare_.pop_back();
  } else {
    row = new MissionRowWidget(tweens_, column_);
    row->SetTexts(texts_);
  }
  row->SetDelegate(nullptr);
  // An index out of range goes to the nearest end: 9 in a list of three appends the row at
  // position 3.
  index = std::clamp(index, 0, static_cast<int>(rows_.size()));
  rows_.insert(rows_.begin() + index, row);
  row->show();
  Layout();
  return *row;
}

void DailyMissionsWidget::RemoveRow(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  MissionRowWidget* row = rows_[static_cast<std::size_t>(index)];
  rows_.erase(rows_.begin() + index);
  // Clearing the delegate cuts the parked row off from the mission it used to show.
  row->SetDelegate(nullptr);
  row->hide();
  spare_.push_back(row);
  Layout();
}

void DailyMissionsWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void DailyMissionsWidget::Layout() {
  const int margin = U(this, 28);
  back_->setGeometry(margin, U(this, 16), U(this, 160), U(this, 56));
  // The list is centred and stops growing at its maximum width. At a unit of 1 a window 1920 wide
  // gives a list of 1180 starting at 370, while one 800 wide gives 744 starting at 28.
  const int list_w = std::min(width() - 2 * margin, U(this, kMaxWidth));
  const int list_x = (width() - list_w) / 2;
  const int head_y = U(this, kTopBand);
  title_->setGeometry(list_x, head_y, list_w / 2, U(this, 48));
  timer_label_->setGeometry(list_x + list_w / 2, head_y, list_w / 2, U(this, 48));
  const int list_y = head_y + U(this, 60);
  scroll_->setGeometry(list_x, list_y, list_w,
                       std::max(0, height() - list_y - U(this, kBottomBand)));
  const int row_h = U(this, kRowH);
  const int gap = U(this, kRowGap);
  const int count = static_cast<int>(rows_.size());
  const int row_w = list_w;
  // Each row brings its gap with it, the last one too. Three rows at a unit of 1 make a column of
  // 3 * 124 = 372 pixels, with the last row ending at 360.
  column_->resize(row_w, std::max(0, count * (row_h + gap)));
  for (int i = 0; i < count; ++i) rows_[i]->setGeometry(0, i * (row_h + gap), row_w, row_h);
}

}  // namespace rewards::ui
