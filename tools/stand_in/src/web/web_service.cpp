/*
 * Runs an HTTP or HTTPS server whose answers come from three desks: store, payments and assets. A
 * request enters Impl::Handle, which first looks for a planted fault; without one, or after a
 * delay, Route picks a desk by path and Write turns its WebReply into the HTTP response. Handle
 * ends in Record, which logs the request, adds it to the journal and wakes WaitForRequest. `mutex`
 * and `changed` serve both the journal and Stop, which uses them to cut short the waits in Hold.
 * The desks are made in Start and kept after Stop, so their records can still be read.
 */
#include "stand_in/web_service.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "stand_in/log.h"
#include "web/asset_shelf.h"
#include "web/masking.h"
#include "web/payment_desk.h"
#include "web/store_desk.h"

namespace stand_in {
namespace {

using web::WebReply;

constexpr const char* kChannel = "web";
// Record drops the oldest entry beyond this count, while sequence numbers go on rising.
constexpr std::size_t kJournalCapacity = 10'000;
constexpr std::size_t kMaxRequestBody = 1024 * 1024;
// A JSON text cut short, for the malformed-JSON fault.
constexpr const char* kCutShortJson = R"({"cmd": "receipt", "status": "O)";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

const char* FaultName(WebFaultAction action) {
  switch (action) {
    case WebFaultAction::kStatus:
      return "status";
    case WebFaultAction::kDelay:
      return "delay";
    case WebFaultAction::kDrop:
      return "drop";
    case WebFaultAction::kMalformedJson:
      return "malformed json";
  }
  return "?";
}

std::uint16_t PortOf(const sockaddr_in& address) {
  return ntohs(address.sin_port);
}

// Ends the TCP connection a request came on, before any reply byte: the socket is found by its
// two ports among the process's descriptors and shut down (the server's own close follows,
// with linger 0, as a reset). httplib does not hand a handler its socket.
void DropConnection(const httplib::Request& request) {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return;
  while (dirent* entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    // Passes over standard input, output and error, and the descriptor that this directory listing
    // itself uses.
    if (fd <= 2 || fd == dirfd(folder)) continue;
    sockaddr_in local{}, peer{};
    socklen_t local_length = sizeof local, peer_length = sizeof peer;
    // Files, listening sockets and sockets of other families fail one of these three tests; only a
    // connected IPv4 socket has a peer to compare.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_length) != 0 ||
        local.sin_family != AF_INET ||
        getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_length) != 0) {
      continue;
    }
    // The local port is shared by the server's connections, so the peer's port is needed to tell
    // them apart.
    if (PortOf(local) != request.local_port || PortOf(peer) != request.remote_port) continue;
    // Linger switched on with zero seconds makes the later close discard unsent data and send a
    // reset instead of an orderly end.
    const linger reset{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    // Only a shutdown, not a close: the server still owns the descriptor, and closing it here
    // could let its number be reused before the server closes it too.
    shutdown(fd, SHUT_RDWR);
    break;
  }
  closedir(folder);
}

}  // namespace

class WebService::Impl {
 public:
  void Handle(const httplib::Request& request, httplib::Response& response);
  WebReply Route(const httplib::Request& request);
  void Write(const WebReply& reply, httplib::Response& response);
  // Waits up to `duration`; false when the service stops first.
  bool Hold(std::chrono::milliseconds duration) const;
  std::optional<WebFault> TakeFault(const std::string& path);
  void Record(WebRecord record);

  WebServiceOptions options;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  std::uint16_t port = 0;
  std::string base_url;
  std::unique_ptr<web::StoreDesk> store;
  std::unique_ptr<web::PaymentDesk> payments;
  std::unique_ptr<web::AssetShelf> assets;

  // Mutable, with `changed`, because const methods such as Hold and WaitForRequest lock and wait.
  mutable std::mutex mutex;  // faults, journal, stopping
  mutable std::condition_variable changed;
  std::vector<WebFault> faults;
  std::deque<WebRecord> journal;
  std::uint64_t next_seq = 1;
  bool stopping = false;
  // Read and set outside the lock, so Start and Stop are to be called from one thread at a time.
  bool running = false;

  // Guards `push_box` alone, so queuing a push never waits for the journal.
  std::mutex push_mutex;
  std::map<std::string, std::vector<std::string>> push_box;  // by push user id
  WebReply TakePushes(const std::string& push_user_id);
};

