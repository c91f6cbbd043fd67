#pragma once
// TopBarSearch: the top strip shown over a search screen: only a back button at the left,
// clear of the phones' cut-outs. It carries no behaviour of its own: whoever shows it wires
// BackButton(). Main thread.

#include <QWidget>

namespace kit::ui {
class GameButton;
}

namespace lobby::ui {

class TopBarSearch final : public QWidget {
 public:
  explicit TopBarSearch(QWidget* parent = nullptr);
  kit::ui::GameButton& BackButton() const { return *back_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  kit::ui::GameButton* back_;
};

}  // namespace lobby::ui
