#pragma once
// AvatarView: a player's avatar, round or square. It shows the picture of its AvatarImage when
// one has come, else the player's initials on a colour picked from the name (the same name
// always gets the same colour). Main thread.

#include <QImage>
#include <QString>
#include <QWidget>

#include "kit/web_images/avatar_loader.h"

namespace kit::ui {

// Up to two initials: the first letters of the first two words, upper case; "?" for none.
QString AvatarInitials(const QString& name);
// The colour of a name's avatar; dark enough for white initials.
QColor AvatarColour(const QString& name);

class AvatarView : public QWidget {
 public:
  explicit AvatarView(QWidget* parent = nullptr, BuiltInAvatar shape = BuiltInAvatar::kRound);

  void SetName(const QString& name);
  // What loaders write into; the view repaints when it changes.
  AvatarImage& Image() { return image_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BuiltInAvatar shape_;
  QString name_;
  QImage picture_;
  AvatarImage image_;
};

}  // namespace kit::ui
