#pragma once
// AvatarView: a player's avatar, round or square. It shows the picture of its AvatarImage when
// one has come (a downloaded picture or a drawn built-in avatar), else the player's initials
// on a colour picked from the name (the same name always gets the same colour). Main thread.
//
// AvatarPicture is the same avatar without a widget, for views that paint their avatars
// themselves (a rolling strip, a scene item, a row that draws over the avatar's corner).

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "kit/web_images/avatar_loader.h"

class QPainter;

namespace kit::ui {

// Up to two initials: the first letters of the first two words, upper case; "?" for none.
QString AvatarInitials(const QString& name);
// The colour of a name's avatar; dark enough for white initials.
QColor AvatarColour(const QString& name);

class AvatarPicture {
 public:
  // `changed` runs when a new picture comes (the owner repaints).
  explicit AvatarPicture(std::function<void()> changed,
                         BuiltInAvatar shape = BuiltInAvatar::kRound);
  AvatarPicture(const AvatarPicture&) = delete;
  AvatarPicture& operator=(const AvatarPicture&) = delete;

  // The avatar loader of the process, set by the composition root once its container is up
  // (null: no URL shows the built-in avatar, a URL the initials).
  static void SetLoader(std::shared_ptr<IAvatarLoader> loader);

  void SetName(const QString& name) { name_ = name; }
  const QString& Name() const { return name_; }
  // The picture at `url`; an empty URL or a failed load shows the built-in avatar. Loading the
  // URL already shown does nothing. The initials show until the answer.
  void Load(const std::string& url, bool save_persistently = false);
  AvatarImage& Image() { return image_; }
  bool HasPicture() const { return !picture_.isNull(); }

  // Clipped to the shape inside `box`; a ring of `ring_width` on the outline, inside the box.
  void Paint(QPainter& p, const QRectF& box, const QColor& ring, double ring_width) const;

 private:
  BuiltInAvatar shape_;
  QString name_;
  std::string url_;
  bool loaded_once_ = false;
  QImage picture_;
  AvatarImage image_;
  std::function<void()> changed_;
};

class AvatarView : public QWidget {
 public:
  explicit AvatarView(QWidget* parent = nullptr, BuiltInAvatar shape = BuiltInAvatar::kRound);

  void SetName(const QString& name);
  void Load(const std::string& url, bool save_persistently = false) {
    picture_.Load(url, save_persistently);
  }
  // Whether a picture (downloaded or built in) shows instead of the initials.
  bool HasPicture() const { return picture_.HasPicture(); }
  // The ring's colour; the theme's accent until set.
  void SetRingColour(const QColor& colour);
  // What loaders write into; the view repaints when it changes.
  AvatarImage& Image() { return picture_.Image(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AvatarPicture picture_;
  QColor ring_;
};

}  // namespace kit::ui
