#pragma once
// The maker's web service: JSON exchanges (POST and GET) with paths under one host, the
// `--web-service` setting, over the engine's HTTP client. Store receipts, advert-reward
// receipts, the payment relay and the account deletion all go through it. Frame loop only.
//
// Promises:
// - Every exchange ends with a WebServiceReply, never an exception: a non-2xx reply, a
//   time-out, a broken connection, a refused URL and a cancelled token are failure replies.
// - Every exchange has a time-out: the request's own, else the settings' default.
// - Request bodies are UTF-8 JSON, sent with the call's content type. No authentication
//   header.
// - An outside value put into a path (a payment id) goes through EncodePathSegment, so it can
//   never add a segment, a query or a fragment, nor climb out of its path.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/http_client.h"
#include "engine/task.h"

namespace core {

struct WebServiceSettings {
  // Scheme and host (and port), without a path: "https://web.example".
  std::string host = "https://127.0.0.1";
  std::chrono::milliseconds default_timeout{10'000};
};

enum class WebServiceError {
  None,         // a 2xx reply
  HttpStatus,   // a reply with another status (`status` and `body` are set)
  TimedOut,     // no reply within the time-out
  Unreachable,  // no connection, TLS failure, or the connection broke off
  Cancelled,    // the caller's token
  Failed,       // not sent (a refused URL) or any other failure
};

struct WebServiceReply {
  WebServiceError error = WebServiceError::Failed;
  int status = 0;  // the reply's HTTP status; 0 when none came
  std::string body;
  std::string message;  // what went wrong, for logs

  bool Ok() const { return error == WebServiceError::None; }
};

struct WebServiceCall {
  std::chrono::milliseconds timeout{0};  // zero: the settings' default
  bool accept_json = false;              // sends "Accept: application/json"
  // Of a POST body; some exchanges name the charset ("application/json; charset=utf-8").
  std::string content_type = "application/json";
};

class IWebServiceClient {
 public:
  virtual ~IWebServiceClient() = default;
  // `path` starts with "/" and is appended to the host as it is (encode outside values).
  virtual engine::Task<WebServiceReply> Post(std::string path, std::string json_body,
                                             WebServiceCall call = {},
                                             engine::CancellationToken token = {}) = 0;
  virtual engine::Task<WebServiceReply> Get(std::string path, WebServiceCall call = {},
                                            engine::CancellationToken token = {}) = 0;
  // The full address of a path, as it is sent.
  virtual std::string UrlOf(std::string_view path) const = 0;
};

// Percent-encodes a text as one path segment: every byte outside the unreserved letters,
// digits and "-._~" becomes %XX, and a segment of only dots ("." or "..") has its dots
// encoded too.
std::string EncodePathSegment(std::string_view segment);

std::string_view ToString(WebServiceError error);

class WebServiceClient final : public IWebServiceClient {
 public:
  using Inject = engine::Inject<engine::HttpClient, WebServiceSettings>;
  WebServiceClient(std::shared_ptr<engine::HttpClient> http,
                   std::shared_ptr<WebServiceSettings> settings)
      : http_(std::move(http)), settings_(std::move(settings)) {}

  engine::Task<WebServiceReply> Post(std::string path, std::string json_body,
                                     WebServiceCall call = {},
                                     engine::CancellationToken token = {}) override;
  engine::Task<WebServiceReply> Get(std::string path, WebServiceCall call = {},
                                    engine::CancellationToken token = {}) override;
  std::string UrlOf(std::string_view path) const override;

 private:
  engine::Task<WebServiceReply> Send(engine::HttpRequest request, WebServiceCall call,
                                     engine::CancellationToken token);

  std::shared_ptr<engine::HttpClient> http_;
  std::shared_ptr<WebServiceSettings> settings_;
};

}  // namespace core
