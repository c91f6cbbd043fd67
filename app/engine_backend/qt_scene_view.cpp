#include "engine_backend/qt_scene_view.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QRegion>
#include <algorithm>

namespace app {

// Keeps the root's mask equal to the union of its visible direct children, so the root's empty
// area takes no clicks (a mask also decides where Qt looks for the widget under the pointer).
class QtSceneView::ChildrenMask final : public QObject {
 public:
  explicit ChildrenMask(QWidget& root) : root_(&root) {
    root.installEventFilter(this);
    for (QObject* child : root.children()) Watch(child);
    Update();
  }

  void Update() {
    if (!root_) return;
    QRegion region;
    for (QObject* object : root_->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child != nullptr && !child->isHidden() && !child->isWindow()) region += child->geometry();
    }
    // An empty mask would mean "no mask": keep one pixel outside the widget instead.
    if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
    root_->setMask(region);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (watched == root_) Watch(static_cast<QChildEvent*>(event)->child());
        Update();
        break;
      case QEvent::ChildRemoved:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        if (watched != root_ || event->type() == QEvent::ChildRemoved) Update();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Watch(QObject* child) {
    if (child != nullptr && child->isWidgetType()) child->installEventFilter(this);
  }
  QPointer<QWidget> root_;
};

QtSceneView::QtSceneView(std::unique_ptr<QWidget> root, LayerInput input)
    : root_(root.release()), input_(input) {
  if (!root_) root_ = new QWidget();
  root_->hide();
  if (input_ == LayerInput::kChildrenOnly) mask_ = std::make_unique<ChildrenMask>(*root_);
}

QtSceneView::~QtSceneView() {
  mask_.reset();
  if (root_) {
    root_->hide();
    delete root_.data();
  }
}

void QtSceneView::Show() {
  visible_ = true;
  Apply();
}

void QtSceneView::Hide() {
  visible_ = false;
  Apply();
}

void QtSceneView::SetInteractive(bool interactive) {
  interactive_ = interactive;
  Apply();
}

void QtSceneView::SetOpacity(double opacity) {
  opacity_ = std::clamp(opacity, 0.0, 1.0);
  Apply();
}

void QtSceneView::Raise() {
  if (root_ && attached_) root_->raise();
}

void QtSceneView::AttachTo(QWidget& host) {
  if (!root_) return;
  root_->setParent(&host);
  root_->setGeometry(host.rect());
  root_->raise();
  attached_ = true;
  Apply();
}

void QtSceneView::Detach() {
  attached_ = false;
  if (root_) root_->hide();
}

void QtSceneView::Apply() {
  if (!root_) return;
  root_->setAttribute(Qt::WA_TransparentForMouseEvents, !interactive_);
  if (!interactive_ || !visible_) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == root_ || root_->isAncestorOf(focus))) focus->clearFocus();
  }
  if (opacity_ < 1.0) {
    if (!opacity_effect_) {
      opacity_effect_ = new QGraphicsOpacityEffect(root_);
      root_->setGraphicsEffect(opacity_effect_);  // the widget takes ownership
    }
    opacity_effect_->setOpacity(opacity_);
  } else if (opacity_effect_) {
    root_->setGraphicsEffect(nullptr);  // deletes the effect; full opacity draws faster
  }
  // A widget without a parent would open a window of its own: show only once attached.
  if (attached_) root_->setVisible(visible_);
}

}  // namespace app
