#pragma once
// The game table on one QGraphicsView scene: the cloth, and the layers over it from the bottom
// up: the desk in the middle (the chain scaled to fit, with the marks that follow its bones),
// the boneyard that slides in from the right, the local hand along the bottom with the
// opponents' face-down piles and a panel per seat with its timer around the table (the partner
// opposite with four players), and the lifted bone and score star on top. The widget lays the
// layers out for its size and the seats, and hands the touch to the boneyard, then the hand.
// Passive: the layers implement the view interfaces and send intents to their delegates.
// Motion is tweened on the frame loop and never blocks input. Main thread (the frame loop's).

#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <array>
#include <memory>

#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "table/ui/bone_item.h"
#include "table/ui/boneyard_layer.h"
#include "table/ui/desk_layer.h"
#include "table/ui/hand_layer.h"
#include "table/ui/table_motion.h"
#include "table/views/player_panel_view.h"
#include "table/views/table_skin_view.h"

class QGraphicsRectItem;

namespace game::ui {

class PanelItem;
class OpponentPile;
class StarItem;

class TableWidget final : public QGraphicsView, public views::ITableSkinView {
 public:
  using Timing = TableTiming;
  TableWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent = nullptr);
  ~TableWidget() override;

  void SetTheme(kit::ui::Theme theme);
  void SetPlayerCount(int count);
  // ITableSkinView: the chosen bone skin on every bone; the chosen cloth, scaled to cover the
  // table, under the desk's vignette.
  void SetBoneSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) override;
  void SetCloth(kit::TexturePtr cloth) override;
  BoneTransit& Transit() { return *transit_; }
  DeskLayer& Desk() { return *desk_; }
  HandLayer& Hand() { return *hand_; }
  BoneyardLayer& Boneyard() { return *boneyard_; }
  views::IOpponentHandView& OpponentHand(int seat);
  views::IPlayerPanelView& Panel(int seat);  // 0 the local player, 1..3 the seats
  views::IScoreStarView& Star();

  // For tests: the picture of a desk or hand bone, the point a player would drag to, the
  // boneyard's slots and whether a point lies on the desk.
  BoneItem* DeskBone(int bone_id) const { return desk_->Bone(bone_id); }
  BoneItem* HandBone(int bone_id) const { return hand_->Bone(bone_id); }
  QPointF HandSlot(int index) const { return hand_->Slot(index); }
  bool BoneyardOpen() const { return boneyard_->Open(); }
  QPointF BoneyardSlotPoint(int slot) const { return boneyard_->SlotPoint(slot); }
  bool SlotFilled(int slot) const { return boneyard_->SlotFilled(slot); }
  int BoneyardCount() const { return boneyard_->Count(); }
  QRectF OpponentBounds(int seat) const;
  bool IsInsideTableArea(views::TablePoint where) const { return desk_->IsInsideTableArea(where); }
  const std::shared_ptr<kit::bones::IBoneViewResources>& BoneSkin() const { return pool_->Skin(); }
  bool HasCloth() const { return !cloth_.isNull(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Relayout();
  double Unit() const;
  void PaintBackdrop(QPainter& painter) const;

  // What the backdrop was drawn for: a timer or a moving bone repaints the whole view, which
  // would otherwise redraw the gradients and the scaled cloth every frame.
  struct BackdropKey {
    QSize pixels;
    qreal ratio = 0;
    kit::ui::Theme theme = kit::ui::Theme::White;
    qint64 cloth = 0;
    QRectF desk;
    bool operator==(const BackdropKey&) const = default;
  };

  engine::TweenManager& tweens_;
  Timing timing_;
  kit::ui::Theme theme_ = kit::ui::Theme::White;
  QImage cloth_;  // null: the felt of the theme
  QPixmap backdrop_;
  BackdropKey backdrop_key_;
  int players_ = 2;
  QGraphicsScene scene_;
  std::unique_ptr<BonePool> pool_;
  std::unique_ptr<BoneTransit> transit_;
  std::unique_ptr<DeskLayer> desk_;
  std::unique_ptr<BoneyardLayer> boneyard_;
  std::unique_ptr<HandLayer> hand_;
  std::array<std::unique_ptr<OpponentPile>, 3> piles_;
  std::array<std::unique_ptr<PanelItem>, 4> panels_;
  std::unique_ptr<StarItem> star_;
};

}  // namespace game::ui