// Takes the user's whole queue out under the lock and builds the reply after releasing it. Each
// push is handed out once: a second call with nothing queued in between answers with an empty
// array, as does an unknown id.
WebReply WebService::Impl::TakePushes(const std::string& push_user_id) {
  std::vector<std::string> queued;
  {
    std::lock_guard lock(push_mutex);
    auto found = push_box.find(push_user_id);
    if (found != push_box.end()) {
      queued = std::move(found->second);
      push_box.erase(found);
    }
  }
  nlohmann::json pushes = nlohmann::json::array();
  for (const auto& data : queued) pushes.push_back(nlohmann::json::parse(data, nullptr, false));
  return web::JsonReply(200, pushes);
}

// Answers one request and journals it. Drop, status and malformed-JSON faults return without
// calling Route, so the desks' state stays as it was; a delay fault only postpones the normal
// answer. Stalled and oversized bodies are streamed after this returns, so their journal entry
// appears before the body has been sent.
void WebService::Impl::Handle(const httplib::Request& request, httplib::Response& response) {
  WebRecord record;
  record.method = request.method;
  record.path = request.path;
  record.content_type = request.get_header_value("Content-Type");
  record.body = request.body;
  // Both forms are kept: the journal holds the raw body as well, while the log line uses only the
  // masked one.
  record.masked_body = web::MaskBody(request.body);
  const std::optional<WebFault> fault = TakeFault(request.path);
  if (fault) record.fault = FaultName(fault->action);
  if (fault && fault->action == WebFaultAction::kDrop) {
    DropConnection(request);
    // No HTTP status was sent; 0 marks that in the journal.
    record.status = 0;
    Record(std::move(record));
    return;
  }
  if (fault && fault->action == WebFaultAction::kStatus) {
    response.status = fault->status;
    response.set_content(R"({"type":"error","code":"fault"})", "application/json");
  } else if (fault && fault->action == WebFaultAction::kMalformedJson) {
    response.status = 200;
    response.set_content(kCutShortJson, "application/json");
  } else if (fault && fault->action == WebFaultAction::kDelay && !Hold(fault->delay)) {
    response.status = 503;  // stopping
  } else {
    Write(Route(request), response);
  }
  record.status = response.status;
  Record(std::move(record));
}

// Chooses the desk by path. Exact paths are compared first, then prefixes, whose remainder is
// passed on as an id or a name. A known path with the wrong method gives 405, and only an unknown
// path gives 404; the two payment relays receive the method and answer for it themselves.
WebReply WebService::Impl::Route(const httplib::Request& request) {
  const std::string& path = request.path;
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  const auto rest = [&](const char* prefix) { return path.substr(std::string(prefix).size()); };
  const auto not_allowed = [] {
    return web::JsonReply(405, {{"type", "error"}, {"code", "method_not_allowed"}});
  };
  for (const char* route : {kStoreReceiptPath, kAdRewardPath, kAdNetworkRewardPath,
                            kDynamicLinkPath, kAccountDeletionPath}) {
    if (path != route) continue;
    if (!post) return not_allowed();
    if (path == kStoreReceiptPath) return store->StoreReceipt(request.body);
    if (path == kAdRewardPath)
      return store->AdReward(request.body, std::chrono::system_clock::now());
    if (path == kAdNetworkRewardPath) return store->NetworkReward(request.body);
    if (path == kDynamicLinkPath) return store->DynamicLink(request.body);
    // Whatever path of the list is left ends here, so a route added to the loop needs its own test
    // above this line.
    return store->AccountDeletion(request.body);
  }
  if (StartsWith(path, kPaymentsPath)) {
    return payments->Relay(request.method, false, rest(kPaymentsPath), request.body);
  }
  if (StartsWith(path, kPushPaymentsPath)) {
    return payments->Relay(request.method, true, rest(kPushPaymentsPath), request.body);
  }
  if (StartsWith(path, kPaymentConfirmationPath)) {
    return get ? payments->Confirmation(rest(kPaymentConfirmationPath)) : not_allowed();
  }
  if (StartsWith(path, kPushBoxPath)) {
    return get ? TakePushes(rest(kPushBoxPath)) : not_allowed();
  }
  if (StartsWith(path, kAssetsPath)) return get ? assets->Asset(rest(kAssetsPath)) : not_allowed();
  if (StartsWith(path, kAvatarsPath)) {
    return get ? assets->Avatar(rest(kAvatarsPath)) : not_allowed();
  }
  if (path == kPolicyPagePath || path == kTermsPagePath) {
    if (!get) return not_allowed();
    WebReply page;
    page.content_type = "text/html; charset=utf-8";
    const bool policy = path == kPolicyPagePath;
    const std::string title = policy ? "Privacy policy" : "Terms of use";
    page.body = "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
                "</title></head><body><h1>" + title +
                "</h1><p>The stand-in's page: the maker's own text goes here.</p></body></html>";
    return page;
  }
  return web::JsonReply(404, {{"type", "error"}, {"code", "not_found"}});
}

