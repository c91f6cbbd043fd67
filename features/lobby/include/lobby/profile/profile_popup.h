#pragma once
// The profile popup: its presenter and its scene installer. Frame loop only.
//
// The presenter shows the player's name, the experience bar (refilled on every change of the
// experience), the level, the avatar, the avatar frame through the kit's provider (the newest
// name wins; nothing reaches the view once the popup's container goes) and the six figures of
// the statistics, the win rates with "%". The close press fires HardwareBackPressSignal.
//
// The installer binds the presenter and the close command for context Popup_Profile, run by
// HardwareBackPressSignal (the lobby gets its context back). The scene's root view binds
// views::IProfileView before it runs; the project binds the statistics, the player and the
// frames provider.

#include <memory>

#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "lobby/models/profile_statistics_data.h"
#include "lobby/views/profile_view.h"

namespace lobby {

class ProfilePopupPresenter final : public core::DisposablePresenter,
                                    public engine::IInitializable,
                                    public views::IProfileViewDelegate {
 public:
  using Inject = engine::Inject<IProfileStatisticsData, core::IReactivePlayerGlobalData,
                                core::avatar_frames::IAvatarFramesProvider, views::IProfileView,
                                engine::SignalBus>;
  ProfilePopupPresenter(std::shared_ptr<IProfileStatisticsData> statistics,
                        std::shared_ptr<core::IReactivePlayerGlobalData> player,
                        std::shared_ptr<core::avatar_frames::IAvatarFramesProvider> frames,
                        std::shared_ptr<views::IProfileView> view,
                        std::shared_ptr<engine::SignalBus> bus);

  void Initialize() override;
  void Dispose() override;
  void OnClosePressed() override;

 private:
  void SetProgress();
  void BindStatistics(views::StatisticsBlock block, IPlayerStatistics& statistics);

  std::shared_ptr<IProfileStatisticsData> statistics_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<core::avatar_frames::IAvatarFramesProvider> frames_;
  std::shared_ptr<views::IProfileView> view_;
  engine::CancellationSource frame_loads_;
};

// The profile popup's texts in the current language.
views::ProfileTexts ProfileTextsInLanguage();

struct ProfilePopupInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace lobby
