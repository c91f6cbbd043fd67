#pragma once
// The device's system-wide dark-mode setting, asked once when the theme controller is made and
// no choice is stored. Frame loop only.
//
// The accounts subsystem provides it; without a binding the answer is false, which is also
// what the shipped stub answers.

namespace core::theming {

class IDarkMode {
 public:
  virtual ~IDarkMode() = default;
  // (The name keeps the established spelling of this query.)
  virtual bool IsDakModeSet() const = 0;
};

}  // namespace core::theming
