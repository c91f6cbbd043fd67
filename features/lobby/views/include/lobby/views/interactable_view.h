#pragma once
// A control that can be made non-interactable while the action it started runs: the lobby's
// buttons. Frame loop only.

namespace lobby::views {

class IInteractableView {
 public:
  virtual ~IInteractableView() = default;
  virtual void SetInteractable(bool interactable) = 0;
};

}  // namespace lobby::views
