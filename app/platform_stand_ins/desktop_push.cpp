/*
 * Gives the desktop client its push notifications without a push provider. The installer reads or
 * makes the user id, builds one DesktopPushService around it and hands that object both to
 * PushInstaller and to a PushBoxPoller. Initialize stores the handlers and reports the launch
 * notification, if there is one, as opened. The poller then fetches a JSON array for the id in a
 * loop and passes its objects to Arrive, which needs the handlers from Initialize and drops what
 * comes before them.
 */
#include "platform_stand_ins/desktop_push.h"

#include <QUuid>
#include <fstream>
#include <nlohmann/json.hpp>

#include "accounts/push/push_controller.h"
#include "engine/log.h"
#include "engine/task_delays.h"

namespace app::stand_ins {
namespace {

const engine::Logger& Log() {
  static const auto log = engine::Log::Channel(engine::log_channels::kApp);
  return log;
}

accounts::PushValue ValueOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(n);
    return static_cast<double>(n);
  }
  if (value.is_number_float()) return value.get<double>();
  if (value.is_null()) return nullptr;
  // Only the top level of a push becomes typed values: {"a":{"b":1}} gives the key a with the text
  // {"b":1}, which a reader has to parse again.
  return value.dump();  // an object or array: its text
}

accounts::PushData DataOf(const nlohmann::json& object) {
  accounts::PushData data;
  for (const auto& [key, value] : object.items()) data[key] = ValueOf(value);
  return data;
}

}  // namespace

std::string DesktopPushUserId(const std::filesystem::path& data_folder) {
  const auto file = data_folder / "push_user_id";
  std::string id;
  // Only the first line counts as the id. A missing file or an empty first line falls through to
  // making a new one.
  if (std::ifstream in(file); in && std::getline(in, id) && !id.empty()) return id;
  id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  std::ofstream out(file, std::ios::trunc);
  out << id << "\n";
  // An id that could not be stored is not handed out, since the next start would make a different
  // one. The empty result later turns off polling and the subscription id.
  return out ? id : std::string();
}

std::optional<accounts::PushData> PushDataFromJson(const std::string& json) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object, so it
  // ends in the same nullopt as an array or a number.
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return DataOf(parsed);
}

void DesktopPushService::Initialize(const std::string&, accounts::PushHandlers handlers) {
  handlers_ = std::move(handlers);
  if (!opened_json_) return;
  auto data = PushDataFromJson(*opened_json_);
  if (!data) {
    Log().Warn("--push wants a JSON object: ignored");
    return;
  }
  handlers_.opened({"", "", std::move(data)});
}

std::optional<std::string> DesktopPushService::SubscriptionUserId() const {
  if (user_id_.empty()) return std::nullopt;
  return user_id_;
}

void DesktopPushService::Arrive(accounts::PushNotification notification) {
  if (!handlers_.will_show) return;
  // The handler decides: a notification it gives back is logged as shown, and an empty result
  // means there is nothing to display.
  if (auto shown = handlers_.will_show(std::move(notification))) {
    // The system's display of a push without a kind: a line in the log on the desktop.
    Log().Info("Push notification shown: {}", shown->title);
  }
}

PushBoxPoller::PushBoxPoller(std::shared_ptr<DesktopPushService> service, std::string user_id,
                             engine::FrameLoop& loop, std::shared_ptr<engine::HttpClient> http,
                             PushBoxSettings settings)
    : service_(std::move(service)),
      user_id_(std::move(user_id)),
      loop_(loop),
      http_(std::move(http)),
      settings_(std::move(settings)) {
  // Started in the body because Poll reads stop_, settings_ and http_, which must be built first.
  // Without an id there is no box to ask for.
  if (!user_id_.empty()) engine::FireAndForget(Poll(), "the push box's poll");
}

PushBoxPoller::~PushBoxPoller() {
  stop_.Cancel();
}

engine::Task<void> PushBoxPoller::Poll() {
  // The token is a local of the coroutine, so the check after the request does not have to go
  // through the poller, which may be gone by then.
  const engine::CancellationToken stop = stop_.Token();
  std::string base = settings_.web_service_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + "/push/" + user_id_;
  try {
    for (;;) {
      engine::HttpRequest request = engine::HttpRequest::Get(url);
      request.timeout = settings_.request_timeout;
      const engine::HttpResponse response = co_await http_->SendAsync(std::move(request), stop);
      // Must come before service_, loop_ or settings_ is used again: the destructor cancels, and
      // those members end with it.
      if (stop.IsCancelled()) co_return;
      if (response.Ok()) {
        const auto pushes = nlohmann::json::parse(response.body, nullptr, false);
        // A failed response, unreadable text or a non-array is skipped quietly, and the next round
        // asks again.
        if (pushes.is_array()) {
          for (const auto& push : pushes) {
            if (push.is_object()) service_->Arrive({"", "", DataOf(push)});
          }
        }
      }
      // The wait starts once the answer has been handled, so two requests of one poller never
      // overlap. With the default settings that is two seconds after each answer.
      co_await engine::Delay(loop_, engine::Seconds(settings_.poll_interval.count()), stop,
                             engine::TimeKind::Unscaled);
    }
  } catch (const engine::TaskCancelled&) {
    // The container is going away.
  }
}

engine::Installer DesktopPushInstaller(std::filesystem::path data_folder,
                                       std::string web_service_url,
                                       std::optional<std::string> opened_json) {
  return [data_folder, web_service_url, opened_json](engine::Container& c) {
    // Runs when the installer is applied to a container, not when it is created, so the id file is
    // touched only then.
    const std::string user_id = DesktopPushUserId(data_folder);
    auto service = std::make_shared<DesktopPushService>(user_id, opened_json);
    accounts::PushInstaller{service}.InstallBindings(c);
    c.Bind<PushBoxPoller>().NonLazy().FromMethod(
        [service, user_id, web_service_url](engine::Container& from) {
          return std::make_shared<PushBoxPoller>(service, user_id, *from.Loop(),
                                                 from.Resolve<engine::HttpClient>(),
                                                 PushBoxSettings{web_service_url});
        });
  };
}

}  // namespace app::stand_ins
