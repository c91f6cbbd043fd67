/*
 * Mirrors the rules model's page list into the view and steps through it one page at a time. An
 * added page goes to the view at once, while Reset sets the rest after the burst. The number of
 * pages is read from the view each time, so current_ is the only position kept here.
 */
#include "table/rules/rules_presenter.h"

namespace game {

void RulesPresenter::Initialize() {
  deps_.view.SetDelegate(this);
  deps_.view.SetArrows(false, false);
  disposables_.Add(deps_.rules.PagesReactive().ObserveAdd().Subscribe([this](const auto& added) {
    const RulePage& page = added.value;
    // Without a translate function the term itself is shown.
    auto text = [this](const std::string& term) {
      return deps_.translate ? deps_.translate(term) : term;
    };
    deps_.view.AddPage({text(page.title), text(page.description), page.preview_address});
  }));
  // The dots, the first page and the arrows once the burst of added pages is in.
  disposables_.Add(deps_.rules.PagesReactive()
                       .ObserveAdd()
                       .DebounceFrames(deps_.loop, 1)
                       .Subscribe([this](const auto&) { Reset(); }));
  disposables_.Add(deps_.rules.PagesReactive().ObserveReset().Subscribe([this](const auto&) {
    // Clearing comes first because Reset takes its count from the view.
    deps_.view.ClearPages();
    Reset();
  }));
}

void RulesPresenter::Dispose() {
  core::DisposablePresenter::Dispose();
  // The view was given a pointer to this presenter, so it is taken back before the presenter goes
  // away.
  deps_.view.SetDelegate(nullptr);
}

void RulesPresenter::Reset() {
  const int count = deps_.view.PageCount();
  deps_.view.SetDotCount(count);
  current_ = 0;
  if (count > 0) deps_.view.ShowPage(0, false);
  const views::RuleArrows arrows = views::RuleArrowsFor(0, count);
  deps_.view.SetArrows(arrows.left, arrows.right);
}

void RulesPresenter::OnPreviousPage() {
  if (current_ <= 0) return;
  --current_;
  deps_.view.ShowPage(current_, true);
  const views::RuleArrows arrows = views::RuleArrowsFor(current_, deps_.view.PageCount());
  deps_.view.SetArrows(arrows.left, arrows.right);
}

void RulesPresenter::OnNextPage() {
  // With four pages, index 2 may still move on to 3, but at 3 the test 3 > 2 returns.
  if (current_ > deps_.view.PageCount() - 2) return;
  ++current_;
  deps_.view.ShowPage(current_, true);
  const views::RuleArrows arrows = views::RuleArrowsFor(current_, deps_.view.PageCount());
  deps_.view.SetArrows(arrows.left, arrows.right);
}

void RulesPresenter::OnClose() {
  if (deps_.close) deps_.close();
}

}  // namespace game
