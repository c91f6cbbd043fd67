// The remote assets the settings reply names and the avatar pictures, fetched with the
// client's HTTP client: the catalogue and its files, the missing and the slow address, a PNG
// and a JPEG avatar, a 404, an empty body, a stall past the client's time-out and an
// oversized body.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "raw_client.h"
#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"
#include "web_fixture.h"

namespace stand_in::testing {
namespace {

using namespace std::chrono_literals;
using engine::HttpError;

// An independent MD5, to check the catalogue's digests.
std::string Md5Hex(const std::string& bytes) {
  // The buffer fits the largest digest, and `length` says how much of it is filled: 16 bytes for
  // MD5, giving 32 lower-case digits. "%02x" keeps leading zeros, so a byte of 10 becomes "0a",
  // and `pair` has room for two digits and the terminator.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

// Reads the catalogue from disk on each call. A load failure is recorded with EXPECT, since the
// function returns a value, and the caller still gets whatever was loaded.
std::vector<AssetEntry> ShippedAssets() {
  std::vector<AssetEntry> assets;
  std::string error;
  EXPECT_TRUE(LoadAssetCatalogue(std::string(STAND_IN_DATA_DIR) + "/assets.json", &assets, &error))
      << error;
  return assets;
}

class WebAssetsTest : public WebFixture {
 protected:
  // The delays and sizes are set apart so that a test can choose what it meets: a slow file takes
  // 500 ms, a stall 5 s, and an oversized body is 3 MiB against the client's limit of 1 MiB.
  void SetUp() override {
    WebServiceOptions options;
    options.assets = ShippedAssets();
    options.slow = 500ms;
    options.stall = 5s;
    options.oversized_bytes = 3 * 1024 * 1024;
    client_max_bytes_ = 1024 * 1024;
    StartWeb(options);
  }
};

TEST_F(WebAssetsTest, TheCatalogueListsEveryKindAndEachFileMatchesItsEntry) {
  const auto response = Get(std::string(kAssetsPath) + "catalogue.json");
  ASSERT_EQ(response.error, HttpError::kNone) << response.message;
  const auto catalogue = Json(response);
  ASSERT_TRUE(catalogue["assets"].is_array());
  std::set<std::string> kinds;
  int missing = 0, slow = 0, fetched = 0;
  for (const auto& entry : catalogue["assets"]) {
    SCOPED_TRACE(entry["address"].get<std::string>());
    kinds.insert(entry["kind"].get<std::string>());
    const std::string url = web_.AssetLocation() + entry["file"].get<std::string>();
    // An entry without a digest stands for a file the service does not have, so its address must
    // answer 404.
    if (!entry.contains("md5")) {
      ++missing;
      const auto file = Fetch(engine::HttpRequest::Get(url));
      EXPECT_EQ(file.error, HttpError::kHttpStatus);
      EXPECT_EQ(file.status, 404);
      continue;
    }
    auto request = engine::HttpRequest::Get(url);
    // Three seconds are well above the 500 ms of a slow file, so slow entries pass through the
    // same checks as the others.
    request.timeout = 3s;
    const auto file = Fetch(request);
    ASSERT_EQ(file.error, HttpError::kNone) << file.message;
    EXPECT_EQ(file.Header("Content-Type"), "image/png");
    EXPECT_EQ(file.body.size(), entry["bytes"].get<std::size_t>());
    // The digest is worked out here from the received bytes, so a wrong entry in the catalogue and
    // a damaged body both show.
    EXPECT_EQ(Md5Hex(file.body), entry["md5"].get<std::string>());
    // These are the eight bytes that open a PNG file.
    EXPECT_EQ(file.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    ++fetched;
  }
  // The sets must be equal, so a new kind in the data fails here until it is added to this list.
  EXPECT_EQ(kinds, (std::set<std::string>{"bone_skin", "table_cloth", "avatar_frame", "emoji",
                                          "pack", "chest", "card_preview"}));
  EXPECT_GE(missing, 1);
  EXPECT_GE(fetched, 10);
  // Slowness is counted from the loaded entries, which carry it as a flag.
  for (const auto& asset : ShippedAssets()) slow += asset.slow ? 1 : 0;
  EXPECT_GE(slow, 1);
}

TEST_F(WebAssetsTest, TheSlowAddressOutlastsAShortTimeOutAndArrivesLate) {
  AssetEntry slow;
  for (const auto& asset : ShippedAssets()) {
    if (asset.slow) slow = asset;
  }
  // If no entry is slow, the default one is left with an empty address and the test ends here.
  // With several, the last is used.
  ASSERT_FALSE(slow.address.empty());
  // The file name comes from the catalogue entry of the slow address.
  std::string file;
  const auto catalogue = Json(Get(std::string(kAssetsPath) + "catalogue.json"));
  for (const auto& entry : catalogue["assets"]) {
    if (entry["address"] == slow.address) file = entry["file"];
  }
  ASSERT_FALSE(file.empty());
  // 100 ms is shorter than the 500 ms delay, so the client gives up first.
  EXPECT_EQ(Get(kAssetsPath + file, 100ms).error, HttpError::kTimeout);
  const auto started = std::chrono::steady_clock::now();
  const auto late = Get(kAssetsPath + file, 3s);
  EXPECT_EQ(late.error, HttpError::kNone) << late.message;
  // The second request waits out the delay again. The bound is 50 ms below the configured 500 ms
  // to allow for timer inaccuracy.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 450ms);
}

TEST_F(WebAssetsTest, AvatarsComeAsPngOrJpegOrMisbehaveByName) {
  struct Case {
    std::string name;
    std::chrono::milliseconds timeout;
    HttpError error;
    int status;
    std::string magic;  // the body's first bytes
  };
  // The time-outs decide which failure appears. The stall gets 200 ms against 5 s, so the client's
  // time-out ends it. The oversized body gets 5 s, so that it is the 1 MiB limit that stops it.
  // The last name holds encoded slashes and must not lead to the catalogue in the assets folder.
  const std::vector<Case> cases = {
      {"ann.png", 3s, HttpError::kNone, 200, "\x89PNG"},
      {"ann.jpg", 3s, HttpError::kNone, 200, "\xff\xd8\xff"},
      {"missing.png", 3s, HttpError::kHttpStatus, 404, ""},
      {"empty.png", 3s, HttpError::kNone, 200, ""},
      {"stall.png", 200ms, HttpError::kTimeout, 200, ""},
      {"oversized.png", 5s, HttpError::kFailed, 200, ""},
      {"..%2Fassets%2Fcatalogue.json", 3s, HttpError::kHttpStatus, 404, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = engine::HttpRequest::Get(web_.AvatarUrl(c.name));
    request.timeout = c.timeout;
    const auto response = Fetch(request);
    EXPECT_EQ(response.error, c.error) << response.message;
    // For a time-out or a failed transfer the status and body are not compared, so the 200 in
    // those two rows has no effect.
    if (c.error == HttpError::kNone || c.error == HttpError::kHttpStatus) {
      EXPECT_EQ(response.status, c.status);
      EXPECT_EQ(response.body.substr(0, c.magic.size()), c.magic);
    }
    // An empty `magic` matches any body, so emptiness needs a check of its own.
    if (c.name == "empty.png") {
      EXPECT_TRUE(response.body.empty());
    }
  }
  // Every name is drawn apart, and the same every time.
  EXPECT_NE(Get(std::string(kAvatarsPath) + "ann.png").body,
            Get(std::string(kAvatarsPath) + "bob.png").body);
  EXPECT_EQ(Get(std::string(kAvatarsPath) + "ann.jpg").body,
            Get(std::string(kAvatarsPath) + "ann.jpg").body);
  const std::string jpeg = Get(std::string(kAvatarsPath) + "ann.jpg").body;
  // A JPEG ends with these two bytes, so this shows that the picture arrived whole. The body needs
  // at least two bytes: with fewer, the subtraction wraps around and substr throws.
  EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
}

TEST_F(WebAssetsTest, StopEndsAStalledAnswerAtOnce) {
  // The callback holds a share of the result, so it stays valid even if an ASSERT leaves the test
  // before the answer comes.
  auto result = std::make_shared<std::optional<engine::HttpResponse>>();
  auto request = engine::HttpRequest::Get(web_.AvatarUrl("stall.png"));
  // Ten seconds exceed the 5 s stall, so the client's own time-out cannot be what ends the
  // request.
  request.timeout = 10s;
  http_->Send(request, [result](engine::HttpResponse response) { *result = response; });
  // The request has to reach the service before Stop, or there would be no stalled answer to end.
  PumpUntil(*http_, [&] { return !web_.Journal().empty(); });
  ASSERT_TRUE(web_.WaitForRequest(kAvatarsPath, 0ms));
  const auto started = std::chrono::steady_clock::now();
  web_.Stop();
  // Two seconds are less than the 5 s stall, so a Stop that waited for the answer to finish would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
  // The client needs pumping again to notice the closed connection and run the callback.
  PumpUntil(*http_, [&] { return result->has_value(); });
  ASSERT_TRUE(result->has_value());
  EXPECT_EQ((*result)->error, HttpError::kNoConnection) << (*result)->message;
}

TEST_F(WebAssetsTest, TheSettingsReplyNamesTheServicesAssetLocation) {
  LobbySetupData data;
  std::string error;
  ASSERT_TRUE(LoadLobbySetupData(STAND_IN_DATA_DIR, &data, &error)) << error;
  // The location is set before `data` is moved into the setup; a later change to `data` would not
  // reach it.
  SetRemoteAssetLocation(&data, web_.AssetLocation());
  RealtimeServer server;
  LobbySetup setup(std::move(data));
  // The setup is installed before the server starts, so it is in place when the first client
  // connects.
  setup.Install(server);
  ASSERT_TRUE(server.Start({}, &error)) << error;
  RawClient master(server.MasterPort());
  master.Request(op::kAuthenticate, Map{{"game", "tessoria"}, {"uid", "ua"}, {"version", "1.0"}});
  ASSERT_TRUE(master.NextOf(op::kAuthenticate));
  // The settings are asked for right after the sign-in, without joining a lobby. The reply carries
  // the location under key 0.
  master.Request(145, Map{});
  const std::optional<Value> reply = master.NextOf(145);
  ASSERT_TRUE(reply);
  const Map params = ParamsOf(*reply);
  const Value* location = params.Find(0);
  ASSERT_TRUE(location != nullptr && location->IsString());
  EXPECT_EQ(*location->AsString(), web_.AssetLocation());
  // The location ends with "/", so the catalogue's file names join it directly.
  EXPECT_EQ(Fetch(engine::HttpRequest::Get(*location->AsString() + "catalogue.json")).error,
            HttpError::kNone);
}

}  // namespace
}  // namespace stand_in::testing
