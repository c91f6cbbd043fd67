#include "root/system_message_scene.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/popup_activity.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_setup_installer.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine_backend/qt_scene_view.h"
#include "kit/ui/blur/blurred_background_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "root/raise_on_show_activity.h"
#include "root/widget_stage.h"

namespace app::root {
namespace {

QString Text(std::string_view term) {
  return QString::fromStdString(core::LocalizationManager::GetTranslation(term));
}

// The dimmed plain background, used instead of the blur when the blur is off.
class DimWidget final : public QWidget {
 public:
  explicit DimWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150)); }
};

class MessageWidget final : public QWidget {
 public:
  explicit MessageWidget(double reference_height) {
    dim_ = new DimWidget(this);
    dim_->hide();
    card_ = new kit::ui::Card(this);
    card_->setObjectName(QString::fromUtf8(kMessageCardName.data(), kMessageCardName.size()));
    layout_ = new QVBoxLayout(card_);
    title_ = new kit::ui::TextLabel(Text("system/error_title"), kit::ui::TextStyle::Title, card_);
    title_->SetAlignment(Qt::AlignCenter);
    message_ = new kit::ui::TextLabel(Text("system/error_msg"), kit::ui::TextStyle::Body, card_);
    message_->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    message_->SetWordWrap(true);
    message_->SetRole(kit::ui::TextRole::Muted);
    button_ =
        new kit::ui::GameButton(kit::ui::ButtonKind::Green, Text("system/error_button_w"), card_);
    button_->setObjectName(QString::fromUtf8(kMessageButtonName.data(), kMessageButtonName.size()));
    layout_->addWidget(title_);
    layout_->addWidget(message_, 1);
    layout_->addWidget(button_, 0, Qt::AlignHCenter);
    card_transform_ = std::make_shared<WidgetTransform>(*card_, reference_height);
  }

  QWidget& Dim() const { return *dim_; }
  QPushButton& Button() const { return *button_; }
  const std::shared_ptr<WidgetTransform>& CardTransform() const { return card_transform_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    dim_->setGeometry(rect());
    const QSize card(static_cast<int>(width() * 0.46), static_cast<int>(height() * 0.5));
    card_transform_->SetHome(
        QRect(QPoint((width() - card.width()) / 2, (height() - card.height()) / 2), card));
    layout_->setContentsMargins(card_->ContentMargins());
    layout_->setSpacing(static_cast<int>(kit::ui::kSpaceL * kit::ui::UnitOf(this)));
    button_->setMinimumWidth(static_cast<int>(width() * 0.16));
  }

 private:
  DimWidget* dim_;
  kit::ui::Card* card_;
  QVBoxLayout* layout_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* message_;
  kit::ui::GameButton* button_;
  std::shared_ptr<WidgetTransform> card_transform_;
};

}  // namespace

void RegisterSystemMessageScene(engine::SceneRegistry& registry, double reference_height) {
  engine::SceneDescription description;
  description.root_view =
      [reference_height](engine::Scene&) -> std::unique_ptr<engine::ISceneView> {
    return std::make_unique<QtSceneView>(std::make_unique<MessageWidget>(reference_height));
  };
  description.installers.push_back([](engine::Container& container) {
    auto& scene = *container.Resolve<engine::Scene>();
    auto& view = static_cast<QtSceneView&>(*scene.View());
    auto& widget = static_cast<MessageWidget&>(*view.Widget());
    auto& tweens = *container.Resolve<engine::TweenManager>();

    // The blur widget belongs to the popup's root and lives as long as the view.
    auto* blur = new kit::ui::BlurredBackgroundWidget(tweens, &widget, &widget);
    blur->hide();
    blur->lower();
    widget.Dim().lower();

    core::PopupActivity::Parts parts;
    parts.scale_target = widget.CardTransform();
    parts.canvas_group = std::make_shared<core::SceneViewCanvasGroup>(view);
    parts.blur_back = engine::NonOwning<core::IBlurredBackground>(blur->Background());
    auto popup = scene.AddBehaviour<core::ToggleableBlurActivity>(
        tweens, parts, std::make_shared<WidgetObject>(widget.Dim()), container.Signals(),
        scene.Name());
    scene.AddBehaviour<core::DefaultSceneActiveState>(popup, false);
    core::InstallSceneSetup(container, {std::make_shared<core::SceneViewCanvas>(view),
                                        std::make_shared<RaiseOnShowActivity>(view, popup),
                                        {}});

    // Until the popup's own flow exists, its one button just closes it.
    auto controller = container.TryResolve<core::SceneTransitionController>();
    QObject::connect(&widget.Button(), &QPushButton::clicked, [controller] {
      if (controller) controller->Deactivate(core::SceneNames::SystemMessage, false);
    });
  });
  registry.Register(std::string(core::SceneNames::SystemMessage), std::move(description));
}

}  // namespace app::root
