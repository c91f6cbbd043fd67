/*
 * Builds HTTP requests from a host setting and a path, sends them, and folds each outcome into one
 * reply. Post and Get differ only in the request they build; both hand it to Send, which adds the
 * header and timeout, awaits the transport and maps its error. Exceptions derived from
 * std::exception and cancellations raised while sending become reply errors, so callers check the
 * reply's error field.
 */
#include "core/web_service/web_service_client.h"

#include <cstdio>
#include <exception>

namespace core {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

WebServiceError ErrorOf(engine::HttpError error) {
  switch (error) {
    case engine::HttpError::kNone:
      return WebServiceError::None;
    case engine::HttpError::kHttpStatus:
      return WebServiceError::HttpStatus;
    case engine::HttpError::kTimeout:
      return WebServiceError::TimedOut;
    case engine::HttpError::kNoConnection:
    // A failed TLS handshake counts as unreachable, just like a missing connection, so callers
    // cannot tell the two apart from the error alone.
    case engine::HttpError::kTls:
      return WebServiceError::Unreachable;
    case engine::HttpError::kCancelled:
      return WebServiceError::Cancelled;
    default:
      return WebServiceError::Failed;
  }
}

}  // namespace

// Percent-encodes every byte outside the unreserved set, so "a/b" becomes "a%2Fb" and stays one
// segment. A segment made only of dots has them encoded too: ".." becomes "%2E%2E", while "a.b" is
// unchanged.
std::string EncodePathSegment(std::string_view segment) {
  const bool only_dots = !segment.empty() && segment.find_first_not_of('.') == std::string::npos;
  std::string out;
  out.reserve(segment.size());
  for (const char ch : segment) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) && !(only_dots && c == '.')) {
      out.push_back(ch);
    } else {
      // Holds the percent sign, two digits and the terminator. The unsigned value matters: a
      // negative char would widen to more than two hex digits.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string_view ToString(WebServiceError error) {
  switch (error) {
    case WebServiceError::None:
      return "ok";
    case WebServiceError::HttpStatus:
      return "http status";
    case WebServiceError::TimedOut:
      return "timed out";
    case WebServiceError::Unreachable:
      return "unreachable";
    case WebServiceError::Cancelled:
      return "cancelled";
    case WebServiceError::Failed:
      return "failed";
  }
  // Reached only by a value outside the enumerators.
  return "failed";
}

// Trailing slashes of the host are dropped and none is added, so the path must bring its own
// leading slash.
std::string WebServiceClient::UrlOf(std::string_view path) const {
  std::string base = settings_->host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(path);
}

engine::Task<WebServiceReply> WebServiceClient::Post(std::string path, std::string json_body,
                                                     WebServiceCall call,
                                                     engine::CancellationToken token) {
  return Send(engine::HttpRequest::Post(UrlOf(path), std::move(json_body), call.content_type), call,
              std::move(token));
}

engine::Task<WebServiceReply> WebServiceClient::Get(std::string path, WebServiceCall call,
                                                    engine::CancellationToken token) {
  return Send(engine::HttpRequest::Get(UrlOf(path)), call, std::move(token));
}

engine::Task<WebServiceReply> WebServiceClient::Send(engine::HttpRequest request,
                                                     WebServiceCall call,
                                                     engine::CancellationToken token) {
  if (call.accept_json) request.headers.push_back({"Accept", "application/json"});
  // A zero or negative timeout in the call means the default from the settings.
  request.timeout = call.timeout.count() > 0 ? call.timeout : settings_->default_timeout;
  WebServiceReply reply;
  try {
    auto send = http_->SendAsync(std::move(request), token);
    engine::HttpResponse response = co_await std::move(send);
    reply.error = ErrorOf(response.error);
    reply.status = response.status;
    // The body is kept whatever the error, so a reply with an HTTP error status still carries what
    // the server sent.
    reply.body = std::move(response.body);
    reply.message = std::move(response.message);
  } catch (const engine::TaskCancelled&) {
    reply.error = WebServiceError::Cancelled;
    reply.message = "cancelled";
  } catch (const std::exception& error) {
    reply.error = WebServiceError::Failed;
    reply.message = error.what();
  }
  co_return reply;
}

}  // namespace core
