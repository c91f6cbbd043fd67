#pragma once
// IconView: one of our SVG icons (coin, ticket, star...), kept square and centred. Main thread.

#include <QString>
#include <QWidget>

namespace kit::ui {

class IconView : public QWidget {
 public:
  // `svg`: a file or Qt resource (":/kit/icons/coin.svg"); `size_units`: the side in units.
  IconView(const QString& svg, double size_units, QWidget* parent = nullptr);
  void SetPath(const QString& svg);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString svg_;
  double size_units_;
};

}  // namespace kit::ui
