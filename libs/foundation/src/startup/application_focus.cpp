/*
 * Relays each focus change twice: first with its flag through changed_, then as a plain event
 * through focus_ or lost_focus_.
 */
#include "core/startup/application_focus.h"

namespace core {

ApplicationFocus::ApplicationFocus(const engine::IApplicationEvents& events) {
  subscription_ = events.FocusChanges().Subscribe(
      [this](const bool& has_focus) { OnApplicationFocus(has_focus); });
}

void ApplicationFocus::OnApplicationFocus(bool has_focus) {
  changed_.OnNext(has_focus);
  if (has_focus) {
    focus_.OnNext(engine::Unit{});
  } else {
    lost_focus_.OnNext(engine::Unit{});
  }
}

}  // namespace core
