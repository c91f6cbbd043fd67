#pragma once
// What other features may use of the rules popup: its shared model, which an opener fills
// with the rules type before it loads "Rules_Popup".

#include "table/rules/rules_model.h"  // IWYU pragma: export