// Status and redirect target are set for every kind before the body is chosen. A slow reply waits
// here, inside the handler, while stalled and oversized ones only register a provider that the
// server calls later.
void WebService::Impl::Write(const WebReply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  switch (reply.kind) {
    case WebReply::Kind::kBody:
      response.set_content(reply.body, reply.content_type);
      return;
    case WebReply::Kind::kSlow:
      if (!Hold(options.slow)) {
        response.status = 503;
        return;
      }
      response.set_content(reply.body, reply.content_type);
      return;
    case WebReply::Kind::kStall: {
      // Shared ownership keeps the text alive for the provider, which runs after `reply` is gone.
      auto body = std::make_shared<std::string>(reply.body);
      response.set_content_provider(
          body->size(), reply.content_type,
          [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The full length was announced, but only half is sent: of a 200-byte body, 100 bytes
            // arrive before the hold.
            if (offset == 0) sink.write(body->data(), body->size() / 2);
            Hold(options.stall);
            return false;  // the rest never comes: the connection closes short
          });
      return;
    }
    case WebReply::Kind::kOversized: {
      auto head = std::make_shared<std::string>(reply.body);
      // Never shorter than the real body, so the reply's own text always fits at the start.
      const std::size_t total = std::max(options.oversized_bytes, head->size());
      response.set_content_provider(
          total, reply.content_type,
          [head, total](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // Sends at most 64 KiB a call, the real text first and zero bytes after it. With a
            // total of 100,000 bytes the chunks are 65,536 and 34,464, so the whole body is never
            // held in memory.
            std::string chunk(std::min<std::size_t>(64 * 1024, total - offset), '\0');
            if (offset < head->size()) {
              chunk.replace(0, std::min(chunk.size(), head->size() - offset), *head, offset,
                            std::min(chunk.size(), head->size() - offset));
            }
            return sink.write(chunk.data(), chunk.size());
          });
      return;
    }
  }
}

// Record signals the same condition variable, so a wake-up alone means nothing; the predicate
// sends the thread back to waiting unless the service is stopping. Once `stopping` is set, a new
// call returns false at once.
bool WebService::Impl::Hold(std::chrono::milliseconds duration) const {
  std::unique_lock lock(mutex);
  return !changed.wait_for(lock, duration, [this] { return stopping; });
}

// Returns the first fault whose prefix fits the path, so faults added earlier win over later ones.
std::optional<WebFault> WebService::Impl::TakeFault(const std::string& path) {
  std::lock_guard lock(mutex);
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if (!StartsWith(path, it->path_prefix.c_str())) continue;
    // Copied before the erase below, which would leave `it` invalid.
    WebFault fault = *it;
    // A count of 2 drops to 1 and stays, then to 0 and is removed. A fault that starts at 0 is
    // never counted down and lasts until ClearFaults.
    if (it->times > 0 && --it->times == 0) faults.erase(it);
    return fault;
  }
  return std::nullopt;
}

void WebService::Impl::Record(WebRecord record) {
  std::string line = record.method + " " + record.path + " -> " + std::to_string(record.status);
  if (!record.fault.empty()) line += " (fault: " + record.fault + ")";
  if (!record.masked_body.empty()) line += " " + record.masked_body;
  LogInfo(kChannel, line);
  {
    std::lock_guard lock(mutex);
    // Numbered under the same lock as the append, so the journal's order and its sequence numbers
    // agree.
    record.seq = next_seq++;
    journal.push_back(std::move(record));
    if (journal.size() > kJournalCapacity) journal.pop_front();
  }
  // Signalled after the lock is released, so a woken waiter can take it straight away.
  changed.notify_all();
}

WebService::WebService() : impl_(std::make_unique<Impl>()) {}

void WebService::QueuePush(const std::string& push_user_id, const std::string& data_json) {
  std::lock_guard lock(impl_->push_mutex);
  impl_->push_box[push_user_id].push_back(data_json);
}

WebService::~WebService() {
  Stop();
}

