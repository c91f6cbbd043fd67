#pragma once
// What other features may use of the chat: the shared chat model, whose emoji list follows
// every chat set-up reply (the collection screen reads it to show the player's chosen emojis).

#include "table/model/chat_model.h"  // IWYU pragma: export
