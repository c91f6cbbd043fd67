#pragma once
// HTTP(S) requests on the frame loop: one libcurl multi handle, polled once per frame. No
// threads of our own.
//
// Frame loop only. Promises:
// - Every request ends exactly once, with an HttpResponse whose `error` says how; callbacks run
//   on the frame loop, never inside Send(). A request that is refused before sending ends on
//   the next frame without any network traffic.
// - Only http and https URLs are fetched, plain http only for loopback hosts (127.0.0.0/8,
//   ::1, localhost). TLS peers are verified (certificate and host name).
// - Every request has a time-out (the request's own, else the client's default).
// - GET requests follow up to 5 redirects, each one checked like the first URL; other methods
//   report a redirect as an HTTP status.
// - Destroying the client ends its pending requests as cancelled (their callbacks run from the
//   destructor). The frame loop must outlive the client.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/task.h"

namespace engine {

enum class HttpMethod { kGet, kPost, kPut, kDelete };

// How a request ended. What the caller does next is the caller's; these only tell apart the
// cases a caller may treat differently.
enum class HttpError {
  kNone,          // a 2xx reply
  kTimeout,       // the time-out ran out; try again later
  kNoConnection,  // name lookup, connect, or the connection broke off without a reply
  kTls,           // TLS handshake or certificate check failed; do not retry blindly
  kHttpStatus,    // a reply with a status other than 2xx (status and body are set)
  kCancelled,     // Cancel(), a cancelled token, or the client's destruction
  kRefused,       // not sent: a URL that is not http/https, plain http off loopback, bad headers
  kFailed,        // anything else (reply too large, malformed reply, internal error)
};

std::string_view ToString(HttpError error);
std::string_view ToString(HttpMethod method);

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::kGet;
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;  // sent with POST, PUT and (when not empty) DELETE
  // The whole exchange, redirects included. Zero or less: the client's default.
  std::chrono::milliseconds timeout{0};

  static HttpRequest Get(std::string url);
  // A POST with the header "Content-Type" set to `content_type`.
  static HttpRequest Post(std::string url, std::string body,
                          std::string content_type = "application/json");
};

struct HttpResponse {
  HttpError error = HttpError::kNone;
  int status = 0;  // the last reply's HTTP status; 0 when none came
  std::string body;
  std::vector<HttpHeader> headers;  // of the last reply, in order
  std::string message;              // what went wrong, for logs; empty on success
  std::string url;                  // the URL that answered (after redirects)

  bool Ok() const { return error == HttpError::kNone; }
  // The first header of that name (case-insensitive).
  std::optional<std::string_view> Header(std::string_view name) const;
};

struct HttpClientConfig {
  std::chrono::milliseconds default_timeout{30'000};
  std::chrono::milliseconds connect_timeout{10'000};  // capped by the request's time-out
  std::size_t max_response_bytes = 32 * 1024 * 1024;  // a larger reply ends as kFailed
  int max_redirects = 5;
  std::string ca_file;  // extra trusted certificates (PEM); empty: the system's store
  std::string user_agent = "tessoria";
};

using HttpRequestId = std::uint64_t;

class HttpClient {
 public:
  explicit HttpClient(FrameLoop& loop, HttpClientConfig config = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Frame loop. Starts a request; `on_done` runs once when it ends. An exception thrown by
  // `on_done` is logged as a reportable error.
  HttpRequestId Send(HttpRequest request, std::function<void(HttpResponse)> on_done);
  // Frame loop. Ends a pending request as kCancelled; its callback runs before Cancel returns.
  // False when the request has ended already (or never existed).
  bool Cancel(HttpRequestId id);

  // Frame loop. The same as a task that starts at once. A cancelled token ends the request
  // as kCancelled: the task completes with that response rather than failing.
  Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token = {});

  // Requests on the wire (refused ones never are).
  std::size_t PendingCount() const { return transfers_.size(); }

  // For loops driven by hand (tests, tools): blocks until a transfer has socket activity or
  // `at_most` has passed. Returns at once when nothing is pending.
  void WaitForActivity(std::chrono::milliseconds at_most);

  // Whether a URL may be fetched: http or https, and plain http only to a loopback host. Any
  // thread.
  static bool IsAllowedUrl(std::string_view url);

 private:
  struct Transfer;

  void Poll();
  void Start(std::unique_ptr<Transfer> transfer);
  void Finish(std::unique_ptr<Transfer> transfer, HttpResponse response);
  bool FollowRedirect(std::unique_ptr<Transfer>& transfer);
  void Deliver(std::function<void(HttpResponse)>& on_done, HttpResponse response);
  void DeliverLater(std::function<void(HttpResponse)> on_done, HttpResponse response);

  FrameLoop& loop_;
  HttpClientConfig config_;
  void* multi_ = nullptr;  // CURLM*
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  HttpRequestId next_id_ = 1;
  bool closing_ = false;
  Disposable poll_;
};

}  // namespace engine
