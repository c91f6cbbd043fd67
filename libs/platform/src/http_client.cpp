/*
 * Runs web requests on one curl multi handle that the frame loop drives. Send checks the URL and
 * headers, wraps the request in a Transfer and passes it to Start, which sets up an easy handle
 * and files the transfer in transfers_ under its id. Poll advances the transfers, takes out the
 * ended ones and either sends them round again through FollowRedirect and Start or hands them to
 * Finish, which logs and calls the callback. A Transfer has one owner at a time. No lock guards
 * transfers_, so calls must not overlap between threads.
 */
#include "engine/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/completion_source.h"
#include "engine/log.h"
#include "engine/log_mask.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

Logger HttpLog() {
  return Log::Channel(log_channels::kHttp);
}

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

void GlobalInit() {
  // curl's global set-up runs once, however many clients are built and from whichever threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters of b as a has. The casts
  // keep std::tolower within its valid range for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the part out and frees curl's own string. A missing part gives an empty string, which
// CheckUrl then turns into a refusal.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

// Judges the host by its text, with no name lookup. A bracketed IPv6 host has to equal the
// loopback address, while an IPv4 one passes when its first byte is 127, whatever the other three
// hold. A name that merely begins with such digits fails inet_pton and does not count.
bool IsLoopbackHost(std::string host) {
  if (EqualsIgnoreCase(host, "localhost")) return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    in6_addr address{};
    return inet_pton(AF_INET6, host.c_str(), &address) == 1 &&
           std::memcmp(&address, &in6addr_loopback, sizeof address) == 0;
  }
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// Verdict on a URL together with its parsed form, so that the transfer goes to exactly what was
// checked and not to a second parsing of the text.
struct CheckedUrl {
  UrlHandle handle;
  bool loopback = false;
  std::string refusal;  // empty when allowed
};

CheckedUrl CheckUrl(std::string_view text) {
  CheckedUrl result;
  // The text goes to curl as a C string, which would end at an embedded NUL, so only the part
  // before it would be checked.
  if (text.empty() || text.find('\0') != std::string_view::npos) {
    result.refusal = "an empty or malformed URL";
    return result;
  }
  result.handle.reset(curl_url());
  if (!result.handle ||
      curl_url_set(result.handle.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK) {
    result.refusal = "a malformed URL";
    return result;
  }
  const std::string scheme = UrlPart(result.handle.get(), CURLUPART_SCHEME);
  const std::string host = UrlPart(result.handle.get(), CURLUPART_HOST);
  const bool https = EqualsIgnoreCase(scheme, "https");
  if (!https && !EqualsIgnoreCase(scheme, "http")) {
    result.refusal = "a scheme other than http or https";
  } else if (host.empty()) {
    result.refusal = "a URL without a host";
  } else {
    result.loopback = IsLoopbackHost(host);
    if (!https && !result.loopback) result.refusal = "plain http to a host that is not loopback";
  }
  return result;
}

bool IsTokenChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Start joins name and value into one line for curl, so a CR or LF in the value would begin
// another header and a NUL would cut the line short. A name must be non-empty; a value may be
// empty.
bool IsSafeHeader(const HttpHeader& header) {
  if (header.name.empty() || !std::all_of(header.name.begin(), header.name.end(), IsTokenChar)) {
    return false;
  }
  // The explicit length 3 keeps the NUL in the search set.
  return header.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// Groups curl's codes into broader causes; codes not listed become kFailed. Replies over the size
// limit do not get here, because Poll answers them first.
HttpError FromCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpError::kNone;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::kTimeout;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return HttpError::kNoConnection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
      return HttpError::kTls;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::kRefused;
    default:
      return HttpError::kFailed;
  }
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::string_view ToString(HttpError error) {
  switch (error) {
    case HttpError::kNone:
      return "none";
    case HttpError::kTimeout:
      return "time-out";
    case HttpError::kNoConnection:
      return "no connection";
    case HttpError::kTls:
      return "TLS";
    case HttpError::kHttpStatus:
      return "HTTP status";
    case HttpError::kCancelled:
      return "cancelled";
    case HttpError::kRefused:
      return "refused";
    case HttpError::kFailed:
      return "failed";
  }
  return "unknown";
}

std::string_view ToString(HttpMethod method) {
  switch (method) {
    case HttpMethod::kGet:
      return "GET";
    case HttpMethod::kPost:
      return "POST";
    case HttpMethod::kPut:
      return "PUT";
    case HttpMethod::kDelete:
      return "DELETE";
  }
  return "GET";
}

HttpRequest HttpRequest::Get(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string content_type) {
  HttpRequest request;
  request.method = HttpMethod::kPost;
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.push_back({"Content-Type", std::move(content_type)});
  return request;
}

// Gives the first header with that name, ignoring case; repeated ones are found only by walking
// headers. The view points into this response and must not outlive it.
std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
  for (const auto& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) return std::string_view(header.value);
  }
  return std::nullopt;
}