// Brings the service up in a fixed order: bind, work out the base URL, build the desks, then
// listen. The port must be known before the URL, and the payment desk needs the URL for its
// confirmation links. Faults, journal and queued pushes from an earlier run are kept, but the
// desks start afresh.
bool WebService::Start(const WebServiceOptions& options, std::string* error) {
  const auto fail = [error](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  if (impl_->running) return fail("the web service runs already");
  // A peer that goes away mid-answer must not end the process.
  signal(SIGPIPE, SIG_IGN);
  Impl& impl = *impl_;
  impl.options = options;
  // HTTPS needs both files; with only one of them given, the service runs as plain HTTP.
  const bool tls = !options.cert_file.empty() && !options.key_file.empty();
  if (tls) {
    for (const auto& file : {options.cert_file, options.key_file}) {
      if (!std::ifstream(file)) return fail("cannot read " + file);
    }
    impl.server =
        std::make_unique<httplib::SSLServer>(options.cert_file.c_str(), options.key_file.c_str());
  } else {
    impl.server = std::make_unique<httplib::Server>();
  }
  // The SSL server's constructor does not report a bad certificate or key; this is where it shows.
  if (!impl.server->is_valid()) return fail("the web service's certificate or key is unusable");
  impl.server->set_payload_max_length(kMaxRequestBody);
  impl.server->set_keep_alive_max_count(1);  // no idle connection holds up Stop()
  // Captures the Impl by reference, which stays at one address behind `impl_`. A request that
  // throws gets a 500 and no journal entry, since Handle records as its last step.
  const auto handler = [&impl](const httplib::Request& request, httplib::Response& response) {
    try {
      impl.Handle(request, response);
    } catch (const std::exception& e) {
      LogError(kChannel, std::string("request failed: ") + e.what());
      response.status = 500;
    }
  };
  // One handler takes every path, so unknown ones also reach the fault check and the journal.
  impl.server->Get(".*", handler);
  impl.server->Post(".*", handler);
  impl.server->Put(".*", handler);
  impl.server->Delete(".*", handler);
  int bound = -1;
  // Port 0 lets the system pick a free port, which is returned here and later given out by Port().
  if (options.port == 0) {
    bound = impl.server->bind_to_any_port(options.host);
  } else if (impl.server->bind_to_port(options.host, options.port)) {
    bound = options.port;
  }
  if (bound <= 0) {
    impl.server.reset();
    return fail("the web service cannot listen on " + options.host + ":" +
                std::to_string(options.port));
  }
  impl.port = static_cast<std::uint16_t>(bound);
  std::string host = options.advertised_host;
  if (host.empty()) host = options.host == "0.0.0.0" ? "127.0.0.1" : options.host;
  impl.base_url = std::string(tls ? "https" : "http") + "://" + host + ":" + std::to_string(bound);
  // Route uses the desks without a null check, so all three must exist before the listener thread
  // starts.
  impl.store = std::make_unique<web::StoreDesk>(options.player_id_of, options.on_advert_reward,
                                                options.on_grant);
  impl.payments = std::make_unique<web::PaymentDesk>(
      web::PaymentDeskSettings{options.prices, options.default_price, options.currency,
                               options.payment_plan, impl.base_url + kPaymentConfirmationPath});
  impl.assets = std::make_unique<web::AssetShelf>(options.assets);
  {
    std::lock_guard lock(impl.mutex);
    // Left true by an earlier Stop, it would make each Hold end at once.
    impl.stopping = false;
  }
  impl.thread = std::thread([&impl] {
    try {
      impl.server->listen_after_bind();
    } catch (const std::exception& e) {
      LogError(kChannel, std::string("the listener ended: ") + e.what());
    }
  });
  // stop() does nothing to a server that has not started listening yet.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl.server->is_running() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::yield();
  }
  impl.running = true;
  LogInfo(kChannel, "listening on " + impl.base_url);
  return true;
}

// Ends the waits first, then the server, then the thread. A second call, or one before Start, does
// nothing, so the destructor can call it regardless.
void WebService::Stop() {
  Impl& impl = *impl_;
  if (!impl.running) return;
  {
    std::lock_guard lock(impl.mutex);
    // Set under the lock, so a Hold that has just tested the flag cannot miss the signal that
    // follows.
    impl.stopping = true;
  }
  impl.changed.notify_all();
  impl.server->stop();
  // The listener thread uses the server until it returns, so the server is destroyed only after
  // the join.
  if (impl.thread.joinable()) impl.thread.join();
  impl.server.reset();
  impl.running = false;
}

