#pragma once
// The desktop stand-in for a social provider's sign-in screen: a small dialog that asks for a
// test account (id, name, picture address, e-mail, the ids of its friends on the network) or
// lets the person make the sign-in fail.
// Main thread; the dialog is not modal, so frames go on while it is open.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app::stand_ins {

struct TestAccount {
  std::string id;
  std::string name;
  std::string picture_url;
  std::string email;
  // The account's friends on the social network, as the provider lists them.
  std::vector<std::string> friend_ids;
};

// "a, b,,c " -> {"a", "b", "c"}.
std::vector<std::string> SplitFriendIds(const std::string& text);

// Asks through the dialog; `done` gets the account, or nothing when the person chose to fail
// or closed the dialog. Called once, on the main thread, after this returns.
using TestAccountPrompt = std::function<void(const std::string& provider,
                                             std::function<void(std::optional<TestAccount>)> done)>;

// The dialog as a prompt.
TestAccountPrompt DialogTestAccountPrompt();

}  // namespace app::stand_ins
