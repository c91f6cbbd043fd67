// The HTTP client against cpp-httplib servers on 127.0.0.1, port 0.

#include "engine/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/log_capture.h"

namespace engine {
namespace {

using std::chrono::milliseconds;
constexpr auto kWallLimit = std::chrono::seconds(5);

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the kernel for a free one, which getsockname reads back. Nothing ever
  // listens on the socket, and once it is closed a connection to the port is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Runs a server on its own thread until destroyed. Handlers that wait hold until Release().
class TestServer {
 public:
  // Takes the server as an argument so that the TLS test can run the same routes on an SSLServer.
  // The routes are set before the listening thread starts.
  explicit TestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    server_->Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Echo", request.get_header_value("X-Request"));
      response.set_content("hello", "text/plain");
    });
    server_->Post("/echo", Echo());
    server_->Put("/echo", Echo());
    server_->Delete("/echo", Echo());
    server_->Get(R"(/status/(\d+))",
                 [](const httplib::Request& request, httplib::Response& response) {
                   response.status = std::stoi(request.matches[1]);
                   response.set_content("status body", "text/plain");
                 });
    server_->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      // Keeps a request pending for the tests of time-outs and cancelling. The ten-second cap lets
      // the handler thread go if Release is never called.
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    server_->Get("/big", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(64 * 1024, 'b'), "application/octet-stream");
    });
    // What follows the prefix is the redirect target, unchanged: /redirect//hello leads to /hello,
    // and a full URL works too.
    server_->Get(R"(/redirect/(.*))",
                 [](const httplib::Request& request, httplib::Response& response) {
                   response.set_redirect(request.matches[1].str());
                 });
    server_->Post(R"(/redirect/(.*))",
                  [](const httplib::Request& request, httplib::Response& response) {
                    response.set_redirect(request.matches[1].str());
                  });
    server_->Get("/loop", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/loop");
    });
    // Binding comes before the thread starts, so port_ is known to Url once the constructor
    // returns and is not written while the thread runs.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() does nothing to a server that has not started listening yet.
    const auto start = std::chrono::steady_clock::now();
    while (!server_->is_running() && std::chrono::steady_clock::now() - start < kWallLimit) {
      std::this_thread::yield();
    }
  }
  // The order matters: a handler still waiting in /slow would hold up the join, so it is released
  // first, and the thread must be joined before the members it uses go away.
  ~TestServer() {
    Release();
    server_->stop();
    thread_.join();
  }

  void Release() {
    {
      // Setting the flag under the lock means that a handler between its check and its wait cannot
      // miss the notification.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  int Port() const { return port_; }
  std::string Url(std::string_view scheme, std::string_view path) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  std::string Url(std::string_view path) const { return Url("http", path); }

 private:
  // Sends the body back and reflects the method and Content-Type in headers. The reply itself is
  // always labelled JSON, so only X-Content-Type tells what the client sent.
  static httplib::Server::Handler Echo() {
    return [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Method", request.method);
      response.set_header("X-Content-Type", request.get_header_value("Content-Type"));
      response.set_content(request.body, "application/json");
    };
  }

  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// Gives each test its own server, loop and client. A test advances the loop itself, through
// clock_, so it can look at a request while it is still pending.
class HttpClientTest : public ::testing::Test {
 protected:
  // Sends and drives the frame loop by hand until the request ends or the wall limit passes.
  HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](HttpResponse response) { result = std::move(response); });
    RunUntil(client, [&] { return result.has_value(); });
    // A missing answer fails the test here and yields a default response, so the caller's checks
    // still run without touching an empty optional.
    EXPECT_TRUE(result.has_value()) << "no answer within the wall limit";
    return result.value_or(HttpResponse{});
  }
  HttpResponse Fetch(HttpRequest request) { return Fetch(client_, std::move(request)); }

  void RunUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < kWallLimit) {
      // Waits for network activity rather than spinning, about 20 ms at a time, so the wall limit
      // is checked regularly.
      client.WaitForActivity(milliseconds(20));
      clock_.Frame();
    }
  }

  // Members are destroyed in reverse order: the client goes before the loop it was given and the
  // server it talks to.
  TestServer server_;
  FrameLoop loop_;
  VirtualClock clock_{loop_};
  HttpClient client_{loop_};
};

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
  auto request = HttpRequest::Get(server_.Url("/hello"));
  request.headers.push_back({"X-Request", "abc 123"});
  const auto response = Fetch(request);
  EXPECT_EQ(response.error, HttpError::kNone) << response.message;
  EXPECT_TRUE(response.Ok());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.Header("x-echo"), "abc 123") << "request headers arrive; lookup ignores case";
  EXPECT_EQ(response.Header("CONTENT-TYPE"), "text/plain");
  EXPECT_EQ(response.Header("X-Missing"), std::nullopt);
  EXPECT_EQ(response.url, server_.Url("/hello"));
  EXPECT_EQ(client_.PendingCount(), 0u);
}

