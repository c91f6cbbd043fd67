#pragma once
// The built-in avatars, drawn: a head and shoulders on a soft colour, in a handful of
// variants (the search's rolling seats cycle through them), for the round and the square
// avatar. Main thread (QPainter on QImage; any thread would do, but the views call it).

#include <QImage>
#include <memory>

#include "kit/web_images/avatar_loader.h"

namespace kit::ui {

inline constexpr int kBuiltInAvatarVariants = 5;

// `variant` is taken modulo kBuiltInAvatarVariants; `side` in pixels.
QImage DrawBuiltInAvatar(BuiltInAvatar shape, int variant, int side);
// The loaders' fallbacks: variant 0 of each shape.
std::shared_ptr<const BuiltInAvatars> MakeBuiltInAvatars(int side = 192);

}  // namespace kit::ui
