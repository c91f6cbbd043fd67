#pragma once
// The rules popup's presenter: a page view for every page added to the model, the dots, the
// start position and the arrows once the pages are in (a frame later, so a whole filling shows
// once), stepping left and right within the pages, and every page dropped when the model is
// cleared. Frame loop only; subscriptions end with Dispose().

#include <functional>
#include <string>

#include "core/presenters/disposable_presenter.h"
#include "engine/frame_loop.h"
#include "table/rules/rules_model.h"
#include "table/views/rules_popup_view.h"

namespace game {

class RulesPresenter final : public core::DisposablePresenter, public views::IRulesPopupDelegate {
 public:
  struct Dependencies {
    IRulesReactive& rules;
    views::IRulesPopupView& view;
    engine::FrameLoop& loop;
    std::function<std::string(const std::string&)> translate;
    std::function<void()> close;  // fires the back press
  };
  explicit RulesPresenter(Dependencies deps) : deps_(std::move(deps)) {}
  ~RulesPresenter() override { RulesPresenter::Dispose(); }
  void Initialize();
  void Dispose() override;

  int CurrentPage() const { return current_; }

  void OnPreviousPage() override;
  void OnNextPage() override;
  void OnClose() override;

 private:
  void Reset();

  Dependencies deps_;
  int current_ = 0;
};

}  // namespace game
