#pragma once
// One domino picture: drawn by the kit's bone painter from the table's skin of the theme (the
// face in ivory with its divider and pips, the back in the table's colour), with a shade that dims
// it, a lift and a gold outline for a playable bone, and a soft shadow when it lies on the desk. It
// stands at angle 0 (lower value on top), 2 x 4 cells; rotation turns it. Pooled: 28 per table,
// handed from holder to holder through the one-slot transit. Main thread.

#include <QGraphicsObject>
#include <array>
#include <memory>
#include <vector>

#include "kit/bones/bone_view_resources.h"

namespace game::ui {

class BoneItem : public QGraphicsObject {
 public:
  explicit BoneItem(QGraphicsItem* parent = nullptr);

  int Id() const { return id_; }
  void SetId(int id);
  void SetFaceAway(bool away);
  bool FaceAway() const { return face_away_; }
  // Dimmed: not playable now.
  void SetDimmed(bool dimmed);
  bool Dimmed() const { return dimmed_; }
  // Marked as the bone being held (outline and lift), on top of undimmed.
  void SetSelected(bool selected);
  bool Selected() const { return selected_; }
  void SetCellSize(double cell);
  double CellSize() const { return cell_; }
  void SetShadowed(bool shadowed);
  // The dark or light table.
  void SetDarkTheme(bool dark);
  // The player's chosen skin; null draws the built-in skin of the theme.
  void SetSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin);
  // Holders keep their own state; the pool only resets the picture's transform.
  bool draggable = false;
  bool eligible = true;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

 private:
  int id_ = 0;
  bool face_away_ = false;
  bool dimmed_ = false;
  bool selected_ = false;
  bool shadowed_ = false;
  bool dark_ = false;
  double cell_ = 14;
  std::shared_ptr<kit::bones::IBoneViewResources> skin_;
};

// The pool of bone pictures: 28 made when the table starts, more on demand. Spawned pictures
// belong to their holder until given back.
class BonePool {
 public:
  explicit BonePool(QGraphicsItem* parking, int count = 28);
  ~BonePool();
  BoneItem* Spawn();
  void Despawn(BoneItem* bone);
  std::size_t Free() const { return free_.size(); }
  std::size_t Made() const { return all_.size(); }
  void SetDarkTheme(bool dark);
  void SetSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin);
  const std::shared_ptr<kit::bones::IBoneViewResources>& Skin() const { return skin_; }

 private:
  QGraphicsItem* parking_;
  std::vector<std::unique_ptr<BoneItem>> all_;
  std::vector<BoneItem*> free_;
  bool dark_ = false;
  std::shared_ptr<kit::bones::IBoneViewResources> skin_;
};

// The one slot through which a picture passes from its giver to its taker in one call chain.
class BoneTransit {
 public:
  explicit BoneTransit(BonePool& pool) : pool_(pool) {}
  // Replaces (and gives back) what the slot held.
  void Put(BoneItem* bone);
  BoneItem* Get();
  bool HasBone() const { return held_ != nullptr; }
  void Clear();
  // A picture from the slot, or a fresh one from the pool when it is empty.
  BoneItem* TakeOrSpawn();

 private:
  BonePool& pool_;
  BoneItem* held_ = nullptr;
};

}  // namespace game::ui
