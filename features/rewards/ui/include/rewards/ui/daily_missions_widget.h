#pragma once
// The missions screen: the back button and the title with the reset timer above a scrolling
// column of mission rows, drawn over the lobby's background (the widget paints none of its own,
// so the lobby's top bar shows through beside the back button). A row shows the mission's icon
// (grey when locked), its text, its progress bar or the VIP ribbon, its reward, and the change,
// collect or more-info button of its look. Rows taken away are kept for the next insertion. Main
// thread.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "rewards/views/missions/daily_missions_view.h"

class QScrollArea;

namespace kit::ui {
class GameButton;
class RequestButton;
class TextLabel;
class IconView;
}  // namespace kit::ui

namespace rewards::ui {

inline constexpr const char* kMissionsBackName = "MissionsBack";
inline constexpr const char* kCollectName = "MissionCollect";
inline constexpr const char* kChangeName = "MissionChange";
inline constexpr const char* kMoreInfoName = "MissionMoreInfo";

class MissionRowWidget final : public QWidget, public views::IMissionRowView {
 public:
  MissionRowWidget(engine::TweenManager& tweens, QWidget* parent);

  void SetTexts(const views::DailyMissionsTexts& texts);

  void SetDelegate(views::IMissionRowDelegate* delegate) override { delegate_ = delegate; }
  void SetDescription(const std::string& text) override;
  void SetPreviewImage(const std::string& address) override;
  void SetStatus(views::MissionRowStatus status) override;
  void SetProgress(const std::string& text, float fraction) override;
  void SetRewardValue(const std::string& text) override;
  void SetRewardIcon(views::MissionRewardIcon icon) override;
  void SetChangeButtonShown(bool shown) override;
  void SetCollecting(bool waiting) override;
  void SetChanging(bool waiting) override;
  engine::Vec3 CollectIconPosition() const override;

  // Tests and screenshots.
  views::MissionRowStatus Status() const { return status_; }
  float Fraction() const { return fraction_; }
  const QString& IconPath() const { return icon_path_; }
  kit::ui::RequestButton& CollectButton() const { return *collect_; }
  kit::ui::RequestButton& ChangeButton() const { return *change_; }
  kit::ui::GameButton& MoreInfoButton() const { return *more_info_; }
  kit::ui::TextLabel& Description() const { return *description_; }
  kit::ui::TextLabel& ProgressText() const { return *progress_; }
  bool RewardShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void ApplyStatus();

  views::IMissionRowDelegate* delegate_ = nullptr;
  views::MissionRowStatus status_ = views::MissionRowStatus::Active;
  bool change_shown_ = true;
  float fraction_ = 0.0f;
  QString icon_path_;
  QString reward_icon_path_;
  QString vip_only_;
  kit::ui::TextLabel* description_;
  kit::ui::TextLabel* progress_;
  kit::ui::TextLabel* reward_value_;
  kit::ui::IconView* reward_icon_;
  kit::ui::RequestButton* change_;
  kit::ui::RequestButton* collect_;
  kit::ui::GameButton* more_info_;
};

class DailyMissionsWidget final : public QWidget, public views::IDailyMissionsView {
 public:
  explicit DailyMissionsWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~DailyMissionsWidget() override;

  void SetDelegate(views::IDailyMissionsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::DailyMissionsTexts& texts) override;
  void SetTimerText(const std::string& text) override;
  views::IMissionRowView& InsertRow(int index) override;
  void RemoveRow(int index) override;
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  views::IMissionRowView& Row(int index) override { return *rows_.at(index); }

  // Tests and screenshots.
  MissionRowWidget& RowWidget(int index) const { return *rows_.at(index); }
  int SpareRows() const { return static_cast<int>(spare_.size()); }
  kit::ui::GameButton& BackButton() const { return *back_; }
  QString TimerText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  engine::TweenManager& tweens_;
  views::IDailyMissionsViewDelegate* delegate_ = nullptr;
  views::DailyMissionsTexts texts_;
  std::string timer_;
  kit::ui::GameButton* back_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* timer_label_;
  QScrollArea* scroll_;
  QWidget* column_;
  std::vector<MissionRowWidget*> rows_;   // shown, in list order
  std::vector<MissionRowWidget*> spare_;  // hidden, for reuse
};

}  // namespace rewards::ui
