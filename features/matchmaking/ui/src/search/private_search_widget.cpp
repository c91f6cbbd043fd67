/*
 * Lays three invite slots over the opponent seats of an embedded search screen. Each slot owns an
 * invite button and a spinner, and passes avatar, name, level and frame on to the seat of the same
 * index, so the seat draws the player and the slot adds the controls on top. A resize, a layout
 * switch, a status change or the screen's seats-moved callback all end in PlaceSlots, which reads
 * the avatar squares back and puts the controls on them. The embedded screen must exist before the
 * slots, because their constructor already reaches into its seats.
 */
#include "matchmaking/ui/search/private_search_widget.h"

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/spinner.h"

namespace matchmaking::ui {

using views::PrivateSlotStatus;

PrivateSlotView::PrivateSlotView(PrivateSearchWidget& owner, int index,
                                 engine::TweenManager& tweens)
    : owner_(owner), index_(index) {
  invite_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, &owner);
  invite_->setObjectName(QString("InviteSlot%1").arg(index));
  auto* plus = new kit::ui::IconView(":/matchmaking/icons/invite.svg", 64, invite_);
  plus->setObjectName("InviteIcon");
  plus->setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_ = new kit::ui::Spinner(&owner);
  spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  loader_ = std::make_unique<kit::LoaderAnimator>(
      tweens, [this](double degrees) { spinner_->SetAngle(degrees); });
  QObject::connect(invite_, &QPushButton::clicked, &owner, [this] { owner_.OnInvite(index_); });
  SetStatus(PrivateSlotStatus::Empty);
}

bool PrivateSlotView::LoaderShown() const {
  return !spinner_->isHidden();
}

void PrivateSlotView::SetStatus(PrivateSlotStatus status) {
  status_ = status;
  invite_->setVisible(status == PrivateSlotStatus::Empty);
  invite_->setEnabled(status == PrivateSlotStatus::Empty);
  spinner_->setVisible(status == PrivateSlotStatus::Invited);
  if (status == PrivateSlotStatus::Invited) {
    loader_->StartAnimation();
  } else {
    loader_->StopAnimation();
  }
  auto& seat = owner_.Search().Seat(index_);
  seat.SetLevelVisible(status != PrivateSlotStatus::Empty);
  // The slot's constructor gets here before the owner has stored the slot, so PlaceSlots has to
  // cope with null entries.
  owner_.PlaceSlots();
}

void PrivateSlotView::SetAvatar(const std::string& address) {
  owner_.Search().Seat(index_).SetAvatar(address);
}

void PrivateSlotView::SetName(const std::string& name) {
  owner_.Search().Seat(index_).SetName(name);
}

void PrivateSlotView::SetLevel(const std::string& level) {
  owner_.Search().Seat(index_).SetLevel(level);
}

void PrivateSlotView::SetAvatarFrame(const std::string& frame) {
  owner_.Search().Seat(index_).SetAvatarFrame(frame);
}

void PrivateSlotView::Place(const QRectF& avatar) {
  if (avatar.isEmpty()) {
    invite_->setGeometry(0, 0, 0, 0);
    spinner_->setGeometry(0, 0, 0, 0);
    return;
  }
  const QRect r = avatar.toAlignedRect();
  invite_->setGeometry(r);
  if (auto* plus = invite_->findChild<QWidget*>("InviteIcon")) {
    // The icon is a child of the button, so its place is relative to the button. For a 200 pixel
    // square it is 100 wide at x 50, y 45: centred, then raised by a fortieth of the height.
    const int side = r.width() / 2;
    plus->setGeometry((r.width() - side) / 2, (r.height() - side) / 2 - r.height() / 40, side,
                      side);
  }
  const int side = r.width() / 3;
  spinner_->setGeometry(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

PrivateSearchWidget::PrivateSearchWidget(engine::TweenManager& tweens, SearchOpponentsLook look,
                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName("SearchOpponentsPrivate");
  search_ = new SearchOpponentsWidget(tweens, std::move(look), {}, this);
  search_->SetDelegate(this);
  for (int i = 0; i < 3; ++i) {
    slots_[static_cast<std::size_t>(i)] = std::make_unique<PrivateSlotView>(*this, i, tweens);
  }
  search_->SetOnSeatsMoved([this] { PlaceSlots(); });
  StopRolling();
}

PrivateSearchWidget::~PrivateSearchWidget() {
  // The embedded screen is a child widget and outlives the slots, which go with this object's
  // members. Without the callback it cannot call PlaceSlots on slots already destroyed.
  search_->SetOnSeatsMoved({});
}

void PrivateSearchWidget::StopRolling() {
  // The slots show who is there: the seats never roll.
  for (int i = 0; i < 3; ++i) {
    auto& seat = search_->Seat(i);
    seat.FastResetCarousel();
    seat.SetStatus(views::OpponentStatus::Found);
  }
}

void PrivateSearchWidget::SetupTwoPlayersSearching() {
  search_->SetupTwoPlayersSearching();
  StopRolling();
  PlaceSlots();
}

void PrivateSearchWidget::SetupFourPlayersSearching() {
  search_->SetupFourPlayersSearching();
  StopRolling();
  PlaceSlots();
}

void PrivateSearchWidget::PlaceSlots() {
  for (int i = 0; i < 3; ++i) {
    if (!slots_[static_cast<std::size_t>(i)]) continue;  // still being made
    auto& slot = *slots_[static_cast<std::size_t>(i)];
    const QRectF avatar = search_->OpponentAvatarRect(i);
    slot.Place(avatar);
    if (avatar.isEmpty()) {
      // SetStatus shows the button by status alone; the layout has the last word here, so an empty
      // slot without a seat stays hidden.
      slot.InviteButton().hide();
    } else {
      slot.InviteButton().setVisible(slot.Status() == PrivateSlotStatus::Empty);
    }
  }
}

void PrivateSearchWidget::resizeEvent(QResizeEvent*) {
  search_->setGeometry(rect());
  PlaceSlots();
}

}  // namespace matchmaking::ui
