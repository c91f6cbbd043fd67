/*
 * Lets a presenter enable or disable a button without owning it: the guarded pointer turns null
 * when the button is destroyed, and later calls then do nothing.
 */
#include "lobby/ui/interactable.h"

#include <QAbstractButton>
#include <QPointer>

namespace lobby::ui {
namespace {

class Interactable final : public views::IInteractableView {
 public:
  explicit Interactable(QAbstractButton* button) : button_(button) {}
  void SetInteractable(bool interactable) override {
    if (button_) button_->setEnabled(interactable);
  }

 private:
  QPointer<QAbstractButton> button_;
};

}  // namespace

std::shared_ptr<views::IInteractableView> InteractableOf(QAbstractButton* button) {
  return std::make_shared<Interactable>(button);
}

}  // namespace lobby::ui
