#include "root/login_scene.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/fade_out_activity.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"

namespace app::root {
namespace {

int Pixels(const QWidget& widget, double share_of_height) {
  return std::max(10, static_cast<int>(widget.height() * share_of_height));
}

class LoginWidget final : public QWidget {
 public:
  LoginWidget() {
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel("Tessoria", this);
    title_->setObjectName(QString::fromUtf8(kLoginTitleName.data(), kLoginTitleName.size()));
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet(QString("color: %1;").arg(QColor::fromRgb(kLoginTitleRgb).name()));
    guest_ = new QPushButton("Play as a guest", this);
    guest_->setObjectName(QString::fromUtf8(kGuestButtonName.data(), kGuestButtonName.size()));
    guest_->setStyleSheet(
        "QPushButton { background: #eed28a; color: #17402c; border-radius: 12px; }"
        "QPushButton:pressed { background: #d9bb6c; }");
    layout->addStretch(3);
    layout->addWidget(title_);
    layout->addStretch(2);
    layout->addWidget(guest_, 0, Qt::AlignHCenter);
    layout->addStretch(3);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
    const QColor base = QColor::fromRgb(kLoginBackgroundRgb);
    shade.setColorAt(0.0, base.lighter(115));
    shade.setColorAt(0.5, base);
    shade.setColorAt(1.0, base.darker(130));
    painter.fillRect(rect(), shade);
  }
  void resizeEvent(QResizeEvent*) override {
    QFont title_font = title_->font();
    title_font.setPixelSize(Pixels(*this, 0.14));
    title_font.setBold(true);
    title_->setFont(title_font);
    QFont button_font = guest_->font();
    button_font.setPixelSize(Pixels(*this, 0.045));
    guest_->setFont(button_font);
    guest_->setMinimumSize(static_cast<int>(width() * 0.26), static_cast<int>(height() * 0.1));
  }

 private:
  QLabel* title_;
  QPushButton* guest_;
};

}  // namespace

void RegisterLoginScene(engine::SceneRegistry& registry) {
  engine::SceneDescription description;
  description.root_view = [](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<LoginWidget>());
  };
  description.installers.push_back([](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    engine::ISceneView& view = *scene.View();
    auto fade = scene.AddBehaviour<core::FadeOutActivity>(
        *container.Resolve<engine::TweenManager>(),
        std::vector<std::shared_ptr<core::ICanvas>>{std::make_shared<core::SceneViewCanvas>(view)},
        std::make_shared<core::SceneViewCanvasGroup>(view));
    // Loaded hidden: the activation fades it in.
    scene.AddBehaviour<core::DefaultSceneActiveState>(fade, false);
    core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view), fade, {}});
  });
  registry.Register(std::string(core::SceneNames::LoginScreen), std::move(description));
}

}  // namespace app::root
