#pragma once
// Pictures on the table's scene beside the seats: a seat's speech bubble (a chat phrase, a
// sticker's emoji or the pass notice, popping in and out) and the round-end reveal, where the
// bones left in every hand turn face up into a row by their seat, stay a moment and are swept
// off. Bone pictures come from and go back to the table's transit and pool. Motion is tweened
// on the frame loop and never takes input. Main thread (the frame loop's).

#include <QGraphicsItem>
#include <QPointF>
#include <array>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/views/bubble_view.h"
#include "table/views/round_end_view.h"

namespace game::ui {

class TableWidget;
class BoneItem;

class BubbleItem final : public QGraphicsItem, public views::IBubbleView {
 public:
  struct Timing {
    float show = 0.2f;
    float hide = 0.2f;
    float pass_visible = 1.5f;
    float sticker_visible = 3.0f;  // as long as a phrase stays
  };
  // `tail_down`: the bubble sits above its seat and points down (else it points up).
  BubbleItem(engine::TweenManager& tweens, Timing timing, bool tail_down,
             QGraphicsItem* parent = nullptr);
  ~BubbleItem() override;

  void ShowText(const std::string& text, float visible_seconds) override;
  float ShowPass(const std::string& text) override;
  void ShowSticker(const std::string& address) override;

  // The point the tail touches, and the unit, in table coordinates.
  void Place(QPointF anchor, double unit);
  void SetTailDown(bool down);
  QString Text() const { return text_; }
  // The emoji shown, empty when none.
  QString Sticker() const { return sticker_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

 private:
  float Pop(float visible_seconds);
  QRectF Body() const;
  engine::TweenManager& tweens_;
  Timing timing_;
  bool tail_down_;
  double unit_ = 1;
  QString text_;
  bool pass_ = false;
  QString sticker_;
};

class RevealRowsItem final : public QGraphicsItem, public views::IRevealedBonesView {
 public:
  struct Timing {
    float reveal = 0.4f;  // the bones fly into their rows
    float stay = 2.0f;
    float removal = 0.3f;
  };
  RevealRowsItem(TableWidget& table, engine::TweenManager& tweens, Timing timing);
  ~RevealRowsItem() override;

  void SetOpponentsCount(int count) override { opponents_ = count; }
  void AddBone(int seat, int bone_id) override;
  void FreeBones(int seat) override;
  float AnimateRevealing() override;
  void StopAnimation() override;

  // Where each seat's row is centred (0 the local player), and whether it runs down.
  void SetRowPlace(int seat, QPointF centre, bool vertical, double unit);
  std::size_t RowSize(int seat) const { return rows_.at(static_cast<std::size_t>(seat)).size(); }

  QRectF boundingRect() const override { return {}; }
  void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

 private:
  struct Row {
    QPointF centre;
    bool vertical = false;
  };
  void FreeAll();
  TableWidget& table_;
  engine::TweenManager& tweens_;
  Timing timing_;
  int opponents_ = 1;
  double unit_ = 1;
  std::array<std::vector<BoneItem*>, 4> rows_;
  std::array<Row, 4> places_;
};

}  // namespace game::ui