// One request on the wire: its easy handle and everything the handle points into.
struct HttpClient::Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  std::function<void(HttpResponse)> on_done;
  Clock::time_point started;
  // Fixed once in Send and shared by all hops, so redirects use up the same time allowance.
  Clock::time_point deadline;
  std::size_t max_bytes = 0;
  int redirects = 0;

  UrlHandle url;
  bool loopback = false;
  CURL* easy = nullptr;
  curl_slist* header_list = nullptr;

  std::string body;
  std::vector<HttpHeader> headers;
  bool too_large = false;
  char error_buffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  // curl holds raw pointers to this object and to buffers inside it, so it must keep its address;
  // owners pass the unique_ptr on instead.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() { ReleaseHandle(); }

  // The easy handle goes before header_list, which it still refers to. Resetting both pointers
  // makes a second call harmless, as when the destructor runs after FollowRedirect has released
  // them.
  void ReleaseHandle() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    easy = nullptr;
    curl_slist_free_all(header_list);
    header_list = nullptr;
  }

  // Counts bytes after curl has undone any content encoding, so a small compressed reply that
  // unpacks too far is stopped as well. With max_bytes 1000 and 900 held, a chunk of 100 is
  // accepted and one of 101 is not.
  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.max_bytes) {
      transfer.too_large = true;
      return 0;  // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
  }

  // curl calls this for each header line, the blank closing one included; a line without a colon
  // is skipped. Returning the full byte count tells curl to go on.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      transfer.headers.clear();  // a new reply (after "100 Continue")
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      auto value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
      }
      transfer.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return bytes;
  }
};

HttpClient::HttpClient(FrameLoop& loop, HttpClientConfig config)
    : loop_(loop), config_(std::move(config)) {
  GlobalInit();
  multi_ = curl_multi_init();
  // Transfers in progress are polled every frame; with none the loop may rest.
  poll_ = loop_.Add([this](const FrameTime&) { Poll(); }, "web requests",
                    [this] { return transfers_.empty() ? kNoDeadline : Seconds(0); });
}

