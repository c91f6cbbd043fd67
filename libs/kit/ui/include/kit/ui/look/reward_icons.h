#pragma once
// The kit's icon for a reward by its asset name (the name is its picture's address on the
// server): tickets, experience and stars, chests, packs and cards; coins for anything else.
// Main thread (returns Qt resource paths).

#include <QString>
#include <string>

namespace kit::ui {

QString RewardIconPath(const std::string& asset_name);

}  // namespace kit::ui
