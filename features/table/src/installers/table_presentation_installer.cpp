/*
 * Builds the table's presenters over whichever views were supplied and connects them to the signal
 * bus. View callbacks become signals, which the handlers bound by the game installer turn into
 * commands; model changes reach the views through the reactive interfaces. TablePresenters creates
 * and owns the presenters when the container starts it, and takes them down in reverse. The chat
 * has its own installer and holder. A missing view leaves out the presenters that need it instead
 * of failing.
 */
#include "table/installers/table_presentation_installer.h"

#include <memory>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/signals/system_message_signal.h"
#include "core/startup/application_state.h"
#include "core/startup/game_settings.h"
#include "core/timers/task_tracker.h"
#include "engine/initializable.h"
#include "kit/system_message/system_message_presets.h"
#include "table/commands/selection_commands.h"
#include "table/installers/game_chat_installer.h"
#include "table/model/active_turn.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/presenters/boneyard_presenter.h"
#include "table/presenters/end_round_presenter.h"
#include "table/presenters/hand_presenters.h"
#include "table/presenters/player_info_presenter.h"
#include "table/presenters/released_bone_resolver.h"
#include "table/presenters/table_hud_presenters.h"
#include "table/signals/table_signals.h"
#include "wire/messaging/response_cache.h"

namespace game {
namespace {

// A returned selection goes back through the resolver to the hand.
class ResolverBoneReturn final : public ISelectedBoneReturn {
 public:
  // Shares ownership of the resolver and passes it only the bone's ID, so both calls act on the
  // same resolver that handles released bones.
  explicit ResolverBoneReturn(std::shared_ptr<ReleasedBonePlacementResolver> resolver)
      : resolver_(std::move(resolver)) {}
  void ReturnToHand(BoneOnHand bone) override { resolver_->ReturnSelectedBoneToHand(bone.ID()); }
  void HoldForChoice(BoneOnHand bone) override { resolver_->HoldSelectedBone(bone.ID()); }

 private:
  std::shared_ptr<ReleasedBonePlacementResolver> resolver_;
};

// The local hand's intents as the table's signals.
class HandSignals final : public ILocalHandIntents {
 public:
  explicit HandSignals(std::shared_ptr<engine::SignalBus> bus) : bus_(std::move(bus)) {}
  void TryPlacingBone(BoneOnHand bone) override { bus_->Fire(TryPlacingBoneSignal{bone.ID()}); }
  void BoneSelected(BoneOnHand bone) override { bus_->Fire(BoneOnHandSelectedSignal{bone.ID()}); }
  void BoneReleased(BoneOnHand bone, views::TablePoint where) override {
    // The signal carries three coordinates, so the flat table point gets a zero depth. The
    // subscriber in TablePresenters reads back only the first two.
    bus_->Fire(BoneOnHandReleasedSignal{bone.ID(), {where.x, where.y, 0.0f}});
  }

 private:
  std::shared_ptr<engine::SignalBus> bus_;
};

// Returns a pointer to one section that shares ownership of the whole settings object. The part
// must lie inside the object that all owns, otherwise nothing would keep it alive.
template <class S>
std::shared_ptr<const S> SettingsPart(const std::shared_ptr<core::GameSettings>& all, S* part) {
  return std::shared_ptr<const S>(all, part);
}

// Owns the table's presenters: made with the container's dependencies, initialised when the
// container starts (the table's signals are declared by then), disposed newest first.
class TablePresenters final : public engine::IInitializable, public engine::IDisposable {
 public:
  // Only resolves and stores dependencies; no presenter is made and no signal is used until
  // Initialize. The resolver and the sound player are optional and may be null, while the other
  // services are resolved as required.
  TablePresenters(engine::Container& c, const TablePresentationViews& views)
      : views_(views),
        bus_(c.Resolve<engine::SignalBus>()),
        loop_(*c.Loop()),
        settings_(c.Resolve<core::GameSettings>()),
        tasks_(c.Resolve<core::ITaskTracker>()),
        players_(c.Resolve<IPlayersReactive>()),
        room_(c.Resolve<IRoomDataReactive>()),
        turn_(c.Resolve<IActiveTurnReactive>()),
        boneyard_(c.Resolve<IBoneyardReactive>()),
        events_(c.Resolve<core::INetworkEventsHub>()),
        app_state_(c.Resolve<core::ApplicationState>()),
        resolver_(c.TryResolve<ReleasedBonePlacementResolver>()),
        sounds_(c.TryResolve<core::ISoundPlayer>()),
        hand_signals_(bus_) {}

