#pragma once
// The wheel popup: a card over a dimmed screen with the title, the wheel (its sectors with
// their reward cells, the ring of lights, the pointer above it) and, beside it, either the spin
// group (the spin button and the countdown to the free spin) or the result group (collect and
// the respin for an advert). The advanced look paints the wheel in gold and purple and shows
// the advanced title. Spin, lights and the show animation run on the frame loop's tweens, so
// tests drive them with the virtual clock. Main thread.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/sound/sound_player.h"
#include "rewards/views/wheel/roulette_view.h"
#include "rewards/views/wheel/spin_maths.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class TextLabel;
}  // namespace kit::ui

namespace rewards::ui {

inline constexpr const char* kSpinButtonName = "SpinWheel";
inline constexpr const char* kCollectButtonName = "CollectWheel";
inline constexpr const char* kRespinButtonName = "RespinWheel";
inline constexpr const char* kCloseWheelButtonName = "CloseWheel";

// The picture of a reward by its name (the name is its picture's address on the server).
QString RouletteRewardIcon(const std::string& name);

class RouletteWidget final : public QWidget, public views::IRouletteView {
 public:
  // The tween manager outlives the widget; `sounds` may be null (silent).
  explicit RouletteWidget(engine::TweenManager& tweens,
                          std::shared_ptr<core::ISoundPlayer> sounds = nullptr,
                          QWidget* parent = nullptr);
  ~RouletteWidget() override;

  void SetDelegate(views::IRouletteViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::RouletteTexts& texts) override;
  void SetSpinState() override;
  void SetResultState() override;
  void DisableSpinState() override;
  void DisableResultState() override;
  void SetRespinForAdActive(bool active) override;
  void SetSpinButtonCaption(const std::string& caption) override;
  void SetSpinButtonActive(bool active) override;
  void SetNextSpinCounter(const std::string& text) override;
  void SetNextSpinCounterActive(bool active) override;
  void SetRewards(const std::vector<views::RouletteSectorCells>& sectors) override;
  void ResetWheel() override;
  void SpinToIndex(int index) override;
  void SetWinSector(int index) override;
  void StopWheel() override;
  void ResetAllButtonsStates() override;
  void SetPreset(views::RouletteLook look) override;
  void SetCloseButtonActive(bool active) override;

  // Tests and screenshots.
  double SpinnerAngle() const { return spinner_; }
  double PointerAngle() const { return pointer_; }
  bool Spinning() const;
  double ShowScale() const { return show_scale_; }
  double LightAlpha(int light) const;
  int SectorCount() const { return static_cast<int>(sectors_.size()); }
  views::RouletteLook Look() const { return look_; }
  kit::ui::GameButton& SpinButton() const { return *spin_; }
  kit::ui::GameButton& CollectButton() const { return *collect_; }
  kit::ui::GameButton& RespinButton() const { return *respin_; }
  kit::ui::CloseButton& CloseButton() const { return *close_; }
  bool SpinGroupShown() const;
  bool ResultGroupShown() const;
  bool CounterShown() const;

  static constexpr int kLightCount = 16;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Wheel;
  void Layout();
  void ApplyTitle();
  void StartChase();
  void StopLights();
  void OnSpinFrame(double t);
  void Play(core::Sounds sound);
  void Stop(core::Sounds sound);

  engine::TweenManager& tweens_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  views::IRouletteViewDelegate* delegate_ = nullptr;
  views::RouletteTexts texts_;
  views::RouletteLook look_ = views::RouletteLook::Basic;
  std::vector<views::RouletteSectorCells> sectors_;
  double spinner_ = 0;  // degrees, counterclockwise
  double pointer_ = 0;
  views::SpinPlan plan_;
  double spin_time_ = 0;
  engine::Tween spin_tween_;
  // Lights: the chase or the flash, on their own clock.
  enum class Lights { Off, Chase, Flash } lights_ = Lights::Off;
  double lights_time_ = 0;
  engine::Tween lights_tween_;
  double show_scale_ = 1;
  engine::Sequence show_;
  QPixmap show_picture_;
  kit::ui::Card* card_;
  kit::ui::TextLabel* title_;
  Wheel* wheel_;
  QWidget* spin_group_;
  kit::ui::GameButton* spin_;
  kit::ui::TextLabel* counter_caption_;
  kit::ui::TextLabel* counter_;
  QWidget* result_group_;
  kit::ui::GameButton* collect_;
  kit::ui::GameButton* respin_;
  kit::ui::TextLabel* respin_note_;
  kit::ui::CloseButton* close_;
};

}  // namespace rewards::ui
