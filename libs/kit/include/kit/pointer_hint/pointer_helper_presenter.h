#pragma once
// Binds the pointer hint's model to its view. Frame loop only.
//
// Initialize() subscribes, in this order: every tag → SetPositionByTag; every notification of
// IsPointerHelperAnimating (whatever its value) → AnimateClick; IsPointerHelperActive false →
// ResetPointer then ResetPositionsandScale. Subscribers get the current values at once, so
// initialisation ends with the view reset and hidden. Dispose() ends the subscriptions.

#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "kit/pointer_hint/pointer_helper_data.h"
#include "kit/pointer_hint/pointer_helper_view_interface.h"

namespace core::pointer_hint {

class PointerHelperPresenter final : public DisposablePresenter, public engine::IInitializable {
 public:
  using Inject = engine::Inject<IPointerHelperReactiveData, IPointerHelperView>;
  PointerHelperPresenter(std::shared_ptr<IPointerHelperReactiveData> model,
                         std::shared_ptr<IPointerHelperView> view);

  void Initialize() override;

 private:
  std::shared_ptr<IPointerHelperReactiveData> model_;
  std::shared_ptr<IPointerHelperView> view_;
};

}  // namespace core::pointer_hint
