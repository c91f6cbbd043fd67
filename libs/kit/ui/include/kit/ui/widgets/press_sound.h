#pragma once
// The click the kit's buttons play when pressed, through the sound player's click component.
// The app hands in the process's sound player for as long as its container lives; without one
// a press is silent (views tests, tools). Main thread.

#include <QAbstractButton>
#include <memory>

#include "kit/sound/sound_player.h"

namespace kit::ui {

class PressSound {
 public:
  static void SetPlayer(std::shared_ptr<core::ISoundPlayer> player);
  // Every click of `button` plays `sound` (restarting it) through the player of that moment.
  static void Attach(QAbstractButton& button, core::Sounds sound);
};

}  // namespace kit::ui