TEST_F(HttpClientTest, BodiesAndHeadersGoOutWithEveryMethodThatCarriesThem) {
  const std::string body = R"({"uid":"device-1","game":"tessoria","acc_type":2})";
  const HttpMethod methods[] = {HttpMethod::kPost, HttpMethod::kPut, HttpMethod::kDelete};
  for (const auto method : methods) {
    SCOPED_TRACE(ToString(method));
    // Built as a POST and then switched, so that each method carries the same body and the default
    // Content-Type, which the checks below expect to be JSON.
    auto request = HttpRequest::Post(server_.Url("/echo"), body);
    request.method = method;
    request.timeout = milliseconds(3000);
    const auto response = Fetch(request);
    EXPECT_EQ(response.error, HttpError::kNone) << response.message;
    EXPECT_EQ(response.Header("X-Method"), ToString(method));
    EXPECT_EQ(response.Header("X-Content-Type"), "application/json");
    EXPECT_EQ(response.body, body);
  }
  // A large body is sent whole, without waiting for "100 Continue".
  const std::string large(3 * 1024 * 1024, 'x');
  const auto response = Fetch(HttpRequest::Post(server_.Url("/echo"), large, "text/plain"));
  EXPECT_EQ(response.error, HttpError::kNone) << response.message;
  EXPECT_EQ(response.body.size(), large.size());
}

TEST_F(HttpClientTest, AnErrorStatusKeepsItsStatusAndBody) {
  // A reply with an error status is still a reply: error says kHttpStatus, while status and body
  // stay readable. Where no reply came, as in the time-out test, status is 0.
  for (const int status : {400, 404, 500, 503}) {
    const auto response = Fetch(HttpRequest::Get(server_.Url("/status/" + std::to_string(status))));
    EXPECT_EQ(response.error, HttpError::kHttpStatus);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "status body");
    EXPECT_FALSE(response.Ok());
  }
}

TEST_F(HttpClientTest, ASilentServerEndsInATimeOut) {
  auto request = HttpRequest::Get(server_.Url("/slow"));
  // Far below the ten seconds /slow may wait. The lower bound of 190 ms allows for timer rounding,
  // and the upper one shows that the time-out, not the server, ended the request.
  request.timeout = milliseconds(200);
  const auto started = std::chrono::steady_clock::now();
  const auto response = Fetch(request);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(response.error, HttpError::kTimeout) << response.message;
  EXPECT_EQ(response.status, 0);
  EXPECT_GE(elapsed, milliseconds(190));
  EXPECT_LT(elapsed, milliseconds(2000));
}

TEST_F(HttpClientTest, CancelEndsARequestAtOnceByIdOrByToken) {
  std::optional<HttpResponse> result;
  const auto id = client_.Send(HttpRequest::Get(server_.Url("/slow")),
                               [&](HttpResponse response) { result = std::move(response); });
  // Lets the request get under way; /slow keeps it from finishing, so what ends it is the cancel.
  clock_.Frames(3);
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(client_.Cancel(id));
  ASSERT_TRUE(result.has_value()) << "the callback runs inside Cancel";
  EXPECT_EQ(result->error, HttpError::kCancelled);
  EXPECT_FALSE(client_.Cancel(id)) << "a request ends once";
  EXPECT_EQ(client_.PendingCount(), 0u);

  CancellationSource source;
  auto task = client_.SendAsync(HttpRequest::Get(server_.Url("/slow")), source.Token());
  clock_.Frames(3);
  EXPECT_FALSE(task.IsDone());
  source.Cancel();
  ASSERT_TRUE(task.IsSucceeded()) << "a cancelled request is a result, not a failure";
  EXPECT_EQ(task.Result().error, HttpError::kCancelled);
  EXPECT_EQ(client_.PendingCount(), 0u);

  // A token cancelled beforehand gives a finished task at once: no frame runs between the call and
  // the check.
  auto already =
      client_.SendAsync(HttpRequest::Get(server_.Url("/hello")), CancellationToken::Cancelled());
  ASSERT_TRUE(already.IsSucceeded());
  EXPECT_EQ(already.Result().error, HttpError::kCancelled);
  EXPECT_EQ(client_.PendingCount(), 0u) << "never sent";
}

