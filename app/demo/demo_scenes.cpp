/*
 * Builds two widget-backed scenes and registers them by name, each with a factory that makes the
 * widget, wires its button and hands the widget over to a QtSceneView. The table's button looks
 * the popup up through the SceneEngine at click time, while the popup's installer hides its view
 * and adds the behaviour that watches the back key. Showing and hiding go through the scene views
 * and not the widgets, so the view's visible flag is the one state that the buttons and the back
 * key share.
 */
#include "demo/demo_scenes.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <memory>

#include "engine/container.h"
#include "engine/host/frame_input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "engine_backend/qt_scene_view.h"

namespace app::demo {

namespace {

// The colour comes out opaque whatever the top byte holds: 0x1f6b45 gives red 31, green 107, blue
// 69.
QColor Rgb(unsigned rgb) {
  return QColor::fromRgb(rgb);
}

// Text sizes follow the layer's height, so every window size keeps the same proportions.
int TextPixels(const QWidget& widget, double share) {
  // A font's pixel size must be above zero, hence the floor: a share of 0.04 gives 28 at a height
  // of 720, but 10 rather than 4 at a height of 100.
  return std::max(10, static_cast<int>(widget.height() * share));
}

class TableWidget final : public QWidget {
 public:
  TableWidget() {
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel("Tessoria", this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet("color: #f2c14e;");
    open_ = new QPushButton("Open the popup", this);
    open_->setObjectName("OpenPopup");
    layout->addStretch(2);
    layout->addWidget(title_);
    layout->addStretch(1);
    layout->addWidget(open_, 0, Qt::AlignHCenter);
    layout->addStretch(2);
  }
  QPushButton* OpenButton() const { return open_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // At 1280 x 720 the radius is 896 and a corner lies about 734 from the centre, so the edges
    // darken without reaching the last colour. The exact felt colour appears only at 0.6 of the
    // radius.
    QRadialGradient felt(rect().center(), std::max(width(), height()) * 0.7);
    felt.setColorAt(0.0, Rgb(kFeltRgb).lighter(125));
    felt.setColorAt(0.6, Rgb(kFeltRgb));
    felt.setColorAt(1.0, Rgb(kFeltRgb).darker(140));
    painter.fillRect(rect(), felt);
  }
  void resizeEvent(QResizeEvent*) override {
    // Starting from the label's current font keeps its family; only size and weight change.
    QFont title_font = title_->font();
    title_font.setPixelSize(TextPixels(*this, 0.12));
    title_font.setBold(true);
    title_->setFont(title_font);
    QFont button_font = open_->font();
    button_font.setPixelSize(TextPixels(*this, 0.04));
    open_->setFont(button_font);
    open_->setMinimumSize(static_cast<int>(width() * 0.22), static_cast<int>(height() * 0.09));
  }

 private:
  QLabel* title_;
  QPushButton* open_;
};

class PopupWidget final : public QWidget {
 public:
  PopupWidget() {
    auto* outer = new QVBoxLayout(this);
    card_ = new QWidget(this);
    card_->setObjectName("PopupCard");
    // The #PopupCard selector needs the object name set above. It keeps the background and the
    // rounding off the label and the button inside the card.
    card_->setStyleSheet(
        QString("#PopupCard { background: %1; border-radius: 18px; }").arg(Rgb(kCardRgb).name()));
    auto* inner = new QVBoxLayout(card_);
    text_ = new QLabel("A popup scene, loaded hidden", card_);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    close_ = new QPushButton("Close", card_);
    close_->setObjectName("ClosePopup");
    inner->addWidget(text_);
    inner->addWidget(close_, 0, Qt::AlignHCenter);
    outer->addWidget(card_, 0, Qt::AlignCenter);
  }
  QPushButton* CloseButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 140));  // dims the scenes below
  }
  void resizeEvent(QResizeEvent*) override {
    // The fixed size stops the layout from fitting the card to its text: a 1280 x 720 layer gets a
    // 576 x 324 card.
    card_->setFixedSize(static_cast<int>(width() * 0.45), static_cast<int>(height() * 0.45));
    QFont font = text_->font();
    font.setPixelSize(TextPixels(*this, 0.05));
    text_->setFont(font);
    close_->setFont(font);
    close_->setMinimumSize(static_cast<int>(width() * 0.14), static_cast<int>(height() * 0.08));
  }

 private:
  QWidget* card_;
  QLabel* text_;
  QPushButton* close_;
};

// Hides the popup when the back key goes down while it is shown.
class BackClosesPopup final : public engine::SceneBehaviour {
 public:
  BackClosesPopup(engine::ISceneView& view, std::shared_ptr<engine::FrameInput> input)
      : view_(view), input_(std::move(input)) {}

 protected:
  // The frame input is asked only while the popup is shown, and a null input_ ends the test at
  // once.
  void Update(const engine::FrameTime&) override {
    if (input_ && view_.IsVisible() && input_->BackPressedThisFrame()) view_.Hide();
  }

 private:
  // Held by reference, so the view must outlive this behaviour.
  engine::ISceneView& view_;
  std::shared_ptr<engine::FrameInput> input_;
};

}  // namespace

void RegisterDemoScenes(engine::SceneRegistry& registry) {
  registry.Register(std::string(kTableScene),
                    {.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
                      auto widget = std::make_unique<TableWidget>();
                      QPushButton* open = widget->OpenButton();
                      auto engine = scene.GetContainer().TryResolve<engine::SceneEngine>();
                      // The popup is looked up on each click instead of being captured here, so it
                      // need not exist when the table's view is built; a click does nothing if the
                      // lookup finds no popup or no view.
                      QObject::connect(open, &QPushButton::clicked, [engine] {
                        if (!engine) return;
                        if (engine::Scene* popup = engine->Find(kPopupScene);
                            popup && popup->View()) {
                          popup->View()->Show();
                          popup->View()->Raise();
                        }
                      });
                      return std::make_unique<QtSceneView>(std::move(widget));
                    }});
  registry.Register(std::string(kPopupScene),
                    {.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
                       auto widget = std::make_unique<PopupWidget>();
                       auto view = std::make_unique<QtSceneView>(std::move(widget));
                       QtSceneView* raw = view.get();
                       // The move above left widget null, so the button is reached through the
                       // view, and the cast holds because the view was given a PopupWidget. The
                       // lambda's bare pointer relies on ownership: the view deletes its widget,
                       // and the button and this connection go with it.
                       QObject::connect(static_cast<PopupWidget*>(raw->Widget())->CloseButton(),
                                        &QPushButton::clicked, [raw] { raw->Hide(); });
                       return view;
                     },
                     .installers = {[](engine::Container& c) {
                       auto scene = c.Resolve<engine::Scene>();
                       // A QtSceneView starts with its visible flag set, so without this call the
                       // popup would appear as soon as a host attached it. The root view must
                       // exist before this installer runs.
                       scene->View()->Hide();  // loaded hidden, ready for later
                       scene->AddBehaviour<BackClosesPopup>(*scene->View(),
                                                            c.TryResolve<engine::FrameInput>());
                     }}});
}

}  // namespace app::demo
