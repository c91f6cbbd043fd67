#pragma once
// The lobby's wheel button: hidden below the wheel's unlock level, else one of three looks
// with its caption. Passive: the lobby's own widget takes the press. Frame loop only.

#include <string>

namespace rewards::views {

enum class RouletteButtonState { Basic, Advanced, Cooldown };

class IRouletteButtonView {
 public:
  virtual ~IRouletteButtonView() = default;
  virtual void SetActive(bool active) = 0;
  virtual void Show(RouletteButtonState state, const std::string& caption) = 0;
};

}  // namespace rewards::views
