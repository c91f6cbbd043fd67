#pragma once
// A running stand-in web service and the client's own HTTP client on the other side, driven by
// hand on a frame loop. Test thread only.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/frame_loop.h"
#include "engine/http_client.h"
#include "stand_in/tls_certificate.h"
#include "stand_in/web_service.h"

namespace stand_in::testing {

class WebFixture : public ::testing::Test {
 protected:
  ~WebFixture() override {
    web_.Stop();
    if (!tls_folder_.empty()) std::filesystem::remove_all(tls_folder_);
  }

  // Starts the service over HTTPS with a certificate made for 127.0.0.1, which the client
  // trusts, or over plain HTTP.
  void StartWeb(WebServiceOptions options = {}, bool tls = true) {
    web_.Stop();
    if (tls) {
      if (tls_folder_.empty()) {
        char pattern[] = "/tmp/stand-in-tls-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tls_folder_ = pattern;
        std::string error;
        ASSERT_TRUE(WriteSelfSignedCertificate(tls_folder_, "127.0.0.1", &certificate_, &error))
            << error;
      }
      options.cert_file = certificate_.cert.string();
      options.key_file = certificate_.key.string();
    }
    std::string error;
    ASSERT_TRUE(web_.Start(options, &error)) << error;
    engine::HttpClientConfig config;
    config.ca_file = tls ? certificate_.cert.string() : "";
    config.default_timeout = std::chrono::seconds(5);
    config.max_response_bytes = client_max_bytes_;
    http_ = std::make_unique<engine::HttpClient>(loop_, config);
  }

  // Drives the frame loop until `done` holds or a wall limit of 10 s passes.
  void PumpUntil(engine::HttpClient& client, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      client.WaitForActivity(std::chrono::milliseconds(10));
      clock_.Frame();
    }
  }
  // Sends and drives the frame loop until the request ends.
  engine::HttpResponse Fetch(engine::HttpClient& client, engine::HttpRequest request) {
    auto result = std::make_shared<std::optional<engine::HttpResponse>>();
    client.Send(std::move(request),
                [result](engine::HttpResponse response) { *result = response; });
    PumpUntil(client, [&] { return result->has_value(); });
    EXPECT_TRUE(result->has_value()) << "no answer within the wall limit";
    return result->value_or(engine::HttpResponse{});
  }
  engine::HttpResponse Fetch(engine::HttpRequest request) {
    return Fetch(*http_, std::move(request));
  }
  engine::HttpResponse Get(const std::string& path,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds(0)) {
    auto request = engine::HttpRequest::Get(web_.BaseUrl() + path);
    request.timeout = timeout;
    return Fetch(std::move(request));
  }
  engine::HttpResponse Post(const std::string& path, const std::string& body,
                            std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    auto request = engine::HttpRequest::Post(web_.BaseUrl() + path, body);
    request.timeout = timeout;
    return Fetch(std::move(request));
  }
  // The reply's JSON object (null when it is not JSON).
  static nlohmann::json Json(const engine::HttpResponse& response) {
    return nlohmann::json::parse(response.body, nullptr, false);
  }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  std::size_t client_max_bytes_ = 32 * 1024 * 1024;
  std::unique_ptr<engine::HttpClient> http_;
  WebService web_;
  std::filesystem::path tls_folder_;
  CertificateFiles certificate_;
};

}  // namespace stand_in::testing
