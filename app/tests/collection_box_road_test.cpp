// The collection box through the whole client against the stand-in: a guest opens "Collection
// Box" from the debug tools' scene list, sees the season's progress and countdown after the
// rules shown on the first visit, taps the box and sees the bone sets; claiming the complete
// set marks it at once and credits its coins; the set the stand-in refuses is marked and then
// reverted; the back key returns to the box.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "client_road.h"
#include "collections/ui/box/bone_sets_widget.h"
#include "collections/ui/box/collection_box_widget.h"
#include "kit/ui/debug_tools/debug_panel_widget.h"

namespace app {
namespace {

class CollectionBoxRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    debug_tools_ = true;
    StartClient();
  }
  collections::ui::CollectionBoxWidget* Box() {
    return Find<collections::ui::CollectionBoxWidget>();
  }
  collections::ui::BoneSetsWidget* Sets() { return Find<collections::ui::BoneSetsWidget>(); }
  bool Claimed(int index) {
    auto* sets = Sets();
    return sets != nullptr && static_cast<int>(sets->Sets().size()) > index &&
           sets->Sets()[static_cast<std::size_t>(index)].claimed;
  }
  void BackKey() { QTest::keyClick(runtime_->Window().windowHandle(), Qt::Key_Escape); }
};

TEST_F(CollectionBoxRoad, OpenTheBoxClaimASetAndSeeARefusalReverted) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";

  // The debug tools' scene list opens the box; the rules show by themselves the first time.
  // Release builds leave the tools out: the box then takes the lobby's place as the list's
  // button does it.
  if (auto* panel = Find<kit::ui::DebugPanelWidget>()) {
    panel->SetContentEnabled(true);
    ASSERT_TRUE(Press("DebugScene Collection Box"));
    panel->SetContentEnabled(false);
  } else {
#ifndef NDEBUG
    FAIL() << "no debug tools in a debug build";
#endif
    Controller().MakeTransition("Collection Box", "Lobby_Main");
  }
  ASSERT_TRUE(PumpUntil([&] { return Active("Collection Box") && Active("Rules_Popup"); }))
      << "no box with its rules; shown: " << ActiveScenes();
  Advance(1);
  Shoot("road_collection_box_rules");
  BackKey();
  ASSERT_TRUE(PumpUntil([&] {
    return !Active("Rules_Popup") && Box() != nullptr && Box()->ProgressText() == "75%";
  })) << "no box progress; shown: "
      << ActiveScenes();
  EXPECT_TRUE(Box()->BoxEnabled());
  EXPECT_FALSE(Box()->TimerText().isEmpty());
  EXPECT_EQ(Box()->BoxAddress(), "Boxes/box_s3");
  Advance(1);
  Shoot("road_collection_box");

  // The box opens the bone sets: the strip of four sets, the first set's six bones.
  QTest::mouseClick(Box()->BoxButton(), Qt::LeftButton);
  ASSERT_TRUE(PumpUntil([&] {
    return Active("Collection Main") && Sets() != nullptr && Sets()->Sets().size() == 4 &&
           Sets()->Bones().size() == 6;
  })) << "no bone sets; shown: "
      << ActiveScenes();
  const int coins = player.CoinsBalance();
  ASSERT_TRUE(Press("BoneSetsClaim"));
  EXPECT_TRUE(Claimed(0));  // at once, before the reply
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() == coins + 300; }))
      << "the set's coins were not credited: " << player.CoinsBalance();
  EXPECT_TRUE(Claimed(0));
  Advance(1);
  Shoot("road_bone_sets_claimed");

  // The third set is complete but the stand-in refuses it: marked, then reverted.
  ASSERT_TRUE(Press("BoneSetsRight"));
  ASSERT_TRUE(Press("BoneSetsRight"));
  ASSERT_TRUE(PumpUntil([&] { return Sets()->CurrentIndex() == 2 && Sets()->IsClaimBarShown(); }))
      << "no claim bar for the third set";
  Advance(0.5);
  ASSERT_TRUE(Press("BoneSetsClaim"));
  EXPECT_TRUE(Claimed(2));
  ASSERT_TRUE(PumpUntil([&] { return !Claimed(2) && Sets()->IsClaimBarShown(); }))
      << "the refused claim was not reverted";
  Advance(1);
  Shoot("road_bone_sets_refused");

  // The back key returns to the box.
  BackKey();
  ASSERT_TRUE(PumpUntil([&] { return Active("Collection Box") && !Active("Collection Main"); }))
      << "not back at the box; shown: " << ActiveScenes();
}

}  // namespace
}  // namespace app
