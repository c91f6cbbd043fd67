#pragma once
// The desk in the middle of the table: the chain laid on the playable area (scaled to fit,
// each bone gliding to its cell and angle), the marks that follow its bones, the sweep at the
// end of a round, and the drop area the hand's released bone is judged against. Pictures come
// from the table's pool, or from the transit when the hand gave one. Main thread (the frame
// loop's).

#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/ui/desk_overlays.h"
#include "table/ui/table_motion.h"
#include "table/views/desk_drop_area.h"
#include "table/views/desk_view.h"

class QGraphicsRectItem;

namespace game::ui {

class BoneItem;
class BonePool;
class BoneTransit;

class DeskLayer final : public views::IDeskView, public views::IDeskDropArea {
 public:
  // `relayout` lays the table out again when the desk's extent changes.
  DeskLayer(engine::TweenManager& tweens, const TableTiming& timing, BonePool& pool,
            BoneTransit& transit, QGraphicsRectItem* playable, QGraphicsItem* overlays,
            std::function<void()> relayout);
  ~DeskLayer() override;

  // The playable area in table coordinates, for the frame it was laid out in (whatever the
  // desk's scale).
  void Place(const QRectF& area, const TableFrame& frame);
  bool Extended() const { return extended_; }
  QRectF Area() const;
  double CellSize() const;
  double Scale() const;
  BoneItem* Bone(int bone_id) const;
  // A point `half` cells (the grid's axes, y up) from the bone's centre, in table coordinates.
  QPointF BoneHalfPoint(const BoneItem* bone, views::DeskCell half) const;
  // The bone whose ringed end a tap at `at` chose, if any.
  std::optional<int> RingAt(QPointF at) const { return marks_.RingAt(at); }

  // IDeskView
  views::DeskCell GetDeskSize() const override;
  void Sync(const views::DeskLayout& layout) override;
  void SetExtendedDeskSize(bool extended) override;
  void SweepOffBones() override;
  void ShowHighlight(const views::BoneHalfMark& mark) override { marks_.ShowHighlight(mark); }
  void HideHighlights() override { marks_.HideHighlights(); }
  void ShowPreviewScore(const views::EndLabel& label) override { marks_.ShowPreviewScore(label); }
  void HidePreviewScores() override { marks_.HidePreviewScores(); }
  void ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks) override {
    marks_.ShowScoreContributions(marks);
  }
  void HideScoreContributions() override { marks_.HideScoreContributions(); }
  // IDeskDropArea
  bool IsInsideTableArea(views::TablePoint where) const override;
  std::optional<float> SquaredDistanceToBone(views::TablePoint where, int bone_id) const override;

 private:
  QPointF CellPoint(const views::DeskCell& cell) const;

  engine::TweenManager& tweens_;
  const TableTiming& timing_;
  BonePool& pool_;
  BoneTransit& transit_;
  QGraphicsRectItem* playable_;
  std::function<void()> relayout_;
  TableFrame frame_;
  bool extended_ = false;
  std::vector<BoneItem*> bones_;
  DeskOverlays marks_;
};

}  // namespace game::ui