HttpClient::~HttpClient() {
  // Polling stops first, so no transfer can end by the ordinary route while the loop below empties
  // the map.
  poll_.Dispose();
  // End what is pending, oldest first. Callbacks run from here; a request they start now is
  // ended as cancelled on the next frame.
  closing_ = true;
  // This ends because closing_ makes Send return before it adds a transfer. The map is searched
  // afresh on each pass, since a callback may itself cancel others.
  while (!transfers_.empty()) {
    const auto oldest =
        std::min_element(transfers_.begin(), transfers_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    Cancel(oldest->first);
  }
  curl_multi_cleanup(Multi(multi_));
}

bool HttpClient::IsAllowedUrl(std::string_view url) {
  return CheckUrl(url).refusal.empty();
}

// Returns an id even for a request that is refused or comes while closing; Cancel then gives false
// for it. Those two are answered through the loop, not from inside this call, and closing takes
// precedence over a refusal.
HttpRequestId HttpClient::Send(HttpRequest request, std::function<void(HttpResponse)> on_done) {
  const HttpRequestId id = next_id_++;
  auto checked = CheckUrl(request.url);
  std::string refusal = std::move(checked.refusal);
  if (refusal.empty() &&
      !std::all_of(request.headers.begin(), request.headers.end(), IsSafeHeader)) {
    refusal = "a header name or value that is not allowed";
  }
  if (multi_ == nullptr) refusal = "the HTTP engine did not start";
  if (closing_) {
    HttpResponse response;
    response.error = HttpError::kCancelled;
    response.message = "cancelled: the client is closing";
    response.url = request.url;
    DeliverLater(std::move(on_done), std::move(response));
    return id;
  }
  if (!refusal.empty()) {
    HttpLog().Warn("{} {} refused: {}", ToString(request.method), MaskUrl(request.url), refusal);
    HttpResponse response;
    response.error = HttpError::kRefused;
    response.message = "refused: " + refusal;
    response.url = request.url;
    DeliverLater(std::move(on_done), std::move(response));
    return id;
  }

  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  // Zero or a negative time-out selects the configured default.
  const auto timeout = request.timeout.count() > 0 ? request.timeout : config_.default_timeout;
  transfer->started = Clock::now();
  transfer->deadline = transfer->started + timeout;
  transfer->max_bytes = config_.max_response_bytes;
  transfer->request = std::move(request);
  transfer->on_done = std::move(on_done);
  transfer->url = std::move(checked.handle);
  transfer->loopback = checked.loopback;
  HttpLog().Debug("{} {} (request {})", ToString(transfer->request.method),
                  MaskUrl(transfer->request.url), id);
  Start(std::move(transfer));
  return id;
}

// Sets up one hop: the first for Send, each later one for FollowRedirect. It takes ownership and
// either files the transfer in transfers_ or passes it to Finish, so the callback may already have
// run when it returns.
void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
  auto& t = *transfer;
  const auto remaining =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now());
  // curl reads a time-out of 0 as no limit, so a remainder under one millisecond, which the cast
  // rounds down to 0, has to end here. With 10 s allowed and 4 s spent on the first hop, the next
  // gets 6000 ms.
  if (remaining.count() <= 0) {
    HttpResponse response;
    response.error = HttpError::kTimeout;
    response.message = "the time-out ran out during redirects";
    Finish(std::move(transfer), std::move(response));
    return;
  }
  t.easy = curl_easy_init();
  if (t.easy == nullptr) {
    HttpResponse response;
    response.error = HttpError::kFailed;
    response.message = "cannot create a transfer";
    Finish(std::move(transfer), std::move(response));
    return;
  }
  // Clears what the previous hop left, so that its body neither counts against max_bytes nor mixes
  // with the final reply.
  t.body.clear();
  t.headers.clear();
  t.too_large = false;
  t.error_buffer[0] = '\0';

  CURL* easy = t.easy;
  curl_easy_setopt(easy, CURLOPT_CURLU, t.url.get());
  // Poll finds its way from curl's easy handle back to the transfer through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each hop checked
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!config_.ca_file.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.ca_file.c_str());
  // The empty string also overrides the proxy environment variables that curl would otherwise
  // read.
  if (t.loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");  // never via a proxy
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min(remaining, config_.connect_timeout).count()));
  // Lets curl give up early when the server announces a length above the limit; OnBody catches
  // replies that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.max_bytes));
  // An empty string offers every encoding this curl build supports and has the reply decoded
  // before OnBody sees it.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, config_.user_agent.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error_buffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);

  for (const auto& header : t.request.headers) {
    // curl sends a header with an empty value only when it is written as "Name;", whereas "Name:"
    // would remove it.
    const std::string line =
        header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    t.header_list = curl_slist_append(t.header_list, line.c_str());
  }
  // Drops the Expect header that curl may add to large bodies, and with it the wait for an interim
  // reply.
  t.header_list = curl_slist_append(t.header_list, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.header_list);

  // PUT carries a body even when it has length 0, DELETE only when there is one. POST needs no
  // method option below, because setting POSTFIELDS implies it.
  const bool with_body = t.request.method == HttpMethod::kPost ||
                         t.request.method == HttpMethod::kPut ||
                         (t.request.method == HttpMethod::kDelete && !t.request.body.empty());
  if (t.request.method == HttpMethod::kGet) {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (t.request.method != HttpMethod::kPost) {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, ToString(t.request.method).data());
  }
  if (with_body) {
    // curl does not copy this data, so it must stay in the request until the handle is released.
    // The separate size lets a body hold NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t.request.body.size()));
  }

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    HttpResponse response;
    response.error = HttpError::kFailed;
    response.message = "cannot start the transfer";
    Finish(std::move(transfer), std::move(response));
    return;
  }
  transfers_.emplace(t.id, std::move(transfer));
  // With transfers_ empty until now the loop may be resting without a deadline, so it has to be
  // told to poll.
  loop_.Wake();
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);

  // Take every finished transfer out first: callbacks may send or cancel others.
  std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    // The result is read before curl_multi_remove_handle, which makes message invalid.
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(Multi(multi_), message->easy_handle);
    if (raw == nullptr) continue;
    // Once extracted, the transfer is out of Cancel's reach: a callback that cancels one still
    // waiting in finished gets false, and that one reports its own result.
    auto node = transfers_.extract(raw->id);
    if (node.empty()) continue;
    finished.emplace_back(std::move(node.mapped()), code);
  }

  for (auto& [transfer, code] : finished) {
    auto& t = *transfer;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response;
    response.status = static_cast<int>(status);
    response.url = UrlPart(t.url.get(), CURLUPART_URL);
    if (code == CURLE_OK && status >= 200 && status < 300) {
      response.error = HttpError::kNone;
    } else if (code == CURLE_OK) {
      // Only GET follows redirects; for other methods the 3xx status is reported as kHttpStatus.
      // After false, transfer is still set if the limit is reached or no target is given, and
      // empty if Finish has already answered.
      if (IsRedirect(status) && t.request.method == HttpMethod::kGet && FollowRedirect(transfer)) {
        continue;
      }
      if (!transfer) continue;  // ended by a refused redirect
      response.error = HttpError::kHttpStatus;
      response.message = "HTTP status " + std::to_string(status);
    } else if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
      // Decided before FromCurl, which would see only the write error that OnBody caused and lose
      // the reason.
      response.error = HttpError::kFailed;
      response.message = "reply larger than " + std::to_string(t.max_bytes) + " bytes";
    } else {
      response.error = FromCurl(code);
      response.message = t.error_buffer[0] != '\0' ? t.error_buffer : curl_easy_strerror(code);
    }
    response.body = std::move(t.body);
    response.headers = std::move(t.headers);
    Finish(std::move(transfer), std::move(response));
  }
}