// url is taken by value, so the coroutine frame owns it however long the task is suspended; client
// is a reference and must outlive the task.
Task<int> StatusOf(HttpClient& client, std::string url) {
  const auto response = co_await client.SendAsync(HttpRequest::Get(std::move(url)));
  co_return response.status;
}

TEST_F(HttpClientTest, SendAsyncCanBeAwaitedInACoroutine) {
  auto task = StatusOf(client_, server_.Url("/status/201"));
  RunUntil(client_, [&] { return task.IsDone(); });
  ASSERT_TRUE(task.IsSucceeded());
  EXPECT_EQ(task.Result(), 201);
}

TEST_F(HttpClientTest, AClosedPortIsNoConnection) {
  const auto response =
      Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
  EXPECT_EQ(response.error, HttpError::kNoConnection) << response.message;
  EXPECT_FALSE(response.message.empty());
}

TEST_F(HttpClientTest, LoopbackRequestsNeverGoThroughAProxy) {
  // The proxy points to a closed port, so the request can only succeed by going straight to the
  // server. The variables are unset before the check, to keep them away from later tests.
  const std::string proxy = "http://127.0.0.1:" + std::to_string(ClosedPort());
  ::setenv("http_proxy", proxy.c_str(), 1);
  ::setenv("HTTP_PROXY", proxy.c_str(), 1);
  const auto response = Fetch(HttpRequest::Get(server_.Url("/hello")));
  ::unsetenv("http_proxy");
  ::unsetenv("HTTP_PROXY");
  EXPECT_EQ(response.error, HttpError::kNone) << response.message;
}

TEST_F(HttpClientTest, RedirectsAreFollowedForGetAndEachHopIsChecked) {
  auto response = Fetch(HttpRequest::Get(server_.Url("/redirect//hello")));
  EXPECT_EQ(response.error, HttpError::kNone) << response.message;
  EXPECT_EQ(response.body, "hello");
  EXPECT_EQ(response.url, server_.Url("/hello"));

  // To plain http off loopback: refused, never fetched.
  response = Fetch(HttpRequest::Get(server_.Url("/redirect/http://203.0.113.9/steal")));
  EXPECT_EQ(response.error, HttpError::kRefused);
  // Schemes are checked as well, or a server could point the client at local files.
  response = Fetch(HttpRequest::Get(server_.Url("/redirect/file:///etc/passwd")));
  EXPECT_EQ(response.error, HttpError::kRefused);

  // An endless chain stops after the limit and reports the last redirect.
  response = Fetch(HttpRequest::Get(server_.Url("/loop")));
  EXPECT_EQ(response.error, HttpError::kHttpStatus);
  EXPECT_EQ(response.status, 302);

  // A POST is not replayed elsewhere.
  response = Fetch(HttpRequest::Post(server_.Url("/redirect//echo"), "{}"));
  // The caller gets the redirect itself; had the POST been repeated, /echo would have answered
  // 200.
  EXPECT_EQ(response.error, HttpError::kHttpStatus);
  EXPECT_EQ(response.status, 302);
}

TEST_F(HttpClientTest, AReplyOverTheLimitFails) {
  HttpClientConfig config;
  // /big sends 65536 bytes, well over this limit. The last check fetches the same URL with the
  // default client, which shows that the limit alone made the first one fail.
  config.max_response_bytes = 1024;
  HttpClient small(loop_, config);
  const auto response = Fetch(small, HttpRequest::Get(server_.Url("/big")));
  EXPECT_EQ(response.error, HttpError::kFailed);
  EXPECT_NE(response.message.find("larger than 1024"), std::string::npos) << response.message;
  EXPECT_EQ(Fetch(HttpRequest::Get(server_.Url("/big"))).body.size(), 64u * 1024);
}

