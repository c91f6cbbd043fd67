/*
 * Shows the collection as tabs over a scrolling list of cards, with a panel of emoji slots for the
 * emoji category and a spinner while the data is being updated. Clicks are passed to the delegate;
 * the visible tab, category and cards change when the setters are called. Place lays everything
 * out from the shared state, so methods that alter the cards, the offset or the category end by
 * calling it. A category's scroll position is cached when it is left and restored two frames after
 * it is opened, once its cards are there.
 */
#include "collections/ui/collection_widget.h"

#include <QPainter>
#include <algorithm>

#include "collections/ui/collection_card_widget.h"
#include "collections/ui/emoji_slots_widget.h"
#include "engine/task_delays.h"
#include "inventory_units.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/spinner.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/loader_animator.h"

namespace collections::ui {
namespace {

using views::CollectionCategory;

// The screen's measures, in units. The lobby's top bar is hidden here; its bottom bar stays.
constexpr double kTabsTop = 20;
constexpr double kTabsHeight = 64;
constexpr double kTabWidth = 170;
constexpr double kGiftBarWidth = 260;
// Comes to 20 + 64 + 16 = 100 units from the top.
constexpr double kListTop = kTabsTop + kTabsHeight + 16;
constexpr double kBottomBar = 100;
// The slots begin 28 units below the list's top and are 2 * 76 + 12 = 164 tall, so they end at 192
// and leave 18 units before the cards.
constexpr double kSlotsPanel = 210;  // the emoji panel's title and two rows of slots
constexpr double kCardWidth = 176;
constexpr double kCardHeight = 250;
constexpr double kRowGap = 18;
// The cards' row layout is in design units of 340 between centres; here a centre is this far.
constexpr double kCardPitch = kCardWidth + 24;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A category without a tab, such as None, gives the number of tabs: an index that matches no tab,
// so callers must check it before indexing.
std::size_t TabIndex(CollectionCategory category) {
  for (std::size_t i = 0; i < std::size(views::kCollectionTabs); ++i) {
    if (views::kCollectionTabs[i] == category) return i;
  }
  return std::size(views::kCollectionTabs);
}

}  // namespace

CollectionWidget::CollectionWidget(engine::FrameLoop& loop, engine::TweenManager& tweens,
                                   PreviewSources sources, QWidget* parent)
    : QWidget(parent), loop_(loop), sources_(std::move(sources)) {
  setObjectName("Collection");
  for (std::size_t i = 0; i < std::size(views::kCollectionTabs); ++i) {
    auto* tab = new kit::ui::TabButton({}, this);
    tab->setCheckable(true);
    // A click never lights or unlights a tab by itself: the category decides.
    tab->SetChecksOnClick(false);
    tab->AnimateWith(tweens);
    connect(tab, &QPushButton::clicked, this, [this, i] {
      // The gate may return no category, and then the click is ignored.
      if (auto category = tabs_gate_.Click(i); category && delegate_) {
        delegate_->OnCategoryClicked(*category);
      }
    });
    tabs_.push_back(tab);
  }
  gift_bar_place_ = new QWidget(this);
  gift_bar_place_->setObjectName("GiftBarPlace");
  slots_title_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Label, this);
  slots_title_->SetAlignment(Qt::AlignCenter);
  slots_ = new EmojiSlotsWidget(
      loop, sources_.emojis,
      [this](int id) {
        if (delegate_) delegate_->OnEmojiSlotClicked(id);
      },
      this);
  viewport_ = new QWidget(this);
  content_ = new QWidget(viewport_);
  // Wheel and pointer events over the list reach eventFilter this way, without a subclass for the
  // viewport.
  viewport_->installEventFilter(this);
  empty_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, this);
  empty_->SetRole(kit::ui::TextRole::Muted);
  empty_->SetAlignment(Qt::AlignCenter);
  loading_ = new QWidget(this);
  spinner_ = new kit::ui::Spinner(loading_);
  loading_text_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, loading_);
  loading_text_->SetRole(kit::ui::TextRole::Muted);
  loading_text_->SetAlignment(Qt::AlignCenter);
  spinner_turn_ = std::make_unique<kit::LoaderAnimator>(
      tweens, [this](double degrees) { spinner_->SetAngle(degrees); });
  // These come last because they call Place, which touches every child created above. They leave
  // the screen with no category, an empty position cache and the spinner running.
  SetActiveTab(CollectionCategory::None);
  SetViewportForCategory(CollectionCategory::None);
  SetCollectionUpdated(false);
}

CollectionWidget::~CollectionWidget() {
  // Stops a pending restore from acting on a widget that is being destroyed.
  restore_.Cancel();
}

void CollectionWidget::SetTexts(const views::CollectionTexts& texts) {
  for (std::size_t i = 0; i < tabs_.size() && i < texts.tabs.size(); ++i) {
    tabs_[i]->setText(Q(texts.tabs[i]));
  }
  empty_->SetText(Q(texts.empty));
  loading_text_->SetText(Q(texts.loading));
  slots_title_->SetText(Q(texts.emoji_panel));
}

