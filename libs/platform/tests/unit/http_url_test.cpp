#include <gtest/gtest.h>

#include "engine/frame_loop.h"
#include "engine/http_client.h"

namespace engine {
namespace {

TEST(HttpUrlTest, OnlyHttpsOrLoopbackHttpMayBeFetched) {
  const char* const allowed[] = {
      "https://example.com/store/receipt/tessoria/",
      "HTTPS://Example.com:8443/x?y=1",
      "https://127.0.0.1/",
      "http://127.0.0.1:8080/accounts/delete/tessoria/",
      "http://127.255.10.2/",
      "http://localhost/",
      "http://LocalHost:1/",
      "http://[::1]:8080/",
      "http://127.1/",  // a short spelling of 127.0.0.1
  };
  for (const char* url : allowed) EXPECT_TRUE(HttpClient::IsAllowedUrl(url)) << url;

  const char* const refused[] = {
      "",
      "http://example.com/",
      "http://10.0.0.1/",
      "http://128.0.0.1/",
      "http://0.0.0.0/",
      "http://localhost.example.com/",
      "http://127.0.0.1.example.com/",
      "http://[::ffff:10.0.0.1]/",
      "http://[::2]/",
      "ftp://127.0.0.1/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/plain,hi",
      "gopher://127.0.0.1/",
      "127.0.0.1/no-scheme",
      "https://",
      "http://exa mple.com/",
  };
  for (const char* url : refused) EXPECT_FALSE(HttpClient::IsAllowedUrl(url)) << url;
}

TEST(HttpUrlTest, ARefusedRequestEndsOnTheNextFrameWithoutBeingSent) {
  FrameLoop loop;
  HttpClient client(loop);
  std::vector<HttpResponse> responses;
  const auto collect = [&](HttpResponse response) { responses.push_back(std::move(response)); };
  client.Send(HttpRequest::Get("http://203.0.113.9/"), collect);
  client.Send(HttpRequest::Get("ftp://127.0.0.1/"), collect);
  auto with_bad_header = HttpRequest::Get("http://127.0.0.1:1/");
  with_bad_header.headers.push_back({"X-Split", "a\r\nHost: elsewhere"});
  client.Send(with_bad_header, collect);
  auto with_bad_name = HttpRequest::Get("http://127.0.0.1:1/");
  with_bad_name.headers.push_back({"Bad Name", "x"});
  client.Send(with_bad_name, collect);

  EXPECT_TRUE(responses.empty()) << "never inside Send";
  EXPECT_EQ(client.PendingCount(), 0u) << "nothing went on the wire";
  loop.Tick(Seconds(0.016));
  ASSERT_EQ(responses.size(), 4u);
  for (const auto& response : responses) {
    EXPECT_EQ(response.error, HttpError::kRefused);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.message.starts_with("refused: ")) << response.message;
  }
}

}  // namespace
}  // namespace engine
