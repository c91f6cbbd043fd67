#pragma once
// DebugPanelWidget: the debug overlay of debug builds. Main thread (the frame loop's).
//
// The widget covers the window and draws nothing itself; its content is a small panel with the
// frame rate, the frame work times (median, p95 and worst, when the driver's statistic is given),
// a few developer actions and the list of scenes that can be opened from here. The content starts
// hidden; a single-finger (mouse) swipe that starts in the top band of the window and is long
// enough shows or hides it (the rule of core::debug_tools). While hidden, the overlay takes no
// input at all.

#include <QLabel>
#include <QPointF>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/host/frame_time_stats.h"
#include "kit/debug_tools/debug_gesture.h"
#include "kit/debug_tools/fps_counter.h"

namespace kit::ui {

class DebugPanelWidget final : public QWidget, public core::debug_tools::IDebugOverlay {
 public:
  struct Actions {
    std::function<void()> dump_models;   // fires DumpModelsSignal
    std::function<void()> switch_theme;  // flips between the white and black themes
    // Scenes nothing else opens, each a button ("DebugScene " + its name) with its label that
    // opens it.
    struct Scene {
      std::string name;
      QString label;
    };
    std::vector<Scene> scenes;
    std::function<void(const std::string&)> open_scene;
  };
  // The panel's texts in the developer's language; {0} to {2} are filled with numbers.
  struct Texts {
    QString title;
    QString fps;          // {0}: frames per second
    QString frame_times;  // {0} median, {1} p95, {2} worst work per frame, in ms
    QString dump_models;
    QString switch_theme;
    QString scenes;  // the caption over the scene list
  };

  // The frame loop outlives the widget. The gesture is watched on every window of the
  // application; only the window this widget is in counts.
  DebugPanelWidget(engine::FrameLoop& loop, Actions actions, Texts texts,
                   core::debug_tools::DebugGestureSettings settings = {},
                   QWidget* parent = nullptr);
  ~DebugPanelWidget() override;

  static constexpr double kFrameTimesRefreshSeconds = 0.5;

  // The frame driver's statistic, shown twice a second while the content is visible; null hides
  // the line.
  void SetFrameTimes(std::shared_ptr<const engine::FrameTimeStats> frame_times);

  void SetContentEnabled(bool enabled) override;
  bool IsContentEnabled() const override;

  // One pointer event of the gesture, at `position` in window coordinates (y downwards) of a
  // window `window_height` pixels tall. True when it toggled the content.
  bool HandlePointer(core::debug_tools::TouchPhase phase, QPointF position, double window_height);

  core::debug_tools::DebugToolsShowHideMechanism& Mechanism() { return mechanism_; }
  QWidget& Content() const { return *content_; }
  QLabel& FpsLabel() const { return *fps_; }
  QLabel& FrameTimesLabel() const { return *frame_times_label_; }
  QPushButton& DumpButton() const { return *dump_; }
  QPushButton& ThemeButton() const { return *theme_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFrameTimes();

  Actions actions_;
  Texts texts_;
  QWidget* content_;
  QLabel* fps_;
  QLabel* frame_times_label_;
  QPushButton* dump_;
  QPushButton* theme_;
  core::debug_tools::FpsCounter counter_;
  std::shared_ptr<const engine::FrameTimeStats> frame_times_;
  double since_frame_times_shown_ = 0.0;
  core::debug_tools::DebugToolsShowHideMechanism mechanism_;
  engine::Disposable ticking_;
};

}  // namespace kit::ui
