#pragma once
// The marks over the desk's bones: the rings round the halves the held bone may join, the
// preview labels past the open ends and the labels of what a move scored. Each follows its
// bone every frame (the desk glides and scales under it). Main thread (the frame loop's).

#include <QGraphicsItem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "table/views/desk_view.h"

namespace game::ui {

class DeskLayer;

class DeskOverlays {
 public:
  DeskOverlays(engine::TweenManager& tweens, const DeskLayer& desk, QGraphicsItem* layer);
  ~DeskOverlays();
  void SetUnit(double unit) { unit_ = unit; }

  void ShowHighlight(const views::BoneHalfMark& mark);
  void HideHighlights();
  void ShowPreviewScore(const views::EndLabel& label);
  void HidePreviewScores();
  void ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks);
  void HideScoreContributions();
  // The bone of the ring nearest `at` within a touch's reach, if any.
  std::optional<int> RingAt(QPointF at) const;
  // Moves every mark onto its bone.
  void Follow();

 private:
  struct Overlay {
    enum class Kind { Highlight, Preview, Contribution } kind;
    int bone_id = 0;
    views::DeskCell half;
    std::unique_ptr<QGraphicsItem> item;
  };
  void Hide(Overlay::Kind kind);

  const DeskLayer& desk_;
  QGraphicsItem* layer_;
  double unit_ = 1;
  std::vector<Overlay> overlays_;
  engine::Disposable tick_;
};

}  // namespace game::ui
