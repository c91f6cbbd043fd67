#pragma once
// The card face in the kit's look: the rarity's background, the preview over it, and on top the
// ribbon with the amount, the "new" tag of a newly collected item and the duplicate badge (its
// picture by asset address, the kit's icon of that name until one loads). The face keeps the
// 200 x 272 design proportions inside its rectangle, with room for its shadow. Main thread.

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "kit/assets/remote_asset_loader.h"

namespace kit::ui {

class UnifiedCardWidget final : public QWidget {
 public:
  // `duplicate_loader`: the loader of the duplicate badge's picture.
  UnifiedCardWidget(std::unique_ptr<kit::RemoteSpriteProvider> duplicate_loader,
                    QWidget* parent = nullptr);
  ~UnifiedCardWidget() override;

  void SetBackground(const std::string& address);
  const std::string& Background() const { return background_; }
  void SetNewCollectedShown(bool shown);
  bool NewCollectedShown() const { return new_collected_; }
  void SetCounterText(const QString& text);
  const QString& CounterText() const { return counter_; }
  void HideDuplicateReward();
  void ShowDuplicateReward(const QString& text, const std::string& address);
  bool DuplicateShown() const { return duplicate_shown_; }
  const QString& DuplicateText() const { return duplicate_text_; }

  // Where previews are made: a layer over the background, under the ribbon and badges.
  QWidget& PreviewParent() const { return *preview_layer_; }
  // The card itself inside the widget (its shadow outside it), and one design unit's scale.
  QRectF Face() const { return FaceIn(QSizeF(size())); }
  double DesignScale() const { return DesignScaleIn(QSizeF(size())); }
  // The same for a face widget of that size (before it is resized to it).
  static QRectF FaceIn(QSizeF size);
  static double DesignScaleIn(QSizeF size);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Overlay;
  friend class Overlay;

  std::unique_ptr<kit::RemoteSpriteProvider> duplicate_loader_;
  std::string background_;
  QString counter_;
  QString duplicate_text_;
  std::string duplicate_address_;
  QImage duplicate_picture_;
  bool new_collected_ = false;
  bool duplicate_shown_ = false;
  QWidget* preview_layer_;
  Overlay* overlay_;
};

}  // namespace kit::ui
