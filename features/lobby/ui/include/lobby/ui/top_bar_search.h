#pragma once
// TopBarSearch: the top strip shown over a search screen: only a back button at the left,
// clear of the phones' cut-outs. It carries no behaviour of its own: whoever shows it wires
// BackButton(). Main thread.

#include <QString>
#include <QWidget>

namespace kit::ui {
class GameButton;
}

namespace lobby::ui {

class TopBarSearch final : public QWidget {
 public:
  // `back`: the back button's text in the player's language.
  explicit TopBarSearch(const QString& back, QWidget* parent = nullptr);
  kit::ui::GameButton& BackButton() const { return *back_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  kit::ui::GameButton* back_;
};

}  // namespace lobby::ui