void CollectionWidget::SetActiveTab(CollectionCategory category) {
  tabs_gate_.SetActiveTab(category);
  const std::size_t active = TabIndex(category);
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    tabs_[i]->setChecked(i == active);
    // Whether the tabs can be used is asked after the gate has learned the new category, since its
    // answer may depend on it.
    tabs_[i]->setEnabled(tabs_gate_.Interactive());
  }
}

void CollectionWidget::SetViewportForCategory(CollectionCategory category) {
  // Going to None ends the visit, so the remembered positions are forgotten.
  if (category == CollectionCategory::None) scroll_cache_.ClearCache();
  category_ = category;
  const bool emoji = category == CollectionCategory::Emoji;
  slots_->setVisible(emoji && updated_);
  slots_title_->setVisible(emoji && updated_);
  // The list starts over, then goes to where this category was left in this visit.
  scroll_cache_.CacheAndReset({views::ScrollPositionCache::kInitialPosition.x, offset_});
  offset_ = 0;
  Place();
  // The cards of the category come after this; the position is restored once they are laid.
  restore_.Cancel();
  restore_ = engine::CancellationSource();
  auto restore = RestorePosition(loop_, QPointer<CollectionWidget>(this),
                                 scroll_cache_.SetCachedPosition(category).y, restore_.Token());
  engine::FireAndForget(std::move(restore), "the collection list's position");
}

// The coroutine may resume after the widget is gone, so it works from its parameters and checks
// the guarded pointer instead of using members. The wait is needed because SetScrollOffset clamps
// to the present content: applied before the cards are added, a position of 292 would be cut back.
engine::Task<void> CollectionWidget::RestorePosition(engine::FrameLoop& loop,
                                                     QPointer<CollectionWidget> widget,
                                                     double offset,
                                                     engine::CancellationToken token) {
  auto frames = engine::DelayFrames(loop, 2, token);
  co_await std::move(frames);
  if (widget && !token.IsCancelled()) widget->SetScrollOffset(offset);
}

void CollectionWidget::AddCard(const views::CollectionCardViewData& card) {
  auto* widget = new CollectionCardWidget(
      loop_, sources_,
      [this](int id) {
        if (delegate_) delegate_->OnCardClicked(id);
      },
      content_);
  widget->Show(card);
  widget->show();
  cards_.push_back(widget);
  // The whole list is laid out again on each addition, as a new card can change how the rows are
  // split.
  Place();
}

void CollectionWidget::UpdateCard(const views::CollectionCardViewData& card) {
  // An id with no card in the list is ignored.
  if (auto* widget = Card(card.id)) widget->Show(card);
}

void CollectionWidget::ResetCards() {
  // The cards are deleted at once, and the list must be emptied before Place, which would
  // otherwise use the dangling pointers. Place may also lower the offset, so a category's position
  // has to be cached before its cards are removed.
  for (auto* card : cards_) delete card;
  cards_.clear();
  Place();
}

void CollectionWidget::SetCollectionUpdated(bool updated) {
  updated_ = updated;
  loading_->setVisible(!updated);
  viewport_->setVisible(updated);
  const bool emoji = category_ == CollectionCategory::Emoji;
  // The panel needs both conditions, the emoji category and finished data, and so this repeats the
  // test made when the category changes; either one can change first.
  slots_->setVisible(emoji && updated);
  slots_title_->setVisible(emoji && updated);
  if (updated) {
    spinner_turn_->StopAnimation();
  } else {
    spinner_turn_->StartAnimation();
  }
  Place();
}

void CollectionWidget::AddEmoji(const views::EmojiSlotViewData& emoji) {
  slots_->Add(emoji);
}

void CollectionWidget::RemoveEmoji(int item_id) {
  slots_->Remove(item_id);
}

void CollectionWidget::ResetEmojis() {
  slots_->Reset();
}

CollectionCardWidget* CollectionWidget::Card(int id) const {
  for (auto* card : cards_) {
    if (card->Data().id == id) return card;
  }
  return nullptr;
}

kit::ui::TabButton* CollectionWidget::Tab(CollectionCategory category) const {
  const std::size_t index = TabIndex(category);
  return index < tabs_.size() ? tabs_[index] : nullptr;
}

bool CollectionWidget::IsLoadingShown() const {
  // Asks whether the loader would be visible if this screen were, so the answer holds even while
  // the screen itself is hidden.
  return loading_->isVisibleTo(this);
}

