/*
 * Shows the tournaments as a scrolling list with one column for each visible section. Cards come
 * from a pool shared by the sections, and AddCard files each one under the section named in its
 * data. Changes to cards, visibility or folding end in Relayout, which has the last word on what
 * is shown and where. The past column can fold behind a show-more button, so it has to be filled
 * before it is folded. The scroll bars are hidden, and an event filter on the viewport turns mouse
 * drags into scrolling.
 */
#include "tournaments/ui/tournaments_widget.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "tournaments/ui/tournament_card_widget.h"

namespace tournaments::ui {

using kit::ui::ButtonKind;
using kit::ui::GameButton;
using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::Section;

namespace {

int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

// The enum value is used directly as an index into sections_, so the values must run from 0 and
// stay within its size.
std::size_t At(Section section) {
  return static_cast<std::size_t>(section);
}

constexpr double kCardWidth = 380;
constexpr double kCardHeight = 262;
// The lobby's bars, in units: the top row and the balances at its right, the bottom bar.
constexpr double kSideMargin = 28;
constexpr double kTopRowY = 12;
constexpr double kTopRowHeight = 64;
// Width kept free at the right end of the top row; the title is cut short to stay out of it.
constexpr double kBalancesWidth = 500;
constexpr double kTopBar = 88;
constexpr double kBottomBar = 100;
// A press that moves further than this is a drag of the list, not a tap.
constexpr double kDragSlop = 8;

}  // namespace

TournamentsWidget::TournamentsWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  back_ = new GameButton(ButtonKind::White, "", this);
  back_->SetIconPath(":/kit/icons/leave.svg");
  back_->setObjectName("TournamentsBack");
  info_ = new GameButton(ButtonKind::White, "?", this);
  info_->setObjectName("TournamentsInfo");
  title_ = new TextLabel("", TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(back_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBackPressed();
  });
  connect(info_, &QAbstractButton::clicked, this, [this] {
    if (delegate_) delegate_->OnInfoPressed();
  });

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Relayout sets the size of content_ itself, so the scroll area must not stretch it.
  scroll_->setWidgetResizable(false);
  // The screen's backdrop shows through.
  scroll_->setStyleSheet(
      "QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }");
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget();
  content_->setAutoFillBackground(false);
  scroll_->setWidget(content_);
  content_->setAutoFillBackground(false);  // setWidget() turned it on
  // The list drags from anywhere its cards' buttons do not take the press.
  scroll_->viewport()->installEventFilter(this);
  // Headings start hidden and appear once Relayout finds their section visible.
  for (auto& section : sections_) {
    section.heading = new TextLabel("", TextStyle::Heading, content_);
    section.heading->SetAlignment(Qt::AlignCenter);
    section.heading->hide();
  }
  show_more_ = new GameButton(ButtonKind::White, "", content_);
  show_more_->setObjectName("TournamentsShowMore");
  show_more_->hide();
  connect(show_more_, &QAbstractButton::clicked, this, [this] { ShowAllEnded(); });
}

TournamentsWidget::~TournamentsWidget() = default;

void TournamentsWidget::SetTexts(const views::ListTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  sections_[At(Section::Current)].heading->SetText(QString::fromStdString(texts.current));
  sections_[At(Section::Future)].heading->SetText(QString::fromStdString(texts.future));
  sections_[At(Section::Past)].heading->SetText(QString::fromStdString(texts.past));
  show_more_->setText(QString::fromStdString(texts.show_more));
}

// The returned card belongs to content_. After ClearSection the same widget may come back as
// another card, even in another section, so a caller must not keep the reference past that.
views::ITournamentCard& TournamentsWidget::AddCard(const views::CardData& card,
                                                   std::function<void()> on_pressed) {
  TournamentCardWidget* widget = nullptr;
  if (pool_.empty()) {
    widget = new TournamentCardWidget(tweens_, content_);
  } else {
    widget = pool_.back();
    pool_.pop_back();
  }
  widget->Fill(card, std::move(on_pressed));
  sections_[At(card.section)].cards.push_back(widget);
  // This is not final: Relayout hides the card again if its section is not visible or is folded.
  widget->show();
  Relayout();
  return *widget;
}

void TournamentsWidget::ClearSection(Section section) {
  auto& cards = sections_[At(section)].cards;
  for (auto* card : cards) {
    card->Release();
    pool_.push_back(card);
  }
  cards.clear();
  // An emptied past section has nothing left to fold, and newly added cards should not start out
  // folded.
  if (section == Section::Past) show_more_shown_ = false;
  Relayout();
}

void TournamentsWidget::SetSectionVisible(Section section, bool visible) {
  sections_[At(section)].visible = visible;
  Relayout();
}

// Folds the past section when it holds more than the given number of cards; with that many or
// fewer, nothing changes. A negative number is raised to 0 before it becomes an unsigned index.
void TournamentsWidget::HideExcessEndedTournaments(int from) {
  auto& cards = sections_[At(Section::Past)].cards;
  if (static_cast<int>(cards.size()) <= from) return;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < cards.size(); ++i) {
    cards[i]->hide();
  }
  show_more_shown_ = true;
  Relayout();
}

