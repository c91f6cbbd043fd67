#pragma once
// The client's sound table over QtMultimedia: each name of the sound list that has a clip
// gets a QSoundEffect source playing one of the sounds the build generates (resources under
// ":/sounds/"). Main thread (the frame loop's).

#include <memory>

#include "kit/sound/sounds.h"

namespace app::root {

// The table of the client's sounds. Silent (no sources at all) when `silent` is set: the views
// tests and any offscreen run play nothing and open no audio device.
std::shared_ptr<core::SoundData> MakeClientSoundData(bool silent);

// Whether this process should stay silent: the offscreen platform (tests) or
// TESSORIA_SILENT=1.
bool ShouldBeSilent();

}  // namespace app::root
