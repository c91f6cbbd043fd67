/*
 * Lays out groups of inventory cards in a scrolling list and places a rewards pop-over above it.
 * ShowGroups() matches the cards to the new data by item id, and Place() then computes all
 * positions; scrolling and resizing run Place() again. Scroll offset, content height and the
 * pop-over's point are kept in layout units and turned into pixels only when placed. Presses on
 * cards go out through the delegate, which is looked up at the press and may be null.
 */
#include "collections/ui/inventory_widget.h"

#include <QPainter>
#include <algorithm>

#include "collections/ui/inventory_item_widget.h"
#include "collections/ui/rewards_popover.h"
#include "inventory_units.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/text_label.h"

namespace collections::ui {
namespace {

// The list's measures, in units.
constexpr double kTopBar = 88;      // the lobby's top bar and a gap
constexpr double kBottomBar = 100;  // the lobby's bottom bar and a gap
constexpr double kHeading = 56;     // the screen's title
constexpr double kMaxWidth = 960;
constexpr double kGroupTitle = 48;
constexpr double kRowHeight = 230;
constexpr double kGroupGap = 12;
// Place() divides the list's width by this, so a row with more items would run past the right
// edge.
constexpr int kColumns = 3;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

InventoryWidget::InventoryWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  setObjectName("Inventory");
  title_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignCenter);
  // The viewport clips its child to the list's rectangle; scrolling moves content_ up inside it.
  viewport_ = new QWidget(this);
  content_ = new QWidget(viewport_);
  empty_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, this);
  empty_->SetRole(kit::ui::TextRole::Muted);
  empty_->SetAlignment(Qt::AlignCenter);
  popover_ = new RewardsPopover(
      [this] {
        popover_->hide();
        if (delegate_ != nullptr) delegate_->OnChestDetailsPressed();
      },
      this);
  // The list drags from anywhere its cards' buttons do not take the press.
  viewport_->installEventFilter(this);
}

InventoryWidget::~InventoryWidget() = default;

void InventoryWidget::SetTitle(const std::string& title, const std::string& empty_text) {
  title_->SetText(Q(title));
  empty_->SetText(Q(empty_text));
}

void InventoryWidget::ShowGroups(const std::vector<views::InventoryGroupViewData>& groups) {
  groups_ = groups;
  // Reuse the cards of items still listed; make the new ones, drop the rest.
  std::map<int, InventoryItemWidget*> kept;
  for (const auto& group : groups_) {
    for (const auto& row : group.rows) {
      for (const auto& data : row) {
        auto it = items_.find(data.id);
        InventoryItemWidget* card = nullptr;
        if (it != items_.end()) {
          card = it->second;
          // Taken out of items_, so that what remains there after the loop is no longer listed.
          // With cards 1, 2, 3 and a new list 2, 3, 4, the cards 2 and 3 move to `kept`, 4 is made
          // and 1 is deleted. An id must occur only once across the groups.
          items_.erase(it);
        } else {
          InventoryItemWidget::Presses presses;
          presses.open = [this](int id) {
            if (delegate_) delegate_->OnOpenPressed(id);
          };
          presses.use = [this](int id) {
            if (delegate_) delegate_->OnUsePressed(id);
          };
          presses.purchase = [this](int id) {
            if (delegate_) delegate_->OnPurchasePressed(id);
          };
          presses.info = [this](int id, QPoint centre) {
            auto* card = Item(id);
            if (!delegate_ || !card) return;
            // From the card's coordinates to this widget's, then to units, which SetAtPosition()
            // takes: pixel (300, 150) at a scale of 1.5 becomes (200, 100).
            const QPoint at = card->mapTo(this, centre);
            const double u = kit::ui::UnitOf(this);
            delegate_->OnInfoPressed(id, static_cast<float>(at.x() / u),
                                     static_cast<float>(at.y() / u));
          };
          card = new InventoryItemWidget(tweens_, std::move(presses), sprites_, content_);
        }
        card->Show(data);
        kept[data.id] = card;
      }
    }
  }
  for (auto& [id, card] : items_) delete card;
  items_ = std::move(kept);
  // Titles are rebuilt in the order of groups_, because Place() pairs them by index.
  for (auto* label : group_titles_) delete label;
  group_titles_.clear();
  for (const auto& group : groups_) {
    auto* label = new kit::ui::TextLabel(Q(group.title), kit::ui::TextStyle::Heading, content_);
    label->show();
    group_titles_.push_back(label);
  }
  empty_->setVisible(groups_.empty());
  Place();
}

// Refreshes the card alone; groups_ keeps its older copy, from which Place() needs only the ids.
// An item that is not listed is ignored.
void InventoryWidget::UpdateItem(const views::InventoryItemViewData& item) {
  if (auto* card = Item(item.id)) card->Show(item);
}

