/*
 * Carries changes in the pointer model over to the view, through subscriptions kept in
 * disposables_. They hold a raw view pointer, so they must not outlast the view.
 */
#include "kit/pointer_hint/pointer_helper_presenter.h"

#include <stdexcept>
#include <utility>

namespace core::pointer_hint {

PointerHelperPresenter::PointerHelperPresenter(std::shared_ptr<IPointerHelperReactiveData> model,
                                               std::shared_ptr<IPointerHelperView> view)
    : model_(std::move(model)), view_(std::move(view)) {
  if (!model_ || !view_) throw std::invalid_argument("PointerHelperPresenter needs model and view");
}

void PointerHelperPresenter::Initialize() {
  IPointerHelperView* view = view_.get();
  disposables_.Add(model_->TagName().Value().Subscribe(
      [view](const std::string& tag) { view->SetPositionByTag(tag); }));
  disposables_.Add(
      model_->IsPointerHelperAnimating().Value().Subscribe([view](bool) { view->AnimateClick(); }));
  disposables_.Add(model_->IsPointerHelperActive().Value().Subscribe([view](bool active) {
    // Becoming active draws nothing by itself; the pointer appears with the click animation.
    // Becoming inactive also cuts off a click that is under way.
    if (active) return;
    view->ResetPointer();
    view->ResetPositionsandScale();
  }));
}

}  // namespace core::pointer_hint
