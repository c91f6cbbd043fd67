/*
 * Turns a small form into one answer to a sign-in request. The prompt creates a dialog for each
 * request, gives it the caller's callback and opens it without waiting, so the answer comes later
 * from a button or from the dialog's end. Both buttons and the destructor go through Finish, which
 * empties the stored callback as it uses it, so the caller is answered at most once.
 */
#include "platform_stand_ins/test_account_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace app::stand_ins {
namespace {

class TestAccountDialog final : public QDialog {
 public:
  TestAccountDialog(const std::string& provider,
                    std::function<void(std::optional<TestAccount>)> done)
      : done_(std::move(done)) {
    setWindowTitle(QString::fromStdString(provider) + " sign-in (stand-in)");
    // The prompt keeps no pointer to the dialog and gives it no parent, so closing has to delete
    // it. Without this a closed dialog would leak and its destructor would never report the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel("A test account for " + QString::fromStdString(provider) +
                       ". Nothing leaves this computer: the answer is made up from these fields.",
                   this));
    auto* form = new QFormLayout();
    // A provider called "Demo" gets "test-demo-1": the name is lowered only for ids, and the title
    // keeps its case.
    id_ = new QLineEdit("test-" + QString::fromStdString(provider).toLower() + "-1", this);
    name_ = new QLineEdit("Test Player", this);
    picture_ = new QLineEdit(this);
    picture_->setPlaceholderText("https://...");
    email_ = new QLineEdit(this);
    email_->setPlaceholderText("player@example.org");
    form->addRow("Id", id_);
    form->addRow("Name", name_);
    form->addRow("Picture URL", picture_);
    // Canned friends: the provider's next two test accounts, so two clients signed in as
    // "-1" and "-2" find each other.
    const QString prefix = "test-" + QString::fromStdString(provider).toLower() + "-";
    friends_ = new QLineEdit(prefix + "2, " + prefix + "3", this);
    form->addRow("E-mail", email_);
    form->addRow("Friend ids", friends_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    auto* sign_in = buttons->addButton("Sign in", QDialogButtonBox::AcceptRole);
    auto* fail = buttons->addButton("Fail", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(sign_in, &QPushButton::clicked, this, [this] {
      // The fields are trimmed but not checked: an id of spaces arrives as an empty string, still
      // inside an account, and the receiver decides what that means.
      Finish(TestAccount{id_->text().trimmed().toStdString(), name_->text().trimmed().toStdString(),
                         picture_->text().trimmed().toStdString(),
                         email_->text().trimmed().toStdString(),
                         SplitFriendIds(friends_->text().toStdString())});
      accept();
    });
    connect(fail, &QPushButton::clicked, this, [this] {
      Finish(std::nullopt);
      reject();
    });
  }
  ~TestAccountDialog() override { Finish(std::nullopt); }  // closed by the window manager

 private:
  void Finish(std::optional<TestAccount> account) {
    // The callback is moved out before it runs, so the destructor's call after a button finds
    // done_ empty and does nothing.
    if (auto done = std::exchange(done_, {})) done(std::move(account));
  }

  std::function<void(std::optional<TestAccount>)> done_;
  QLineEdit* id_;
  QLineEdit* name_;
  QLineEdit* picture_;
  QLineEdit* email_;
  QLineEdit* friends_;
};

}  // namespace

// Order and duplicates are kept; text with only commas and spaces gives an empty list.
std::vector<std::string> SplitFriendIds(const std::string& text) {
  std::vector<std::string> ids;
  for (const QString& part : QString::fromStdString(text).split(',')) {
    const QString id = part.trimmed();
    if (!id.isEmpty()) ids.push_back(id.toStdString());
  }
  return ids;
}

TestAccountPrompt DialogTestAccountPrompt() {
  return [](const std::string& provider, std::function<void(std::optional<TestAccount>)> done) {
    auto* dialog = new TestAccountDialog(provider, std::move(done));
    dialog->open();
  };
}

}  // namespace app::stand_ins
