#pragma once
// The cashback popup: a card over a dimmed screen with the title, a row of five sectors (an
// amount of coins each, the one under the pointer lit), the pointer sweeping above the row,
// and the claim (watch an advert) and cancel buttons. The sweep runs on the frame loop's
// tweens (views::PointerSweep), so tests drive it with the virtual clock. Main thread.

#include <QString>
#include <QWidget>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "results/views/cashback_view.h"

namespace kit::ui {
class Card;
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace results::ui {

inline constexpr const char* kClaimButtonName = "ClaimCashback";
inline constexpr const char* kCancelButtonName = "CancelCashback";

struct CashbackLook {
  QString title = "Cashback";
  QString hint = "Stop the pointer on a sector and watch an advert to get its coins back";
  QString claim_text = "Claim";
  QString cancel_text = "No, thanks";
  views::PointerSweepLook sweep;
};

class CashbackWidget final : public QWidget, public views::ICashbackView {
 public:
  explicit CashbackWidget(engine::TweenManager& tweens, CashbackLook look = {},
                          QWidget* parent = nullptr);

  void SetDelegate(views::ICashbackViewDelegate* delegate) override { delegate_ = delegate; }
  const engine::IReadOnlyReactiveProperty<float>& PointerState() const override {
    return sweep_.State();
  }
  std::vector<float> Setup(const std::vector<int>& amounts) override;
  void StartPointerAnimation() override { sweep_.StartAnimation(); }
  void StopPointerAnimation() override { sweep_.StopAnimation(); }
  void SetSectorSelected(int index) override;

  // Tests and screenshots: the pointer put at a place.
  void SetPointer(float x) { sweep_.SetState(x); }
  bool Sweeping() const { return sweep_.IsRunning(); }
  int Selected() const { return selected_; }
  kit::ui::GameButton& ClaimButton() const { return *claim_; }
  kit::ui::GameButton& CancelButton() const { return *cancel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class SectorRow;
  void Layout();

  CashbackLook look_;
  views::ICashbackViewDelegate* delegate_ = nullptr;
  views::PointerSweep sweep_;
  std::vector<int> amounts_;
  int selected_ = -1;
  float pointer_ = 0.0f;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* hint_;
  SectorRow* row_;
  kit::ui::GameButton* claim_;
  kit::ui::GameButton* cancel_;
};

}  // namespace results::ui
