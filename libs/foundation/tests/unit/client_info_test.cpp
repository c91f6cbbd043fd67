/*
 * Checks how a client's identity, locale choices and stored email are derived from device facts,
 * an environment and a preferences file. The fixture feeds ClientInfo a fake environment whose
 * facts callback counts its calls, so the tests can tell a computed ID from a remembered one.
 * Preferences live in a scratch folder, and opening the same file again stands for a later run of
 * the program. The email is stored under a key built from the user ID, so that ID has to stay
 * stable for the email to be found again.
 */
#include "core/settings/client_info.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "core/records/user_info.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"
#include "engine/preferences.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// Each test gets a new fixture object, so the changed facts and the read counter don't carry over
// to the next test.
class ClientInfoTest : public ::testing::Test {
 protected:
  fs::path PreferencesFile() const { return folder_.Path() / "preferences.json"; }

  // The callback captures the fixture and reads facts_ when called, so a change made after this
  // returns is still seen. The environment must not be used after the fixture is gone.
  ClientEnvironment Environment(std::string language = "en_US.UTF-8") {
    ClientEnvironment environment;
    environment.system_language = std::move(language);
    environment.read_device_facts = [this] {
      ++facts_read_;
      return facts_;
    };
    return environment;
  }

  testing_support::ScratchFolder folder_{"client_info"};
  // The first three values joined without a separator give f00dThinkPadoffice-pc, the text whose
  // digest the tests expect. The empty last value is the secure ID.
  DeviceFacts facts_{"f00d", "ThinkPad", "office-pc", ""};
  int facts_read_ = 0;
};

// The ID is computed on first use, then taken from the preferences: the counter stays at 1 through
// a second call and a second ClientInfo. With an empty secure ID there is no colon suffix.
TEST_F(ClientInfoTest, UserIdIsTheDigestOfTheDeviceFactsMadeOnceAndKept) {
  engine::Preferences preferences(PreferencesFile());
  ClientInfo info(preferences, Environment());
  const std::string id = info.GetUserId();
  EXPECT_EQ(id, ClientInfo::GetMD5("f00dThinkPadoffice-pc"));
  EXPECT_EQ(id.find(':'), std::string::npos);
  EXPECT_EQ(info.GetUserId(), id);
  EXPECT_EQ(facts_read_, 1);

  // A later run, after the device was renamed, keeps the identity.
  facts_.name = "renamed";
  // The first Preferences object is still alive here, so the ID must already have reached the file
  // for this one to find it.
  engine::Preferences reopened(PreferencesFile());
  ClientInfo later(reopened, Environment());
  EXPECT_EQ(later.GetUserId(), id);
  EXPECT_EQ(facts_read_, 1);
}

// A secure ID follows the digest after a colon, here as :abc123. A stored value without the form
// of an ID is not returned but computed again and overwritten.
TEST_F(ClientInfoTest, SecureIdIsAppendedAndABrokenStoredIdIsReplaced) {
  facts_.secure_id = "abc123";
  EXPECT_EQ(ClientInfo::UserIdFrom(facts_),
            ClientInfo::GetMD5("f00dThinkPadoffice-pc") + ":abc123");

  engine::Preferences preferences(PreferencesFile());
  // Stored before the first GetUserId() call, so that call meets the malformed value.
  preferences.SetString(ClientInfo::kUserIdKey, "not an id");
  ClientInfo info(preferences, Environment());
  EXPECT_EQ(info.GetUserId(), ClientInfo::UserIdFrom(facts_));
  EXPECT_EQ(preferences.GetString(ClientInfo::kUserIdKey), ClientInfo::UserIdFrom(facts_));
}

// Equal arguments still give different identifiers, so the identifier can't be recomputed later;
// keeping an identity depends on storing it.
TEST_F(ClientInfoTest, DesktopFactsGiveDistinctIds) {
  const auto a = MakeDesktopDeviceFacts("m", "n");
  const auto b = MakeDesktopDeviceFacts("m", "n");
  EXPECT_EQ(a.unique_identifier.size(), 64u);
  EXPECT_NE(a.unique_identifier, b.unique_identifier);
  EXPECT_TRUE(a.secure_id.empty());
}

