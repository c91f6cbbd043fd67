/*
 * Shows a debug overlay with frame rate, frame times and buttons that run the caller's actions.
 * The frame tick feeds the counter and refreshes the labels. An application-wide event filter
 * passes left presses and releases in the panel's own window to the gesture mechanism, which is
 * given this panel as its target. SetContentEnabled shows or hides the content, while the ticking
 * and the gesture watching go on either way.
 */
#include "kit/ui/debug_tools/debug_panel_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace kit::ui {

namespace dt = core::debug_tools;

DebugPanelWidget::DebugPanelWidget(engine::FrameLoop& loop, Actions actions, Texts texts,
                                   dt::DebugGestureSettings settings, QWidget* parent)
    : QWidget(parent),
      actions_(std::move(actions)),
      texts_(std::move(texts)),
      mechanism_(*this, settings) {
  setAttribute(Qt::WA_NoSystemBackground);
  content_ = new QWidget(this);
  content_->setObjectName("DebugContent");
  content_->setStyleSheet(
      "#DebugContent { background: rgba(16, 16, 24, 210); border-radius: 10px; }"
      "QLabel { color: #9cf29c; font-family: monospace; }"
      "QPushButton { padding: 4px 10px; }");
  auto* layout = new QVBoxLayout(content_);
  auto* title = new QLabel(texts_.title, content_);
  fps_ = new QLabel(QString(texts_.fps).replace("{0}", "--"), content_);
  fps_->setObjectName("DebugFps");
  frame_times_label_ = new QLabel(content_);
  frame_times_label_->setObjectName("DebugFrameTimes");
  frame_times_label_->hide();
  dump_ = new QPushButton(texts_.dump_models, content_);
  dump_->setObjectName("DebugDumpModels");
  theme_ = new QPushButton(texts_.switch_theme, content_);
  theme_->setObjectName("DebugSwitchTheme");
  layout->addWidget(title);
  layout->addWidget(fps_);
  layout->addWidget(frame_times_label_);
  layout->addWidget(dump_);
  layout->addWidget(theme_);
  if (!actions_.scenes.empty()) {
    layout->addWidget(new QLabel(texts_.scenes, content_));
    for (const auto& [scene, label] : actions_.scenes) {
      auto* open = new QPushButton(label, content_);
      open->setObjectName(QStringLiteral("DebugScene ") + QString::fromStdString(scene));
      layout->addWidget(open);
      // The scene's name is copied into the handler, so the click doesn't depend on the loop's
      // binding.
      QObject::connect(open, &QPushButton::clicked, this, [this, name = scene] {
        if (actions_.open_scene) actions_.open_scene(name);
      });
    }
  }
  content_->move(12, 12);
  content_->adjustSize();
  QObject::connect(dump_, &QPushButton::clicked, this, [this] {
    if (actions_.dump_models) actions_.dump_models();
  });
  QObject::connect(theme_, &QPushButton::clicked, this, [this] {
    if (actions_.switch_theme) actions_.switch_theme();
  });

  mechanism_.Start();
  ticking_ = loop.Add([this](const engine::FrameTime& time) {
    // The counter is updated while the content is hidden too, so its figure has no gap when the
    // panel opens.
    fps_->setText(
        QString(texts_.fps)
            .replace("{0}", QString::fromStdString(counter_.Update(time.unscaled_delta))));
    since_frame_times_shown_ += time.unscaled_delta;
    // Time keeps adding up while the content is hidden, and opening the panel refreshes the text
    // anyway and starts the count again.
    if (since_frame_times_shown_ >= kFrameTimesRefreshSeconds && IsContentEnabled()) {
      ShowFrameTimes();
    }
  });
  // Filtering on the application sees presses wherever they land in the window, even on widgets
  // that would consume them.
  if (qApp != nullptr) qApp->installEventFilter(this);
}

DebugPanelWidget::~DebugPanelWidget() {
  // Both the tick and the filter call back into this object, so they are removed before its
  // members go.
  ticking_.Dispose();
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void DebugPanelWidget::SetFrameTimes(std::shared_ptr<const engine::FrameTimeStats> frame_times) {
  frame_times_ = std::move(frame_times);
  // Passing null takes the frame times away: the label is hidden, ShowFrameTimes leaves its text
  // alone and the content shrinks to fit.
  frame_times_label_->setVisible(frame_times_ != nullptr);
  ShowFrameTimes();
  content_->adjustSize();
}

void DebugPanelWidget::ShowFrameTimes() {
  since_frame_times_shown_ = 0.0;
  if (!frame_times_) return;
  const engine::FrameTimeSummary summary = frame_times_->Summary();
  const auto ms = [](std::chrono::nanoseconds value) {
    // Nanoseconds become milliseconds with two decimals, so 16666667 is shown as 16.67.
    return QString::number(static_cast<double>(value.count()) / 1e6, 'f', 2);
  };
  // Median / p95 / worst work per frame over the statistic's window.
  frame_times_label_->setText(QString(texts_.frame_times)
                                  .replace("{0}", ms(summary.median))
                                  .replace("{1}", ms(summary.p95))
                                  .replace("{2}", ms(summary.worst)));
}

void DebugPanelWidget::SetContentEnabled(bool enabled) {
  content_->setVisible(enabled);  // drawn and taking input together
  if (enabled) {
    ShowFrameTimes();
    content_->raise();
  }
}

bool DebugPanelWidget::IsContentEnabled() const {
  // isHidden tells whether the content itself was hidden. isVisible would also be false while the
  // window around it isn't shown.
  return !content_->isHidden();
}

bool DebugPanelWidget::HandlePointer(dt::TouchPhase phase, QPointF position, double window_height) {
  const float height = static_cast<float>(window_height);
  // Widget y runs down from the top, while the touch has its y running up from the bottom. In a
  // window 600 high, a press at y = 10 is passed on as 590.
  const dt::Touch touch{
      0, phase, {static_cast<float>(position.x()), height - static_cast<float>(position.y())}};
  return mechanism_.Update({touch}, height);
}

bool DebugPanelWidget::eventFilter(QObject* watched, QEvent* event) {
  // Pointer events reach the window object first, once per press or release.
  const auto type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
      watched->isWindowType()) {
    auto* window = static_cast<QWindow*>(watched);
    const QWidget* own = this->window();
    // The filter sees all windows of the application, and a press in another one must not feed
    // this panel's gesture.
    if (own != nullptr && own->windowHandle() == window) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        HandlePointer(
            type == QEvent::MouseButtonPress ? dt::TouchPhase::Began : dt::TouchPhase::Ended,
            mouse->position(), window->height());
      }
    }
  }
  // The gesture's result is not used here, so the press still reaches whatever lies beneath.
  return QWidget::eventFilter(watched, event);
}

}  // namespace kit::ui