bool HttpClient::FollowRedirect(std::unique_ptr<Transfer>& transfer) {
  auto& t = *transfer;
  // With max_redirects 3, the counts 0, 1 and 2 pass, and a fourth redirect is reported as its
  // HTTP status.
  if (t.redirects >= config_.max_redirects) return false;
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (location == nullptr) return false;
  // location belongs to the easy handle, so it is used up before that handle goes: CheckUrl parses
  // it into a handle of its own, and a refusal copies it into response.url ahead of Finish.
  auto checked = CheckUrl(location);
  if (!checked.refusal.empty()) {
    HttpLog().Warn("{} {} redirected to {}: refused, {}", ToString(t.request.method),
                   MaskUrl(t.request.url), MaskUrl(location), checked.refusal);
    HttpResponse response;
    response.error = HttpError::kRefused;
    response.status = 0;
    response.message = "refused redirect: " + checked.refusal;
    response.url = location;
    Finish(std::move(transfer), std::move(response));
    return false;
  }
  // The old easy handle has to go before url is replaced, since it still refers to the old one.
  t.ReleaseHandle();
  t.url = std::move(checked.handle);
  t.loopback = checked.loopback;
  ++t.redirects;
  Start(std::move(transfer));
  return true;
}

// The last step of every transfer, whether it succeeded, failed or was cancelled. The elapsed time
// counts from Send, so it includes earlier redirect hops.
void HttpClient::Finish(std::unique_ptr<Transfer> transfer, HttpResponse response) {
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer->started);
  const auto method = ToString(transfer->request.method);
  const auto url = MaskUrl(transfer->request.url);
  switch (response.error) {
    case HttpError::kNone:
    case HttpError::kCancelled:
      HttpLog().Debug("{} {} -> {} {} in {} ms", method, url, response.status,
                      ToString(response.error), elapsed.count());
      break;
    case HttpError::kTls:
    case HttpError::kFailed:
    case HttpError::kRefused:
      HttpLog().Warn("{} {} -> {}: {} ({} ms)", method, url, ToString(response.error),
                     response.message, elapsed.count());
      break;
    default:
      HttpLog().Info("{} {} -> {}: {} ({} ms)", method, url, ToString(response.error),
                     response.message, elapsed.count());
      break;
  }
  // The callback is moved out and the transfer destroyed first, so curl's handle and the buffers
  // are gone before caller code runs.
  auto on_done = std::move(transfer->on_done);
  transfer.reset();
  Deliver(on_done, std::move(response));
}