  void Initialize() override {
    // The resolver exists only when both a local hand and a drop area were supplied. Subscribing
    // before the hands are made means that their first release already has a receiver.
    if (resolver_) {
      auto resolver = resolver_;
      subscriptions_.Add(
          bus_->Subscribe<BoneOnHandReleasedSignal>([resolver](BoneOnHandReleasedSignal& s) {
            resolver->Resolve(BoneOnHand(s.Bone), {s.ReleasePosition[0], s.ReleasePosition[1]});
          }));
    }
    MakeBoneyardAndHands();
    MakePanels();
    MakeHud();
    MakeRoundEnd();
  }

  void Dispose() override {
    // Subscriptions go first, so no released bone reaches the resolver while the presenters are
    // being taken down. Clearing the list afterwards leaves a second call with nothing to dispose.
    subscriptions_.Clear();
    for (auto it = presenters_.rbegin(); it != presenters_.rend(); ++it) (*it)->Dispose();
    presenters_.clear();
  }

 private:
  template <class P>
  P& Keep(std::unique_ptr<P> presenter) {
    // The reference stays valid after the move, since only the owning pointer changes hands. The
    // presenter is stored before Initialize runs, so Dispose can still reach it if that call
    // throws.
    P& kept = *presenter;
    presenters_.push_back(std::move(presenter));
    kept.Initialize();
    return kept;
  }

  void MakeBoneyardAndHands() {
    // The hand presenters take the boneyard view too, so without it no hand is presented, even if
    // hand views were supplied.
    if (!views_.boneyard) return;
    auto bus = bus_;
    Keep(std::make_unique<BoneyardPresenter>(
        *room_, *boneyard_, *views_.boneyard,
        [bus](int slot) { bus->Fire(BoneyardSlotClickedSignal{slot}); }, sounds_));
    auto boneyard_settings = SettingsPart(settings_, &settings_->boneyard);
    IPlayerReactive& local = players_->LocalPlayerReactive();
    if (views_.local_hand) {
      Keep(std::make_unique<LocalHandPresenter>(LocalHandPresenter::Dependencies{
          local, *views_.boneyard, *views_.local_hand, hand_signals_, *tasks_, loop_,
          boneyard_settings, sounds_}));
      Keep(std::make_unique<ActiveTurnPresenter>(*views_.local_hand, *turn_, local));
    }
    const auto seats = players_->OtherPlayersReactive();
    for (std::size_t i = 0; i < seats.size(); ++i) {
      // A seat and its hand view share one index, so opponent_hands must have at least as many
      // entries as there are seats. An empty seat or a missing view is skipped without shifting
      // the others.
      if (seats[i] == nullptr || !views_.opponent_hands[i]) continue;
      Keep(std::make_unique<HandPresenter>(*seats[i], *views_.boneyard, *views_.opponent_hands[i],
                                           boneyard_settings));
    }
  }

  void MakePanels() {
    // One star view is shared by all the panels, so without it none of them is made.
    if (!views_.star) return;
    auto hud = SettingsPart(settings_, &settings_->hud);
    const auto seats = players_->OtherPlayersReactive();
    for (std::size_t seat = 0; seat < views_.panels.size(); ++seat) {
      if (!views_.panels[seat]) continue;
      // Panel 0 belongs to the local player and panel n to seats[n - 1]; panel 2, for example,
      // shows seats[1]. The seat list must therefore be no more than one shorter than the panel
      // array.
      IPlayerReactive* player = seat == 0 ? &players_->LocalPlayerReactive() : seats[seat - 1];
      if (player == nullptr) continue;
      Keep(std::make_unique<PlayerInfoPresenter>(PlayerInfoPresenter::Dependencies{
          *player, *views_.panels[seat], *views_.star, *room_, *tasks_, loop_, hud, sounds_}));
    }
  }

  void MakeHud() {
    auto bus = bus_;
    if (views_.top_bar) {
      TopBarIntents intents;
      intents.scoreboard = [bus] { bus->Fire(ScoreboardButtonClickedSignal{}); };
      intents.settings = [bus] { bus->Fire(SettingsButtonClickedSignal{}); };
      // Home only requests the leave-match message; it does not fire LeaveGameSignal itself.
      intents.home = [bus] {
        core::SystemMessageConfigurationSignal request =
            core::system_message::SystemMessagePresets::LeaveMatch();
        bus->Fire(request);
      };
      Keep(std::make_unique<GameInfoPresenter>(*room_, *views_.top_bar, std::move(intents)));
    }
    if (views_.reconnection) {
      Keep(std::make_unique<ReconnectionPresenter>(bus_, *views_.reconnection));
    }
    if (views_.seats) Keep(std::make_unique<PlayerCollectionPresenter>(*players_, *views_.seats));
  }

  void MakeRoundEnd() {
    auto bus = bus_;
    if (views_.revealed) {
      auto state = app_state_;
      // The running state is read at each call, not fixed when the presenter is made. ReadySignal
      // leads to SendReadyCommand through the game installer's binding.
      Keep(std::make_unique<EndRoundPresenter>(EndRoundPresenter::Dependencies{
          *players_, *events_, *views_.revealed, *tasks_, loop_,
          [state] { return state->IsGameRunning(); }, [bus] { bus->Fire(ReadySignal{}); }}));
    }
  }

