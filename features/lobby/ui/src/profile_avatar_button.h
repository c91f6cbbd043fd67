#pragma once
// The profile card's avatar button. Main thread (the frame loop's).

#include <QAbstractButton>
#include <QString>

#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "lobby/views/main_view.h"

namespace lobby::ui {

// The profile button: the kit's round avatar (the initials on a colour picked from the name
// until a picture comes), filling the button; the button takes the presses.
class ProfileAvatarButton final : public QAbstractButton {
 public:
  explicit ProfileAvatarButton(QWidget* parent)
      : QAbstractButton(parent), avatar_(new kit::ui::AvatarView(this)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("profile"));
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The picture at the player's address through the kit's loader (a guest's empty address or
  // a failed load: the built-in avatar); a frame rings it gold, as on the results.
  void SetAvatar(const views::AvatarData& avatar) {
    avatar_->SetName(QString::fromStdString(avatar.name.empty() ? avatar.initials : avatar.name));
    avatar_->Load(avatar.url);
    avatar_->SetRingColour(avatar.frame_name.empty() ? kit::ui::PaletteOf(this).outline
                                                     : kit::ui::PaletteOf(this).accent);
  }
  const kit::ui::AvatarView& Avatar() const { return *avatar_; }

 protected:
  void resizeEvent(QResizeEvent*) override { avatar_->setGeometry(rect()); }
  void paintEvent(QPaintEvent*) override {}

 private:
  kit::ui::AvatarView* avatar_;
};

// The whole profile card as one press area over its texts, so a tap on the name or the level
// opens the profile as a tap on the avatar does. Paints nothing; the card shows through.
class ProfileCardPressArea final : public QAbstractButton {
 public:
  explicit ProfileCardPressArea(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("profile card"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace lobby::ui
