#pragma once
// A daily chest's logo beside its bar: an optional title over a rounded bar with the caption
// in it; without the bar the caption stands alone (the cooldown's time). The lobby lays it
// over its chest button, the popup shows a large one. Drawn in code; passes clicks through.
// Main thread.

#include <QString>
#include <QWidget>
#include <string>

#include "rewards/views/daily_chest/chest_progress_panel.h"

namespace rewards::ui {

class ChestProgressWidget final : public QWidget, public views::IChestProgressPanel {
 public:
  explicit ChestProgressWidget(QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  // On a white button's face the texts take the button's colour, not the screen's.
  void SetOnButtonFace(bool on_face);

  void SetBar(double fraction) override;
  void SetCaption(const std::string& caption) override;
  void SetBarShown(bool shown) override;
  void SetLogo(int chest) override;
  void SetLogoShown(bool shown) override;
  void SetLogoDimmed(bool dimmed) override;
  void SetLogoScale(double scale) override;

  double Bar() const { return bar_; }
  const QString& Caption() const { return caption_; }
  bool BarShown() const { return bar_shown_; }
  int Logo() const { return logo_; }
  bool LogoShown() const { return logo_shown_; }
  bool LogoDimmed() const { return logo_dimmed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString caption_;
  bool on_button_face_ = false;
  double bar_ = 0.0;
  bool bar_shown_ = true;
  int logo_ = 0;
  bool logo_shown_ = true;
  bool logo_dimmed_ = false;
  double logo_scale_ = 1.0;
};

// The logo of chest 0, 1 or 2 (bronze, silver, gold) as a Qt resource.
QString ChestLogoPath(int chest);

}  // namespace rewards::ui