bool HttpClient::Cancel(HttpRequestId id) {
  // Taking the node out first makes a repeated cancel of the same id, say from the callback,
  // return false.
  auto node = transfers_.extract(id);
  if (node.empty()) return false;
  auto transfer = std::move(node.mapped());
  // An easy handle must leave the multi handle before it is cleaned up, which happens inside
  // Finish.
  curl_multi_remove_handle(Multi(multi_), transfer->easy);
  HttpResponse response;
  response.error = HttpError::kCancelled;
  response.message = "cancelled";
  response.url = transfer->request.url;
  Finish(std::move(transfer), std::move(response));
  return true;
}

// Wraps Send in a task. Cancellation arrives as an ordinary response with kCancelled, not as an
// exception, and a token that is already cancelled means nothing is sent.
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
  TaskCompletionSource<HttpResponse> source;
  if (token.IsCancelled()) {
    HttpResponse response;
    response.error = HttpError::kCancelled;
    response.message = "cancelled";
    response.url = request.url;
    source.SetResult(std::move(response));
    return source.Task();
  }
  // The callback is built before the registration exists, so both share this holder, which is
  // filled once Send has supplied the id. Disposing it on arrival of the reply drops the token's
  // hook to Cancel.
  auto registration = std::make_shared<Disposable>();
  const auto id = Send(std::move(request), [source, registration](HttpResponse response) mutable {
    registration->Dispose();
    source.TrySetResult(std::move(response));
  });
  if (token.CanBeCancelled()) *registration = token.Register([this, id] { Cancel(id); });
  return source.Task();
}

// Blocks until a socket is ready or the time is up. It runs no callbacks and completes no
// transfers, so a Poll has to follow.
void HttpClient::WaitForActivity(std::chrono::milliseconds at_most) {
  if (transfers_.empty() || multi_ == nullptr) return;
  int ready = 0;
  curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(at_most.count()), &ready);
}

// A callback's exception is logged and stops here; let through, it would break off Poll's loop and
// lose the replies still in finished.
void HttpClient::Deliver(std::function<void(HttpResponse)>& on_done, HttpResponse response) {
  if (!on_done) return;
  try {
    on_done(std::move(response));
  } catch (...) {
    LogCurrentException(log_channels::kHttp, "HTTP response callback");
  }
}

void HttpClient::DeliverLater(std::function<void(HttpResponse)> on_done, HttpResponse response) {
  // Captures no `this`: it may run after the client is gone.
  loop_.Post([on_done = std::move(on_done), response = std::move(response)]() mutable {
    if (!on_done) return;
    try {
      on_done(std::move(response));
    } catch (...) {
      LogCurrentException(log_channels::kHttp, "HTTP response callback");
    }
  });
}

}  // namespace engine