  TablePresentationViews views_;
  std::shared_ptr<engine::SignalBus> bus_;
  engine::FrameLoop& loop_;
  std::shared_ptr<core::GameSettings> settings_;
  std::shared_ptr<core::ITaskTracker> tasks_;
  std::shared_ptr<IPlayersReactive> players_;
  std::shared_ptr<IRoomDataReactive> room_;
  std::shared_ptr<IActiveTurnReactive> turn_;
  std::shared_ptr<IBoneyardReactive> boneyard_;
  std::shared_ptr<core::INetworkEventsHub> events_;
  std::shared_ptr<core::ApplicationState> app_state_;
  std::shared_ptr<ReleasedBonePlacementResolver> resolver_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  // Built from bus_, so it must stay declared after it. The local hand presenter is given this
  // object directly, and because presenters_ comes later it is destroyed first.
  HandSignals hand_signals_;
  std::vector<std::unique_ptr<core::DisposablePresenter>> presenters_;
  engine::CompositeDisposable subscriptions_;
};

// The chat presenter and the bubbles it was made over, kept together.
class ChatPresenterHolder final : public engine::IInitializable, public engine::IDisposable {
 public:
  ChatPresenterHolder(engine::Container& c, const TableChatFeed& feed)
      : bubbles_(c.Resolve<GameChatBubbles>()), players_(c.Resolve<IPlayersReactive>()) {
    std::array<views::IBubbleView*, 3> opponents{};
    // The presenter gets bare pointers, which stay valid because the holder keeps the bubbles. A
    // missing opponent bubble is passed as null, whereas the local one is dereferenced below and
    // must exist.
    for (std::size_t i = 0; i < opponents.size(); ++i) opponents[i] = bubbles_->opponents[i].get();
    // Without a feed the presenter gets a default-constructed observable, so it can be built in
    // the same way.
    presenter_ = std::make_unique<TableChatPresenter>(TableChatPresenter::Dependencies{
        *players_, *bubbles_->local, opponents,
        feed ? feed(c) : engine::Observable<TableChatMessage>(), *c.Resolve<core::ITaskTracker>(),
        *c.Loop(),
        [](const std::string& term) { return core::LocalizationManager::GetTranslation(term); },
        c.Resolve<core::GameSettings>()->hud.chat_bubble_visibile_duration,
        c.TryResolve<core::ISoundPlayer>()});
  }
  void Initialize() override { presenter_->Initialize(); }
  void Dispose() override { presenter_->Dispose(); }

 private:
  // Declared before presenter_ so that the bubbles and players outlive the presenter that refers
  // to them.
  std::shared_ptr<GameChatBubbles> bubbles_;
  std::shared_ptr<IPlayersReactive> players_;
  std::unique_ptr<TableChatPresenter> presenter_;
};

}  // namespace

void TablePresentationInstaller::InstallBindings(engine::Container& container) const {
  // A local copy for the factories to capture, since they run after this call and should not
  // depend on the installer.
  const TablePresentationViews views = views_;
  // The resolver dereferences both views. When either is missing, ISelectedBoneReturn is not bound
  // here either, and TablePresenters finds no resolver and skips its subscription.
  if (views.local_hand && views.drop_area) {
    container.Bind<ReleasedBonePlacementResolver>().AsSingle().FromMethod(
        [views](engine::Container& c) {
          auto bus = c.Resolve<engine::SignalBus>();
          // Once the resolver reports a parent bone, the drop continues as a desk selection, the
          // signal that stores the parent and runs the move chain.
          return std::make_shared<ReleasedBonePlacementResolver>(
              *views.drop_area, *views.local_hand, *c.Resolve<IActiveTurn>(),
              [bus](int parent) { bus->Fire(BoneOnDeskSelectedSignal{parent}); });
        });
    container.Bind<ISelectedBoneReturn>().AsSingle().FromMethod([](engine::Container& c) {
      return std::make_shared<ResolverBoneReturn>(c.Resolve<ReleasedBonePlacementResolver>());
    });
  }
  container.BindInterfacesTo<TablePresenters>().AsSingle().FromMethod(
      [views](engine::Container& c) { return std::make_shared<TablePresenters>(c, views); });
}

// The feed is only stored here; it is called with the container when the holder is made.
engine::Installer TableChatPresenterInstaller(TableChatFeed feed) {
  return [feed](engine::Container& container) {
    container.BindInterfacesTo<ChatPresenterHolder>().AsSingle().FromMethod(
        [feed](engine::Container& c) { return std::make_shared<ChatPresenterHolder>(c, feed); });
  };
}

}  // namespace game
