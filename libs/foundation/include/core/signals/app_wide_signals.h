#pragma once
// Every app-wide signal, in one include. Each group lives in its own header; the groups that
// belong to one subsystem are defined next to it and only gathered here:
//   application life and input      app_signals.h
//   scenes and their contexts       scene_signals.h
//   game rooms (not the connection manager's own)   game_room_signals.h
//   the connection manager          core/connection/connection_signals.h
//   navigation and screens          navigation_signals.h
//   bars and lobby layout           bar_signals.h
//   store                           store_signals.h
//   adverts                         advert_signals.h
//   sign-in and account             account_signals.h, core/auth/auth_signals.h
//   friends, invitations and links  friends_signals.h
//   system message, chat, effects   system_message_signal.h, effect_signals.h
//   logic activation                core/composition/logic_signals.h
//   debug                           core/debug_tools/model_dumper.h (DumpModelsSignal)
//   declared or defined, unused     reserved_signals.h
// Where a signal is declared (which installer) is written with its group.

#include "core/auth/auth_signals.h"
#include "core/composition/logic_signals.h"
#include "core/connection/connection_signals.h"
#include "core/debug_tools/model_dumper.h"
#include "core/signals/account_signals.h"
#include "core/signals/advert_signals.h"
#include "core/signals/app_signals.h"
#include "core/signals/bar_signals.h"
#include "core/signals/effect_signals.h"
#include "core/signals/friends_signals.h"
#include "core/signals/game_room_signals.h"
#include "core/signals/navigation_signals.h"
#include "core/signals/reserved_signals.h"
#include "core/signals/scene_signals.h"
#include "core/signals/store_signals.h"
#include "core/signals/system_message_signal.h"
