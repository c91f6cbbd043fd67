#pragma once
// The desktop stand-in for a social provider's sign-in screen: a small dialog that asks for a
// test account (id, name, picture address, e-mail) or lets the person make the sign-in fail.
// Main thread; the dialog is not modal, so frames go on while it is open.

#include <functional>
#include <optional>
#include <string>

namespace app::stand_ins {

struct TestAccount {
  std::string id;
  std::string name;
  std::string picture_url;
  std::string email;
};

// Asks through the dialog; `done` gets the account, or nothing when the person chose to fail
// or closed the dialog. Called once, on the main thread, after this returns.
using TestAccountPrompt = std::function<void(const std::string& provider,
                                             std::function<void(std::optional<TestAccount>)> done)>;

// The dialog as a prompt.
TestAccountPrompt DialogTestAccountPrompt();

}  // namespace app::stand_ins