InventoryItemWidget* InventoryWidget::Item(int id) const {
  const auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

QRect InventoryWidget::ListRect() const {
  const double u = kit::ui::UnitOf(this);
  // In a window of 1200 x 800 at a scale of 1 this is min(1144, 960) = 960, so the list starts at
  // x = 120 and y = 144 and is 556 high.
  const double list_w = std::min(width() - 2 * 28 * u, kMaxWidth * u);
  const double top = (kTopBar + kHeading) * u;
  return QRect(static_cast<int>((width() - list_w) / 2), static_cast<int>(top),
               static_cast<int>(list_w),
               std::max(0, static_cast<int>(height() - top - kBottomBar * u)));
}

double InventoryWidget::MaxScrollOffset() const {
  const double u = kit::ui::UnitOf(this);
  return std::max(0.0, content_height_ - ListRect().height() / u);
}

void InventoryWidget::SetScrollOffset(double offset) {
  const double before = offset_;
  offset_ = std::clamp(offset, 0.0, MaxScrollOffset());
  // The pop-over belongs to a button that just moved.
  if (offset_ != before) popover_->hide();
  Place();
}

void InventoryWidget::Place() {
  const double u = kit::ui::UnitOf(this);
  const QRect list = ListRect();
  title_->setGeometry(0, U(this, kTopBar), width(), U(this, kHeading));
  viewport_->setGeometry(list);
  empty_->setGeometry(list);
  const double column_w = list.width() / static_cast<double>(kColumns);
  // Summed in units and converted at each use, so rounding does not add up down the list. A first
  // group with one row takes 48 + 230 + 12, which puts the second title at 290.
  double y = 0;  // units, from the content's top
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    group_titles_[g]->setGeometry(U(this, 8), static_cast<int>(y * u), list.width(),
                                  U(this, kGroupTitle));
    y += kGroupTitle;
    for (const auto& row : groups_[g].rows) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        auto* card = Item(row[c].id);
        if (!card) continue;
        card->setGeometry(static_cast<int>(c * column_w), static_cast<int>(y * u),
                          static_cast<int>(column_w), U(this, kRowHeight));
      }
      y += kRowHeight;
    }
    y += kGroupGap;
  }
  // Must be set before the clamp, since MaxScrollOffset() reads it. When the list gets shorter,
  // the clamp pulls the offset back: at 194, with 290 units of content in a 556-unit list, it
  // drops to 0.
  content_height_ = y;
  offset_ = std::clamp(offset_, 0.0, MaxScrollOffset());
  content_->setGeometry(0, -static_cast<int>(offset_ * u), list.width(),
                        std::max(list.height(), static_cast<int>(y * u)));
  // Only what lies within the list's window is shown (the rest costs no painting).
  const QRect window(0, static_cast<int>(offset_ * u), list.width(), list.height());
  // Runs after every card has its new geometry. It also shows cards just made, which Qt keeps
  // hidden when their parent is already visible.
  for (auto& [id, card] : items_) card->setVisible(card->geometry().intersects(window));
  for (auto* label : group_titles_) label->setVisible(label->geometry().intersects(window));
}

void InventoryWidget::SetRewards(const std::vector<views::RewardLineViewData>& rewards) {
  popover_->SetRewards(rewards);
  // New rewards can change the pop-over's size, so it is placed again at the remembered point.
  SetAtPosition(popover_x_, popover_y_);
}

void InventoryWidget::ResetView() {
  popover_->hide();
}

void InventoryWidget::SetAtPosition(float x, float y) {
  popover_x_ = x;
  popover_y_ = y;
  // Beside the point (the info button's centre), kept within the screen.
  const double u = kit::ui::UnitOf(this);
  const QSize size = popover_->sizeHint();
  // With a pop-over 300 wide in a 1200-pixel screen, x = 1000 gives 1024, held back to 900. The
  // inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const int left =
      std::clamp(static_cast<int>(x * u + 24 * u), 0, std::max(0, width() - size.width()));
  const int top =
      std::clamp(static_cast<int>(y * u - 12 * u), 0, std::max(0, height() - size.height()));
  popover_->setGeometry(left, top, size.width(), size.height());
}

void InventoryWidget::Show() {
  popover_->show();
  popover_->raise();
}

void InventoryWidget::Hide() {
  popover_->hide();
}

bool InventoryWidget::IsShown() const {
  // Asks about the pop-over's own state, so it can be true while this whole screen is hidden.
  return popover_->isVisibleTo(this);
}

bool InventoryWidget::IsSamePoint(float x, float y) const {
  const float dx = x - popover_x_;
  const float dy = y - popover_y_;
  // Compares the squared distance, so points less than 0.00001 units apart count as the same
  // despite float rounding.
  return dx * dx + dy * dy < 1e-10f;
}

void InventoryWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void InventoryWidget::paintEvent(QPaintEvent*) {
  // In the client the lobby's background shows through; alone (in tests) the screen draws it.
  if (!backdrop_) return;
  QPainter p(this);
  kit::ui::PaintBackdrop(p, rect(), kit::ui::PaletteOf(this));
}

bool InventoryWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_) return QWidget::eventFilter(watched, event);
  const auto taken = scroll_.Filter(event, offset_, kit::ui::UnitOf(this),
                                    [this](double offset) { SetScrollOffset(offset); });
  // A result from scroll_ is the final answer for the event; without one the event takes the
  // default path.
  return taken ? *taken : QWidget::eventFilter(watched, event);
}

}  // namespace collections::ui