// The inputs include the empty string and non-ASCII UTF-8 bytes. The length is fixed at 32, so
// leading zeros of a byte must be kept.
TEST_F(ClientInfoTest, Md5IsThirtyTwoLowerCaseDigits) {
  for (const char* text : {"", "a", "Hello, World", "\xd0\xbf\xd1\x80\xd0\xb8"}) {
    const auto digest = ClientInfo::GetMD5(text);
    ASSERT_EQ(digest.size(), 32u) << text;
    // isxdigit also accepts A to F, so upper case has to be ruled out separately.
    for (char c : digest) EXPECT_TRUE(std::isxdigit(c) && !std::isupper(c)) << digest;
  }
}

// The language picks one of two sets: ru_RU.UTF-8, ru and Russian give roubles, and the other rows
// fall back to dollars and en-US. The row rus shows that merely starting with ru isn't enough.
TEST_F(ClientInfoTest, CurrencyCultureAndPlatformFollowTheEnvironment) {
  engine::Preferences preferences(PreferencesFile());
  const struct {
    const char* language;
    const char* currency;
    const char* format;
    const char* culture;
  } cases[] = {
      {"ru_RU.UTF-8", "rub", "{0}\u20BD", "ru-RU"},
      {"ru", "rub", "{0}\u20BD", "ru-RU"},
      {"Russian", "rub", "{0}\u20BD", "ru-RU"},
      {"en_GB.UTF-8", "usd", "${0}", "en-US"},
      {"de", "usd", "${0}", "en-US"},
      {"rus", "usd", "${0}", "en-US"},
  };
  for (const auto& c : cases) {
    ClientInfo info(preferences, Environment(c.language));
    EXPECT_EQ(info.GetCurrencyCode(), c.currency) << c.language;
    EXPECT_EQ(info.GetCurrencyFormat(), c.format) << c.language;
    EXPECT_EQ(info.GetCultureInfo(), c.culture) << c.language;
  }
  // A currency code outside the supported ones has no format, instead of falling back to the
  // dollar format.
  EXPECT_FALSE(ClientInfo::CurrencyFormat("eur"));

  // A new ClientInfo is built after each platform change, so the checks don't depend on whether an
  // existing object notices the change. The untouched default gives an empty string.
  ClientEnvironment environment = Environment();
  EXPECT_EQ(ClientInfo(preferences, environment).GetPlatformString(), "");
  environment.platform = ClientPlatform::Android;
  EXPECT_EQ(ClientInfo(preferences, environment).GetPlatformString(), "and");
  environment.platform = ClientPlatform::IPhone;
  EXPECT_EQ(ClientInfo(preferences, environment).GetPlatformString(), "ios");
}

// The last check reads the raw key, which pins the storage format: Email_ followed by the full
// user ID. Changing that prefix would lose emails already stored.
TEST_F(ClientInfoTest, EmailIsKeptPerUserId) {
  engine::Preferences preferences(PreferencesFile());
  ClientInfo info(preferences, Environment());
  EXPECT_EQ(info.GetUserEmail(), "");
  info.SetUserEmail("player@example.org");
  EXPECT_EQ(info.GetUserEmail(), "player@example.org");
  EXPECT_EQ(preferences.GetString("Email_" + info.GetUserId()), "player@example.org");
}

// Two key names hold the same string, so a value written through one is read through the other.
// The compile-time check makes separating them a deliberate step.
TEST_F(ClientInfoTest, PushUserIdSharesItsKeyWithTheTutorialFlag) {
  static_assert(PersistentStorageKeys::OneSignal_UserId ==
                PersistentStorageKeys::SendTutorialCompletion);
  engine::Preferences preferences(PreferencesFile());
  EXPECT_EQ(GetOneSignalId(preferences), "");
  preferences.SetString(PersistentStorageKeys::SendTutorialCompletion, "push-42");
  EXPECT_EQ(GetOneSignalId(preferences), "push-42");
  EXPECT_EQ(PersistentStorageKeys::QuickGameSettings(4), "QuickGame_4_Players");
}

}  // namespace
}  // namespace core
