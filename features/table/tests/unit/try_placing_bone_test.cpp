// The tap that plays a hand bone: one listed move plays it, several keep it selected and ask
// the hand to hold it while the player chooses the end, none or a bone the hand lost clears
// the selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "engine/signal_bus.h"
#include "table/commands/move_commands.h"
#include "table/model/active_turn.h"
#include "table/model/players.h"
#include "table/signals/table_signals.h"

namespace game {
namespace {

// Both calls go into one log as text, so a single comparison checks which call came, for which
// bone and in what order; an unexpected "back" fails a case just as a missing "hold" does.
struct RecordingReturn final : ISelectedBoneReturn {
  void ReturnToHand(BoneOnHand bone) override {
    log.push_back("back " + std::to_string(bone.ID()));
  }
  void HoldForChoice(BoneOnHand bone) override {
    log.push_back("hold " + std::to_string(bone.ID()));
  }
  std::vector<std::string> log;
};

TEST(TryPlacingBone, OneEndPlaysSeveralHoldTheBoneForAChoice) {
  struct Case {
    const char* name;
    std::vector<Move> moves;
    // When false, the hand stays empty although the bone is still selected and its moves are still
    // listed.
    bool in_hand;
    bool keeps_selection;
    std::vector<std::string> asked;
    std::vector<int> desk_selected;
  };
  const int bone = 20;  // the 2-5
  // With {20, 6} alone, desk bone 6 is announced as chosen; adding {20, 22} turns that into "hold
  // 20" and no desk signal. In the last row the only move belongs to bone 24, so it must not count
  // for bone 20.
  const Case cases[] = {
      {"fits one end", {{bone, 6}}, true, true, {}, {6}},
      {"fits both ends", {{bone, 6}, {bone, 22}}, true, true, {"hold 20"}, {}},
      {"both ends, the bone already gone", {{bone, 6}, {bone, 22}}, false, false, {}, {}},
      {"fits nowhere", {{24, 6}}, true, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto turn = std::make_shared<ActiveTurn>();
    auto players = std::make_shared<Players>();
    auto bus = std::make_shared<engine::SignalBus>();
    auto back = std::make_shared<RecordingReturn>();
    bus->DeclareSignal<BoneOnHandSelectedSignal>();
    bus->DeclareSignal<BoneOnDeskSelectedSignal>();
    std::vector<int> desk_selected;
    auto on_desk = bus->Subscribe<BoneOnDeskSelectedSignal>(
        [&](BoneOnDeskSelectedSignal& s) { desk_selected.push_back(s.BoneID); });
    if (c.in_hand) players->LocalPlayer().AddFromInitialDraw({BoneOnHand(bone)});
    for (const Move& move : c.moves) turn->AvailableMoves().Add(move);
    // Selected before the run, so a cleared selection afterwards can only be the command's doing.
    turn->SetSelectedOnHand(BoneOnHand(bone));
    TryPlacingBoneCommand command(turn, players, bus, back);
    auto guard = std::make_shared<core::ExecutionGuard>();
    guard->ActivateContext(core::ExecutionContext::Game);
    command.SetExecutor(std::make_shared<core::CommandExecutor>(guard));
    // The results are read right after this call, so the command and its signals must finish
    // before it returns.
    command.RunFromSignal(TryPlacingBoneSignal{bone});
    EXPECT_EQ(turn->SelectedOnHand() == BoneOnHand(bone), c.keeps_selection);
    EXPECT_EQ(back->log, c.asked);
    EXPECT_EQ(desk_selected, c.desk_selected);
    // The handler refers to this case's desk_selected, so it is unsubscribed before that vector
    // goes away.
    on_desk.Dispose();
  }
}

}  // namespace
}  // namespace game
