#pragma once
// The game table on one QGraphicsView scene: the cloth, the desk in the middle (the chain
// scaled to fit, the highlights, previews and contribution labels following their bones), the
// local hand along the bottom (tap, lift onto the desk, reorder by dragging sideways, swipe to
// scroll), the opponents' face-down piles around the table (the partner opposite with four
// players), the boneyard that slides in from the right, and a panel per seat with its timer.
// Passive: it implements the view interfaces and sends intents to their delegates. Motion is
// tweened on the frame loop and never blocks input. Main thread (the frame loop's).

#include <QGraphicsView>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "table/ui/bone_item.h"
#include "table/views/boneyard_view.h"
#include "table/views/desk_drop_area.h"
#include "table/views/desk_view.h"
#include "table/views/hand_view.h"
#include "table/views/player_panel_view.h"

class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

namespace game::ui {

class PanelItem;
class OpponentPile;

class TableWidget final : public QGraphicsView,
                          public views::IDeskView,
                          public views::IDeskDropArea,
                          public views::ILocalHandView,
                          public views::IBoneyardView {
 public:
  struct Timing {
    float bone_flight = 0.25f;  // hand to desk, and the desk's re-layout
    float hand_flight = 0.3f;   // boneyard to hand
    float boneyard_slide = 0.25f;
    float sweep = 0.4f;
    float min_drag_angle = 30.0f;
  };
  TableWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~TableWidget() override;

  void SetTheme(kit::ui::Theme theme);
  void SetPlayerCount(int count);
  BoneTransit& Transit() { return *transit_; }
  views::IOpponentHandView& OpponentHand(int seat);
  views::IPlayerPanelView& Panel(int seat);  // 0 the local player, 1..3 the seats
  views::IScoreStarView& Star();

  // IDeskView
  views::DeskCell GetDeskSize() const override;
  void Sync(const views::DeskLayout& layout) override;
  void SetExtendedDeskSize(bool extended) override;
  void SweepOffBones() override;
  void ShowHighlight(const views::BoneHalfMark& mark) override;
  void HideHighlights() override;
  void ShowPreviewScore(const views::EndLabel& label) override;
  void HidePreviewScores() override;
  void ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks) override;
  void HideScoreContributions() override;
  // IDeskDropArea
  bool IsInsideTableArea(views::TablePoint where) const override;
  std::optional<float> SquaredDistanceToBone(views::TablePoint where, int bone_id) const override;
  // ILocalHandView
  void SetDelegate(views::ILocalHandViewDelegate* delegate) override { hand_delegate_ = delegate; }
  void AddBone(int bone_id) override;
  float FlyInBone(int bone_id, float delay) override;
  void PrepareForTransition(int bone_id) override;
  void ReturnBoneToHand(int bone_id) override;
  void EnableBone(int bone_id) override;
  void DisableBones() override;
  void Clear() override;
  // IBoneyardView
  void SetDelegate(views::IBoneyardViewDelegate* delegate) override {
    boneyard_delegate_ = delegate;
  }
  void SetOpen(bool open) override;
  void Restock(const std::vector<int>& filled) override;
  void FillDrawArea(int count) override;
  void PrepareBoneForDrawing() override;
  void PrepareBoneForTaking(int slot) override;
  void ClearAllBones() override;
  void SetSidePartVisible(bool visible) override;

  // For tests: the picture of a desk or hand bone, and the point a player would drag to.
  BoneItem* DeskBone(int bone_id) const;
  BoneItem* HandBone(int bone_id) const;
  QPointF HandSlot(int index) const;
  bool BoneyardOpen() const { return boneyard_open_; }
  // The centre of a slot's touch area, and whether the slot holds a bone.
  QPointF BoneyardSlotPoint(int slot) const { return SlotTarget(slot).center(); }
  bool SlotFilled(int slot) const {
    return slot >= 0 && slot < views::kBoneyardSlots && slots_[static_cast<std::size_t>(slot)];
  }
  int BoneyardCount() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Overlay;
  void Relayout();
  double Unit() const;
  double DeskCellSize() const;
  double HandCellSize() const;
  QPointF DeskPoint(const views::DeskCell& cell) const;
  // Ends whatever still moves a pooled picture (a sweep, a hand slide, the reveal's removal),
  // so a bone the pool hands out again is not carried off by its previous job's tween.
  void StopBoneMotion(BoneItem* bone);
  void MoveItem(QGraphicsItem* item, QPointF to, double rotation, float duration, float delay,
                const std::string& tag);
  void PlaceHandBones(bool animate);
  void PlaceBoneyard(bool animate);
  void UpdateOverlays();
  QPointF BoneHalfPoint(const BoneItem* bone, views::DeskCell half) const;
  int HandIndexAt(QPointF scene_point) const;
  // The open boneyard's centre, clear of every seat's pile and panel.
  QPointF BoneyardCentre() const;
  double BoneyardCell() const;
  // A slot's touch area: the whole grid cell, wider than its bone.
  QRectF SlotTarget(int slot) const;
  void UpdateBoneyardCount();

  engine::TweenManager& tweens_;
  Timing timing_;
  kit::ui::Theme theme_ = kit::ui::Theme::White;
  QGraphicsScene scene_;
  QGraphicsRectItem* parking_;
  QGraphicsRectItem* playable_;
  QGraphicsRectItem* overlays_;
  QGraphicsRectItem* hand_layer_;
  QGraphicsRectItem* lifted_layer_;
  QGraphicsRectItem* boneyard_;
  // The take area's tray (the side part) and the count of bones left in it.
  QGraphicsPathItem* boneyard_tray_;
  QGraphicsSimpleTextItem* boneyard_count_;
  std::unique_ptr<BonePool> pool_;
  std::unique_ptr<BoneTransit> transit_;
  views::DeskLayout layout_;
  std::vector<BoneItem*> desk_bones_;
  std::vector<std::unique_ptr<Overlay>> overlays_list_;
  std::vector<BoneItem*> hand_bones_;
  std::array<BoneItem*, views::kBoneyardSlots> slots_{};
  std::vector<BoneItem*> draw_pile_;
  std::array<std::unique_ptr<OpponentPile>, 3> piles_;
  std::array<std::unique_ptr<PanelItem>, 4> panels_;
  std::unique_ptr<views::IScoreStarView> star_;
  views::ILocalHandViewDelegate* hand_delegate_ = nullptr;
  views::IBoneyardViewDelegate* boneyard_delegate_ = nullptr;
  bool extended_ = false;
  bool boneyard_open_ = false;
  bool side_part_ = true;
  int players_ = 2;
  double hand_scroll_ = 0;
  engine::Disposable overlay_tick_;
  // The press in progress on the hand.
  struct Press {
    BoneItem* bone = nullptr;
    QPointF start;
    QPointF bone_start;
    double time = 0;
    bool selected = false;
    enum class Mode { Pending, Drag, Scroll } mode = Mode::Pending;
    double scroll_start = 0;
  };
  std::optional<Press> press_;
};

}  // namespace game::ui