void TournamentsWidget::ShowAllEnded() {
  for (auto* card : sections_[At(Section::Past)].cards) card->show();
  // The flag must be cleared before Relayout, which would otherwise fold the cards again.
  show_more_shown_ = false;
  Relayout();
}

// This refers to the live list, hidden cards included. AddCard and ClearSection change it, so do
// not call them while iterating over it.
const std::vector<TournamentCardWidget*>& TournamentsWidget::Cards(Section section) const {
  return sections_[At(section)].cards;
}

void TournamentsWidget::resizeEvent(QResizeEvent*) {
  // The lobby's bars stay over the screen: the balances on the right of the top row, the
  // navigation along the bottom. The back and rules buttons and the title share the top row's
  // left; the list lies between the two bars.
  const int margin = U(this, kSideMargin);
  const int button = U(this, kTopRowHeight);
  const int row_y = U(this, kTopRowY);
  back_->setGeometry(margin, row_y, button, button);
  info_->setGeometry(margin + button + U(this, kit::ui::kSpaceS), row_y, button, button);
  const int title_x = margin + 2 * button + U(this, kit::ui::kSpaceS + kit::ui::kSpaceL);
  // On a narrow window the space left of the balances can run out, so the width is held at 0
  // instead of going negative.
  title_->setGeometry(title_x, row_y, std::max(width() - title_x - U(this, kBalancesWidth), 0),
                      button);
  const int top = U(this, kTopBar);
  // The list gets the height between the bars: 720 pixels at a unit of 1 leave 532. This has to
  // come before Relayout, which reads the new width of scroll_.
  scroll_->setGeometry(0, top, width(), std::max(height() - top - U(this, kBottomBar), 0));
  Relayout();
}

// The shown sections side by side, centred, each a heading over its cards one under the
// other; the ended column ends with the show-more button while it folds.
void TournamentsWidget::Relayout() {
  const int width = scroll_->width();  // no frame, no scroll bars: the viewport's width
  const int card_w = U(this, kCardWidth);
  const int card_h = U(this, kCardHeight);
  const int gap = U(this, kit::ui::kSpaceL);
  int columns = 0;
  for (const auto& section : sections_) columns += section.visible ? 1 : 0;
  // Centres the columns as one block. One column of 380 in a width of 1280 starts at 450, and with
  // no columns the gap count is held at 0 instead of -1.
  int x = (width - columns * card_w - std::max(columns - 1, 0) * gap) / 2;
  int height = 0;
  // Hidden first, so that it stays hidden unless a visible, folded past section shows it again
  // below.
  show_more_->hide();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    auto& section = sections_[s];
    section.heading->setVisible(section.visible);
    // A hidden section takes no column: its cards are hidden and x does not advance.
    if (!section.visible) {
      for (auto* card : section.cards) card->setVisible(false);
      continue;
    }
    int y = 0;
    section.heading->setGeometry(x, y, card_w, U(this, 40));
    y += U(this, 44);
    for (std::size_t i = 0; i < section.cards.size(); ++i) {
      auto* card = section.cards[i];
      // While folded, the past column keeps just its first card.
      const bool folded = s == At(Section::Past) && show_more_shown_ && i >= 1;
      card->setVisible(!folded);
      if (folded) continue;
      card->setGeometry(x, y, card_w, card_h);
      y += card_h;
    }
    if (s == At(Section::Past) && show_more_shown_) {
      const int w = U(this, 300);
      show_more_->setGeometry(x + (card_w - w) / 2, y, w, U(this, 64));
      show_more_->show();
      y += U(this, 80);
    }
    // The tallest column decides how far the list scrolls.
    height = std::max(height, y);
    x += card_w + gap;
  }
  content_->resize(width, std::max(height + U(this, kit::ui::kSpaceL), 1));
}

bool TournamentsWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != scroll_->viewport()) return QWidget::eventFilter(watched, event);
  QScrollBar& bar = *scroll_->verticalScrollBar();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // A press stores the pointer and the scroll position together, and later moves are measured
      // from that start. The scene position does not shift with the content as it scrolls under
      // the pointer.
      drag_ = Drag{true, static_cast<QMouseEvent*>(event)->scenePosition().y(), bar.value()};
      return true;
    case QEvent::MouseMove: {
      if (!drag_.pressed) return false;
      const double dy = static_cast<QMouseEvent*>(event)->scenePosition().y() - drag_.press_y;
      // Once the slop is passed, moved stays set for the rest of the press, so the list also
      // follows the pointer back to its start.
      if (std::abs(dy) > kDragSlop * kit::ui::UnitOf(this)) drag_.moved = true;
      // Dragging up scrolls down: a press at 300 with the bar at 100, moved to 280, gives dy = -20
      // and a value of 120. The bar clamps values beyond its range.
      if (drag_.moved) bar.setValue(drag_.press_value - static_cast<int>(std::lround(dy)));
      return true;
    }
    case QEvent::MouseButtonRelease:
      drag_.pressed = false;
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

}  // namespace tournaments::ui
