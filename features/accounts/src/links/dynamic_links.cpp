/*
 * Receives, stores, posts and shares invitation links. Incoming links pass from the link service
 * through a locked inbox to Tick, wait until the lobby is shown, and are then sorted: an inviter's
 * link is saved in the preferences, a room link becomes an invitation signal. DynamicLinkPoster
 * sends the saved link to the web service and retries while there is hope. The two sending
 * commands go the other way: they build a link, have it shortened and open the share sheet.
 */
#include "accounts/links/dynamic_links.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "accounts/api/invitation_signals.h"
#include "accounts/links/link_query.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/localization/localization_manager.h"
#include "engine/log.h"
#include "engine/log_mask.h"
#include "engine/task_delays.h"

namespace accounts {
namespace {

const engine::Logger& Log() {
  static const auto log = engine::Log::Channel(engine::log_channels::kAccounts);
  return log;
}

// What a failed post means: the network or the service may recover, anything else will not.
bool WorthRetrying(engine::HttpError error) {
  // An HTTP error status counts as recoverable whatever its code, so such a post is tried again.
  return error == engine::HttpError::kTimeout || error == engine::HttpError::kNoConnection ||
         error == engine::HttpError::kHttpStatus;
}

}  // namespace

DynamicLinkPoster::DynamicLinkPoster(std::shared_ptr<IWebPost> web,
                                     std::shared_ptr<core::IClientInfo> client,
                                     std::shared_ptr<engine::Preferences> preferences,
                                     std::shared_ptr<engine::FrameLoop> loop,
                                     std::shared_ptr<DynamicLinkSettings> settings)
    : web_(std::move(web)),
      client_(std::move(client)),
      preferences_(std::move(preferences)),
      loop_(std::move(loop)),
      settings_(std::move(settings)) {}

void DynamicLinkPoster::SendSavedLinks() {
  if (!preferences_->HasKey(kInvitedByPreference)) return;
  PostRequest(preferences_->GetString(kInvitedByPreference, ""));
}

void DynamicLinkPoster::PostRequest(const std::string& link) {
  // One post per link at a time: a repeated SendSavedLinks during a retry pause starts no second
  // loop for the same link.
  if (link.empty() || posting_.contains(link)) return;
  // Marked before the task starts. If the post finished at once, its erase would otherwise come
  // before the insert and the link would stay blocked.
  posting_.insert(link);
  engine::FireAndForget(PostUntilAccepted(link), "the invitation link's post");
}

std::string DynamicLinkPoster::Body(const std::string& link) const {
  // ordered_json keeps the fields in the order written here; the plain json type would sort them
  // by name.
  nlohmann::ordered_json body;
  body["uid"] = client_->GetUserId();
  body["cmd"] = "process_dynamic_link";
  body["dynamic_link"] = link;
  return body.dump();
}

// Takes the link by value, since a reference could dangle once the coroutine is suspended.
engine::Task<void> DynamicLinkPoster::PostUntilAccepted(std::string link) {
  // A local copy, so cancellation can still be checked after a wait during which the poster was
  // destroyed.
  const engine::CancellationToken stop = stop_.Token();
  // Trailing slashes are cut so that the path can be appended directly: a base ending in "api//"
  // becomes one ending in "api".
  std::string base = settings_->web_service_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  for (;;) {
    // Rebuilt for every try, because the request is moved into Send; the body thus carries the
    // user id of that moment.
    engine::HttpRequest request =
        engine::HttpRequest::Post(base + std::string(kProcessDynamicLinkPath), Body(link));
    request.timeout = settings_->post_timeout;
    const engine::HttpResponse response = co_await web_->Send(std::move(request));
    // Checked before any member is touched again, because the poster may be gone by the time the
    // answer arrives.
    if (stop.IsCancelled()) co_return;
    if (response.Ok()) {
      // A newer link stored meanwhile is not this one's to remove.
      if (preferences_->GetString(kInvitedByPreference, "") == link) {
        preferences_->DeleteKey(kInvitedByPreference);
        preferences_->Save();
      }
      break;
    }
    if (!WorthRetrying(response.error)) {
      // The link stays in the preferences, so a later SendSavedLinks can post it again.
      Log().Warn("The invitation link's post ended: {}", engine::ToString(response.error));
      break;
    }
    try {
      co_await engine::Delay(*loop_, engine::Seconds(settings_->seconds_between_tries.count()),
                             stop);
    } catch (const engine::TaskCancelled&) {
      co_return;  // the poster is going away: touch nothing of it
    }
  }
  // Reached after success or a final failure, never after cancellation. From here on the same link
  // may be posted again.
  posting_.erase(link);
}

DynamicLinksController::DynamicLinksController(std::shared_ptr<ILinkService> service,
                                               std::shared_ptr<engine::SignalBus> bus,
                                               std::shared_ptr<engine::Preferences> preferences)
    : service_(std::move(service)), bus_(std::move(bus)), preferences_(std::move(preferences)) {}

void DynamicLinksController::Initialize() {
  base_url_ = core::ScriptLocalization::share_url_base();
  const auto inbox = inbox_;
  // The handler holds the inbox, not the controller, so a link that arrives after the controller's
  // end still finds valid memory. The mutex lets the service call from another thread.
  service_->SetReceivedHandler([inbox](std::string link) {
    std::lock_guard lock(inbox->mutex);
    if (!inbox->closed) inbox->links.push_back(std::move(link));
  });
}

void DynamicLinksController::Tick(const engine::FrameTime&) {
  std::vector<std::string> links;
  {
    std::lock_guard lock(inbox_->mutex);
    // Swapped out under the lock and handled outside it, so that slow handling does not block the
    // service and a link delivered meanwhile cannot deadlock on the mutex.
    links.swap(inbox_->links);
  }
  for (const auto& link : links) Receive(link);
}

void DynamicLinksController::Dispose() {
  std::lock_guard lock(inbox_->mutex);
  // The service still has the handler, so the flag makes it drop whatever comes later.
  inbox_->closed = true;
  inbox_->links.clear();
}

std::string DynamicLinksController::GetBaseInviteLink(const std::string& player_id,
                                                      bool offer) const {
  return InviteLink(base_url_, player_id, offer);
}

std::string DynamicLinksController::GetGameRoomLink(const std::string& room_code) const {
  return RoomLink(base_url_, room_code);
}

engine::Task<std::optional<std::string>> DynamicLinksController::CreateShortInviteLink(
    std::string player_id, bool offer) {
  return service_->Shorten(GetBaseInviteLink(player_id, offer), true);
}

engine::Task<std::optional<std::string>> DynamicLinksController::CreateShortRoomInvitationLink(
    std::string room_code) {
  return service_->Shorten(GetGameRoomLink(room_code), false);
}

void DynamicLinksController::Receive(const std::string& link) {
  // Links that come before the lobby is shown are kept in order of arrival, since an invitation to
  // a room could not be answered yet.
  if (!lobby_shown_) {
    waiting_.push_back(link);
    return;
  }
  Handle(link);
}

void DynamicLinksController::OnLobbyShown() {
  lobby_shown_ = true;
  // The list is emptied before the first link is handled, so a nested or repeated call finds
  // nothing to handle twice. The flag stays set, and later links go straight to Handle.
  for (const auto& link : std::exchange(waiting_, {})) Handle(link);
}

void DynamicLinksController::Handle(const std::string& link) {
  const auto query = ReadLinkQuery(link);
  if (!query) {
    Log().Warn("Link dropped: {}", engine::MaskUrl(link));
    return;
  }
  // Tested first, so a link with both parameters counts as an inviter's link and its room code is
  // ignored. It is only stored here, replacing any earlier one; posting waits for
  // SendSavedDynamicLinksSignal.
  if (query->contains(std::string(kInvitedByParam))) {
    preferences_->SetString(kInvitedByPreference, link);
    preferences_->Save();
    return;
  }
  const auto room = query->find(std::string(kRoomCodeParam));
  // A readable link with neither parameter is ignored without a log entry.
  if (room == query->end()) return;
  // The link supplies only the room code; the other arguments are fixed here, with DynamicLink as
  // the source.
  InvitationToPlayReceivedSignal signal(room->second, "", "", -1, "", -1, core::RewardType::Coins,
                                        -1, false,
                                        InvitationToPlayReceivedSignal::Source::DynamicLink, -1);
  bus_->Fire(signal);
}

engine::Task<std::optional<ShareFailure>> StartSendingInvitationCommand::Execute() {
  const auto link =
      co_await links_->CreateShortInviteLink(std::to_string(player_->PlayerId()), false);
  if (!link) co_return ShareFailure::NoShortLink;
  share_->ShareVia(ShareApp::Other, core::ScriptLocalization::invite_url_message(), *link);
  co_return std::nullopt;
}

engine::Task<std::optional<ShareFailure>> StartSendingRoomCodeCommand::Execute() {
  // SetCode has to come first, and again before each new share, because a successful run clears
  // the code.
  if (code_.empty()) co_return ShareFailure::CommandWasNotInitialized;
  const auto link = co_await links_->CreateShortRoomInvitationLink(code_);
  if (!link) co_return ShareFailure::NoShortLink;
  share_->ShareVia(ShareApp::Other, core::ScriptLocalization::invite_room_message(), *link);
  // Cleared only after sharing: when no short link could be made, the code is still there for
  // another attempt.
  code_.clear();
  co_return std::nullopt;
}

namespace {

void LogShareFailure(std::optional<ShareFailure> failure) {
  if (failure) {
    Log().Warn("Nothing shared: {}",
               *failure == ShareFailure::NoShortLink ? "no short link" : "no room code");
  }
}

// Holds the command by shared pointer for the whole run, so it survives the waits inside Execute.
// ShareRoomCode does the same.
engine::Task<void> ShareInvitation(std::shared_ptr<StartSendingInvitationCommand> command) {
  LogShareFailure(co_await command->Execute());
}

engine::Task<void> ShareRoomCode(std::shared_ptr<StartSendingRoomCodeCommand> command) {
  LogShareFailure(co_await command->Execute());
}

}  // namespace

void LinksInstaller::InstallBindings(engine::Container& container) const {
  container.BindInstance<ILinkService>(services_.links);
  container.BindInstance<IShareSheet>(services_.share);
  // A given web service takes precedence; without one, posts go through HttpWebPost.
  if (services_.web) {
    container.BindInstance<IWebPost>(services_.web);
  } else {
    container.Bind<IWebPost, HttpWebPost>().AsSingle();
  }
  container.BindInstance(std::make_shared<DynamicLinkSettings>(services_.settings));
  // Created without waiting for someone to ask for it, so that it can take in links early.
  container.BindInterfacesAndSelfTo<DynamicLinksController>().AsSingle().NonLazy();
  container.BindInterfacesAndSelfTo<DynamicLinkPoster>().AsSingle();
  container.Bind<StartSendingInvitationCommand>().AsSingle();
  container.Bind<StartSendingRoomCodeCommand>().AsSingle();
  container.DeclareSignal<core::SendSavedDynamicLinksSignal>(
      engine::SignalOptions{.may_have_no_subscriber = true});

  auto* owner = &container;
  container.BindSignal<core::ShareInvitationLinkSignal>().ToFunction(
      [owner](core::ShareInvitationLinkSignal&) {
        engine::FireAndForget(ShareInvitation(owner->Resolve<StartSendingInvitationCommand>()),
                              "the invitation link's share");
      });
  container.BindSignal<core::ShareRoomCodeSignal>().ToFunction(
      [owner](core::ShareRoomCodeSignal& signal) {
        auto command = owner->Resolve<StartSendingRoomCodeCommand>();
        // Set before the task starts, as Execute gives up at once on an empty code.
        command->SetCode(signal.code);
        engine::FireAndForget(ShareRoomCode(command), "the room code's share");
      });
  container.BindSignal<core::SendSavedDynamicLinksSignal>().ToFunction(
      [owner](core::SendSavedDynamicLinksSignal&) {
        // The order matters: handling the held links may store an inviter's link, and
        // SendSavedLinks then finds it in the preferences. The other way round it would wait for
        // the next signal.
        owner->Resolve<DynamicLinksController>()->OnLobbyShown();
        owner->Resolve<DynamicLinkPoster>()->SendSavedLinks();
      });
}

}  // namespace accounts
