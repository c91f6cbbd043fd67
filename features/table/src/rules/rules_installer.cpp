/*
 * Connects the rules popup to the container: its view, its presenter and the signals that drive
 * it. When the popup's scene opens, DispatchRules is run on the rules model; when it closes, the
 * model is emptied. A back press runs the command that closes the popup, and one of the callbacks
 * given to the presenter fires that same signal, so both ways of closing share one path.
 */
#include "table/rules/rules_installer.h"

#include <string>

#include "core/commands/execution_context.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "engine/initializable.h"
#include "table/rules/rules_presenter.h"

namespace game {

namespace {

// Starts the presenter with the container and ends it with the container; it holds what the
// presenter refers to.
class RulesPresenterHost final : public engine::IInitializable, public engine::IDisposable {
 public:
  // The frame loop is taken by reference and not owned, so it must outlive the host, while the
  // rules and the view are kept alive by it.
  RulesPresenterHost(std::shared_ptr<IRulesReactive> rules,
                     std::shared_ptr<views::IRulesPopupView> view, engine::FrameLoop& loop,
                     std::shared_ptr<engine::SignalBus> bus)
      : rules_(std::move(rules)),
        view_(std::move(view)),
        presenter_(RulesPresenter::Dependencies{
            *rules_, *view_, loop,
            [](const std::string& term) { return core::LocalizationManager::GetTranslation(term); },
            [weak = std::weak_ptr<engine::SignalBus>(bus)] {
              // The bus is held weakly, so the host does not prolong its life; once the bus is
              // gone the callback does nothing.
              if (auto b = weak.lock()) {
                core::HardwareBackPressSignal press = core::HardwareBackPressSignal::Instance();
                b->Fire(press);
              }
            }}) {}
  void Initialize() override { presenter_.Initialize(); }
  void Dispose() override { presenter_.Dispose(); }

 private:
  // The order of these members matters. The presenter refers to the objects owned by the two above
  // it, so it must be built after them and destroyed before them, which declaring it last ensures.
  std::shared_ptr<IRulesReactive> rules_;
  std::shared_ptr<views::IRulesPopupView> view_;
  RulesPresenter presenter_;
};

}  // namespace

void RulesInstaller::InstallBindings(engine::Container& container) const {
  // An owned copy, because the signal filters below capture it by value and are called long after
  // this method has returned.
  const std::string scene(core::SceneNames::Popup_Rules);
  container.Bind<views::IRulesPopupView>().FromInstance(view_);
  // The factory resolves its parts only when the host is created, so they need not be bound at
  // this point. By then the container must have a frame loop, as the pointer is dereferenced.
  container.BindInterfacesTo<RulesPresenterHost>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<RulesPresenterHost>(c.Resolve<IRulesReactive>(),
                                                c.Resolve<views::IRulesPopupView>(), *c.Loop(),
                                                c.Resolve<engine::SignalBus>());
  });
  // The signal is raised for other scenes too; the filter lets through only this popup's.
  container.BindSignal<core::SceneActivatedSignal>()
      .When([scene](const core::SceneActivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<IRules>([](IRules& rules, core::SceneActivatedSignal&) { DispatchRules(rules); })
      .FromResolve();
  container.BindSignal<core::SceneDeactivatedSignal>()
      .When([scene](const core::SceneDeactivatedSignal& s) { return s.SceneName() == scene; })
      .ToMethod<IRules>([](IRules& rules, core::SceneDeactivatedSignal&) {
        // Both are reset so that the next opening does not start from the pages of the last one.
        rules.SetType(RulesType::None);
        rules.Pages().Clear();
      })
      .FromResolve();
  container.Bind<core::ClosePopupAndActivatePreviousContextCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_Rules, scene);
  // Unlike the two scene signals, this binding has no filter. The press itself is handed on by
  // reference, so the command works on the same signal object the handler received.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupAndActivatePreviousContextCommand>(
          [](core::ClosePopupAndActivatePreviousContextCommand& close,
             core::HardwareBackPressSignal& press) { close.RunFromSignal(press); })
      .FromResolve();
}

}  // namespace game