// In pixels. With a unit of 1 and a widget of 1280 by 720 the width is min(1200, 3 * 200 + 40) =
// 640, starting at 320; the list runs from 100 for a height of 520. For emojis it starts at 310
// and is 310 high.
QRect CollectionWidget::ListRect() const {
  const double u = kit::ui::UnitOf(this);
  double top = kListTop;
  if (category_ == CollectionCategory::Emoji) top += kSlotsPanel;  // the panel takes this much
  const double list_w = std::min(width() - 2 * 40 * u, 3 * kCardPitch * u + 40 * u);
  return QRect(static_cast<int>((width() - list_w) / 2), static_cast<int>(top * u),
               static_cast<int>(list_w),
               std::max(0, static_cast<int>(height() - top * u - kBottomBar * u)));
}

double CollectionWidget::MaxScrollOffset() const {
  const double u = kit::ui::UnitOf(this);
  // The content height is in units and the list's in pixels, hence the division. Content shorter
  // than the list gives 0, which means no scrolling.
  return std::max(0.0, content_height_ - ListRect().height() / u);
}

void CollectionWidget::SetScrollOffset(double offset) {
  offset_ = std::clamp(offset, 0.0, MaxScrollOffset());
  Place();
}

void CollectionWidget::Place() {
  const double u = kit::ui::UnitOf(this);
  // Tabs centred at the top, the gift bar's place at the right end of their row.
  const double tabs_w = kTabWidth * static_cast<double>(tabs_.size());
  // The widget's width is turned into units first, because U converts the result back to pixels.
  const double tabs_left = (width() / u - tabs_w) / 2;
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    tabs_[i]->setGeometry(U(this, tabs_left + kTabWidth * i), U(this, kTabsTop),
                          U(this, kTabWidth - 6), U(this, kTabsHeight));
  }
  gift_bar_place_->setGeometry(width() - U(this, kGiftBarWidth + 40), U(this, kTabsTop),
                               U(this, kGiftBarWidth), U(this, kTabsHeight));
  slots_title_->setGeometry(0, U(this, kListTop - 6), width(), U(this, 30));
  slots_->setGeometry(0, U(this, kListTop + 28), width(), U(this, 2 * 76 + 12));

  const QRect list = ListRect();
  viewport_->setGeometry(list);
  empty_->setGeometry(list);
  // The empty text waits for the update to finish, so it doesn't show behind the spinner.
  empty_->setVisible(updated_ && cards_.empty());
  loading_->setGeometry(0, U(this, kListTop), width(),
                        std::max(0, height() - U(this, kListTop + kBottomBar)));
  const int spinner_side = U(this, 64);
  spinner_->setGeometry((loading_->width() - spinner_side) / 2,
                        loading_->height() / 2 - spinner_side, spinner_side, spinner_side);
  loading_text_->setGeometry(0, loading_->height() / 2 + U(this, 12), loading_->width(),
                             U(this, 32));

  const std::vector<int> rows = views::RowSizes(static_cast<int>(cards_.size()));
  // Turns the row layout's spacing into this screen's: a card 340 design units from the middle
  // ends up 200 units from it.
  const double scale = kCardPitch / views::kCardSpacing;
  std::size_t next = 0;
  double y = 8;
  for (int count : rows) {
    const std::vector<double> xs = views::RowCardPositions(count);
    for (double x : xs) {
      // In a list 640 units wide the middle is 320, so a card at -340 has its centre at 120 and
      // its left edge at 32.
      const double centre = list.width() / u / 2 + x * scale;
      // Cards are taken in the order they were added, which relies on the rows holding exactly as
      // many places as there are cards.
      cards_[next++]->setGeometry(U(this, centre - kCardWidth / 2), U(this, y), U(this, kCardWidth),
                                  U(this, kCardHeight));
    }
    y += kCardHeight + kRowGap;
  }
  // Three rows give 8 + 3 * 268 = 812 units; in a list 520 units high that allows an offset of up
  // to 292.
  content_height_ = y;
  // Follows the new content height because the limit depends on it. Removing cards or enlarging
  // the window can leave the old offset beyond the end.
  offset_ = std::clamp(offset_, 0.0, MaxScrollOffset());
  // Scrolling moves the content up inside the viewport, which clips it. The content is at least as
  // tall as the list, so it fills the viewport even with few cards.
  content_->setGeometry(0, -static_cast<int>(offset_ * u), list.width(),
                        std::max(list.height(), static_cast<int>(y * u)));
}

void CollectionWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void CollectionWidget::paintEvent(QPaintEvent*) {
  if (!backdrop_) return;
  QPainter p(this);
  kit::ui::PaintBackdrop(p, rect(), kit::ui::PaletteOf(this));
}

bool CollectionWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != viewport_) return QWidget::eventFilter(watched, event);
  // The scroll helper either decides the event, and its answer is returned, or gives nothing and
  // leaves the event to the default handling. New offsets go through SetScrollOffset and so are
  // clamped.
  const auto taken = scroll_.Filter(event, offset_, kit::ui::UnitOf(this),
                                    [this](double offset) { SetScrollOffset(offset); });
  return taken ? *taken : QWidget::eventFilter(watched, event);
}

}  // namespace collections::ui
