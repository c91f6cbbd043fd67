#pragma once
// A rank, a score and reward icons on one rounded strip: a row of the prize table (its colour
// by place: gold, silver, bronze or plain), the player's standing on the details screen and on
// the end popup. Without rewards it shows its no-reward text. Main thread.

#include <QString>
#include <QWidget>

#include "tournaments/views/reward_views.h"

namespace tournaments::ui {

// The kit icon of a reward type.
QString RewardIconPath(int type);

class RewardsBlockWidget final : public QWidget {
 public:
  explicit RewardsBlockWidget(QWidget* parent = nullptr);

  void SetData(const views::RankRewards& data);
  const views::RankRewards& Data() const { return data_; }
  void SetNoRewardText(const QString& text);
  // The player's own strip: a sunken panel instead of a rank colour.
  void SetOwn(bool own);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  views::RankRewards data_;
  QString no_reward_;
  bool own_ = false;
};

}  // namespace tournaments::ui
