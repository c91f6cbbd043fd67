#pragma once
// Plays the local seat through the table widget as a person would: a drag of a legal bone
// onto its parent on the desk (or the desk's middle for the first bone), a click on a filled
// boneyard slot when the player must draw. Test equipment for the client's views tests.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "table/model/active_turn.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/ui/table_widget.h"

namespace app::testing {

inline QPoint ViewPoint(game::ui::TableWidget& table, QPointF scene_point) {
  return table.mapFromScene(scene_point);
}

// Press on the bone, lift it straight up out of the hand (a sideways start scrolls the hand),
// then a few steps across until the bone (drawn above the finger as it rises) covers the
// target, and release there, as a person aims the bone and not the finger.
inline void DragBone(game::ui::TableWidget& table, int bone_id, QPointF to) {
  const QPointF from = table.HandBone(bone_id)->scenePos();
  const QPointF lifted = from - QPointF(0, 60);
  QWidget* port = table.viewport();
  const auto move_to = [&](QPointF at) {
    QMouseEvent move(QEvent::MouseMove, ViewPoint(table, at),
                     port->mapToGlobal(ViewPoint(table, at)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(port, &move);
  };
  QTest::mousePress(port, Qt::LeftButton, {}, ViewPoint(table, from));
  for (int step = 1; step <= 8; ++step) {
    move_to(step <= 2 ? from + (lifted - from) * (step / 2.0)
                      : lifted + (to - lifted) * ((step - 2) / 6.0));
  }
  QPointF finger = to;
  for (int fix = 0; fix < 4 && table.HandBone(bone_id) != nullptr; ++fix) {
    const QPointF off = to - table.HandBone(bone_id)->scenePos();
    if (off.manhattanLength() < 1.0) break;
    finger += off;
    move_to(finger);
  }
  QTest::mouseRelease(port, Qt::LeftButton, {}, ViewPoint(table, finger));
}

// kRefused: the bone was dragged but came back to the hand.
enum class TableAction { kNone, kDrew, kMoved, kRefused };

// One action of the local player when it is their turn and nothing is in flight: a draw from
// the open boneyard, else the first listed move dragged onto the desk.
inline TableAction PlayOneAction(game::ui::TableWidget& table, game::IPlayers& players,
                                 game::IActiveTurn& turn, game::IBoneyard& boneyard) {
  if (!players.LocalPlayer().IsActive()) return TableAction::kNone;
  if (boneyard.IsOpen() && !boneyard.BonesToBeTaken().empty()) {
    for (int slot = 0; slot < game::views::kBoneyardSlots; ++slot) {
      if (!table.SlotFilled(slot)) continue;
      QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                        ViewPoint(table, table.BoneyardSlotPoint(slot)));
      return TableAction::kDrew;
    }
    return TableAction::kNone;
  }
  if (turn.PendingMove() != game::Move::Empty() || turn.AvailableMoves().Empty()) {
    return TableAction::kNone;
  }
  const game::Move move = turn.AvailableMoves()[0];
  if (table.HandBone(move.BoneID()) == nullptr) return TableAction::kNone;  // still landing
  QPointF target = table.sceneRect().center();
  if (move.ParentID() >= 0 && table.DeskBone(move.ParentID()) != nullptr) {
    target = table.DeskBone(move.ParentID())->scenePos();
  }
  // A long line reaches the desk's edge: a person lets go just inside it, by the end.
  const QPointF centre = table.sceneRect().center();
  for (int step = 0; step < 10 && !table.IsInsideTableArea({float(target.x()), float(target.y())});
       ++step) {
    target = centre + (target - centre) * 0.9;
  }
  DragBone(table, move.BoneID(), target);
  return table.HandBone(move.BoneID()) == nullptr ? TableAction::kMoved : TableAction::kRefused;
}

}  // namespace app::testing