bool WebService::Running() const {
  return impl_->running;
}

std::uint16_t WebService::Port() const {
  return impl_->port;
}

std::string WebService::BaseUrl() const {
  return impl_->base_url;
}

std::string WebService::AssetLocation() const {
  return impl_->base_url + kAssetsPath;
}

std::string WebService::AvatarUrl(const std::string& name) const {
  return impl_->base_url + kAvatarsPath + name;
}

void WebService::SetPaymentPlan(PaymentPlan plan) {
  // The desk is null until the first Start, as in the other calls below that test for one.
  if (impl_->payments) impl_->payments->SetPlan(plan);
  impl_->options.payment_plan = plan;
}

bool WebService::SettlePayment(const std::string& id, bool succeed, bool paid) {
  return impl_->payments && impl_->payments->Settle(id, succeed, paid);
}

void WebService::SetStoreUnavailable(bool unavailable) {
  if (impl_->store) impl_->store->SetUnavailable(unavailable);
}

void WebService::AddFault(WebFault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.push_back(std::move(fault));
}

void WebService::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

std::vector<WebRecord> WebService::Journal() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->journal.begin(), impl_->journal.end()};
}

// Gives the last number handed out, or 0 before any request. Take it before triggering a request
// and pass it as `since`: after three requests the mark is 3, and the next one, numbered 4, is the
// first to count.
std::uint64_t WebService::JournalMark() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->next_seq - 1;
}

std::optional<WebRecord> WebService::WaitForRequest(const std::string& path_prefix,
                                                    std::chrono::milliseconds timeout,
                                                    std::uint64_t since) const {
  std::unique_lock lock(impl_->mutex);
  std::optional<WebRecord> found;
  // The journal is searched before the first wait, so a match already recorded returns
  // immediately. The oldest match after `since` is copied out; on a timeout `found` stays empty.
  impl_->changed.wait_for(lock, timeout, [&] {
    for (const WebRecord& record : impl_->journal) {
      if (record.seq > since && StartsWith(record.path, path_prefix.c_str())) {
        found = record;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::vector<WebGrant> WebService::Grants() const {
  return impl_->store ? impl_->store->Grants() : std::vector<WebGrant>{};
}

std::vector<PaymentRecord> WebService::Payments() const {
  return impl_->payments ? impl_->payments->Payments() : std::vector<PaymentRecord>{};
}

std::optional<PaymentRecord> WebService::Payment(const std::string& id) const {
  return impl_->payments ? impl_->payments->Payment(id) : std::nullopt;
}

std::vector<DynamicLinkRecord> WebService::ProcessedLinks() const {
  return impl_->store ? impl_->store->Links() : std::vector<DynamicLinkRecord>{};
}

std::vector<AccountDeletionRecord> WebService::DeletedAccounts() const {
  return impl_->store ? impl_->store->Deletions() : std::vector<AccountDeletionRecord>{};
}

// Collects entries in a local list and hands it over only at the end, so a rejected file leaves
// the caller's list unchanged.
bool LoadAssetCatalogue(const std::filesystem::path& file, std::vector<AssetEntry>* assets,
                        std::string* error) {
  const auto fail = [&](std::string message) {
    if (error != nullptr) *error = file.string() + ": " + std::move(message);
    return false;
  };
  std::ifstream in(file);
  if (!in) return fail("cannot read");
  // Parsing without exceptions turns broken text into a value that is no object, which the next
  // test rejects.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array()) {
    return fail("not an object with an \"assets\" array");
  }
  std::vector<AssetEntry> read;
  for (const auto& item : json["assets"]) {
    if (!item.is_object() || !item.contains("address") || !item["address"].is_string() ||
        !item.contains("kind") || !item["kind"].is_string()) {
      return fail("an asset without a text \"address\" and \"kind\"");
    }
    AssetEntry entry;
    entry.address = item["address"].get<std::string>();
    entry.kind = item["kind"].get<std::string>();
    // An absent size keeps the default that AssetEntry starts with, and is then checked against
    // the limits like a given one.
    entry.width = item.value("width", entry.width);
    entry.height = item.value("height", entry.height);
    entry.missing = item.value("missing", false);
    entry.slow = item.value("slow", false);
    if (entry.width < 1 || entry.height < 1 || entry.width > 2048 || entry.height > 2048) {
      return fail("asset " + entry.address + " has a size outside 1 to 2048");
    }
    read.push_back(std::move(entry));
  }
  *assets = std::move(read);
  return true;
}

}  // namespace stand_in
