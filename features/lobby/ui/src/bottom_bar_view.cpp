/*
 * Passes the bottom bar calls of the view interface on to the bars widget and holds no state
 * beyond a guarded pointer to it. Once the widget is destroyed, the calls do nothing.
 */
#include <QPointer>

#include "lobby/ui/lobby_bars_widget.h"

namespace lobby::ui {
namespace {

using views::BottomButton;

// The bottom bar's view over the bars widget.
class BottomBarView final : public views::IBottomBarView {
 public:
  explicit BottomBarView(LobbyBarsWidget& widget) : widget_(&widget) {}
  void SetDelegate(views::IBottomBarDelegate* delegate) override {
    if (widget_) widget_->SetBottomDelegate(delegate);
  }
  void SetBarType(core::BarType type) override {
    if (widget_) widget_->SetBottomBarType(type);
  }
  void SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button,
                       bool animate) override {
    if (widget_) widget_->SetActiveButton(button, animate);
  }
  void SetCollectionBadge(int count) override {
    if (widget_) widget_->SetCollectionBadge(count);
  }
  void SetRoomCode(const std::string& code) override {
    if (widget_) widget_->SetRoomCode(code);
  }
  std::shared_ptr<views::IInteractableView> Button(BottomButton button) override {
    // Null here means the widget is gone, so a caller has to check the result.
    return widget_ ? widget_->Button(button) : nullptr;
  }

 private:
  QPointer<LobbyBarsWidget> widget_;
};

}  // namespace

// The view does not own the widget and may outlive it.
std::shared_ptr<views::IBottomBarView> BottomBarOf(LobbyBarsWidget& widget) {
  return std::make_shared<BottomBarView>(widget);
}

}  // namespace lobby::ui
