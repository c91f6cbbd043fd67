#pragma once
// A desk view that records what its presenter asked: every layout shown, the desk-size
// switches, the sweeps and the overlays shown now. The desk size it reports is settable.

#include <vector>

#include "table/views/desk_view.h"

namespace game::testing {

class FakeDeskView final : public views::IDeskView {
 public:
  views::DeskCell GetDeskSize() const override { return desk_size; }
  void Sync(const views::DeskLayout& layout) override { layouts.push_back(layout); }
  void SetExtendedDeskSize(bool extended_desk) override { extended.push_back(extended_desk); }
  void SweepOffBones() override { ++sweeps; }
  void ShowHighlight(const views::BoneHalfMark& mark) override { highlights.push_back(mark); }
  void HideHighlights() override { highlights.clear(); }
  void ShowPreviewScore(const views::EndLabel& label) override { previews.push_back(label); }
  void HidePreviewScores() override { previews.clear(); }
  void ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks) override {
    contributions = marks;
  }
  void HideScoreContributions() override { contributions.clear(); }

  views::DeskCell desk_size{36, 20};
  std::vector<views::DeskLayout> layouts;
  std::vector<bool> extended;
  int sweeps = 0;
  std::vector<views::BoneHalfMark> highlights;
  std::vector<views::EndLabel> previews;
  std::vector<views::BoneHalfMark> contributions;
};

}  // namespace game::testing