TEST_F(HttpClientTest, AThrowingCallbackIsReportedAndTheClientGoesOn) {
  LogCapture capture;
  bool called = false;
  client_.Send(HttpRequest::Get(server_.Url("/hello")), [&](HttpResponse) {
    called = true;
    throw std::runtime_error("handler broke");
  });
  RunUntil(client_, [&] { return called; });
  ASSERT_TRUE(called);
  EXPECT_TRUE(capture.Contains("http", LogLevel::kError, "handler broke"));
  // A further request on the same client shows that the exception neither escaped the loop nor
  // left the client stuck.
  EXPECT_EQ(Fetch(HttpRequest::Get(server_.Url("/hello"))).body, "hello");
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatIsPending) {
  // Declared outside the block, because the callbacks write to it while the client is being
  // destroyed.
  std::vector<HttpError> errors;
  {
    HttpClient doomed(loop_);
    for (int i = 0; i < 3; ++i) {
      doomed.Send(HttpRequest::Get(server_.Url("/slow")),
                  [&](HttpResponse response) { errors.push_back(response.error); });
    }
    clock_.Frames(2);
  }
  EXPECT_EQ(errors, std::vector<HttpError>(3, HttpError::kCancelled));
  clock_.Frames(2);  // the loop runs on without the client
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
class SelfSignedCertificate {
 public:
  SelfSignedCertificate() {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/engine-tls-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now; the margin allows for small clock
    // differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // Belongs to the certificate, so it is filled in place and not freed. Using it as the issuer
    // too marks the certificate as issued by itself.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // An address in a URL is matched against the IP entry of the alternative names. CA:TRUE lets
    // the certificate serve as its own authority when a client trusts it.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(cert, extension, -1);
      // X509_add_ext stores a copy, so this one must be freed.
      X509_EXTENSION_free(extension);
    }
    // Signed last, because the signature covers every field and extension set above.
    X509_sign(cert, key, EVP_sha256());
    FILE* cert_file = std::fopen(CertFile().c_str(), "w");
    PEM_write_X509(cert_file, cert);
    std::fclose(cert_file);
    FILE* key_file = std::fopen(KeyFile().c_str(), "w");
    PEM_write_PrivateKey(key_file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(key_file);
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~SelfSignedCertificate() { std::filesystem::remove_all(folder_); }
  std::string CertFile() const { return (folder_ / "cert.pem").string(); }
  std::string KeyFile() const { return (folder_ / "key.pem").string(); }

 private:
  std::filesystem::path folder_;
};

TEST_F(HttpClientTest, TlsPeersAreVerified) {
  // Not TLS at all on the other end.
  auto response = Fetch(HttpRequest::Get(server_.Url("https", "/hello")));
  EXPECT_EQ(response.error, HttpError::kTls) << response.message;

  // Outlives the server and the trusting client, which are both given its file paths.
  SelfSignedCertificate certificate;
  TestServer tls_server(std::make_unique<httplib::SSLServer>(certificate.CertFile().c_str(),
                                                             certificate.KeyFile().c_str()));
  // A certificate nobody vouches for is refused...
  response = Fetch(HttpRequest::Get(tls_server.Url("https", "/hello")));
  EXPECT_EQ(response.error, HttpError::kTls) << response.message;
  // ...and accepted once it is trusted.
  HttpClientConfig config;
  config.ca_file = certificate.CertFile();
  HttpClient trusting(loop_, config);
  response = Fetch(trusting, HttpRequest::Get(tls_server.Url("https", "/hello")));
  EXPECT_EQ(response.error, HttpError::kNone) << response.message;
  EXPECT_EQ(response.body, "hello");
  // The name must match too: "localhost" is not in the certificate.
  response =
      Fetch(trusting,
            HttpRequest::Get("https://localhost:" + std::to_string(tls_server.Port()) + "/hello"));
  // Server and trusted certificate are the same as in the request that succeeded, so the name
  // check is what fails here.
  EXPECT_EQ(response.error, HttpError::kTls) << response.message;
}

}  // namespace
}  // namespace engine
