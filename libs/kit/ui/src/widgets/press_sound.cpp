/*
 * Plays a sound on button clicks through one player shared by the process. The player is looked up
 * at click time, so a button attached before SetPlayer() still uses the one set later.
 */
#include "kit/ui/widgets/press_sound.h"

namespace kit::ui {

namespace {

std::shared_ptr<core::ISoundPlayer>& ProcessPlayer() {
  static std::shared_ptr<core::ISoundPlayer> player;
  return player;
}

}  // namespace

void PressSound::SetPlayer(std::shared_ptr<core::ISoundPlayer> player) {
  ProcessPlayer() = std::move(player);
}

void PressSound::Attach(QAbstractButton& button, core::Sounds sound) {
  auto click = std::make_shared<core::PlaySoundComponent>(sound);
  QObject::connect(&button, &QAbstractButton::clicked, &button, [click] {
    click->Construct(ProcessPlayer());
    click->OnClick();
  });
}

}  // namespace kit::ui
