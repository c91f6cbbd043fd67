/*
 * Connects Qt widgets to the theming core. LabelElement and PanelElement translate theme colours,
 * font materials and sprites into palettes, effects and pixmaps. Each Attach function creates a
 * target, hands it to a holder object owned by the widget, and returns a reference to it; the
 * holder enables the target whenever the widget is shown. The widget therefore sets the lifetime
 * of the whole chain, and a returned reference is good only as long as the widget lives.
 */
#include "kit/ui/theme/theme_elements.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPalette>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

namespace kit::ui {

namespace th = core::theming;

// Channels are limited to 0 to 1 first, so 1.3 becomes 1 and -0.2 becomes 0. QColor gives an
// invalid colour for an alpha out of range.
QColor ToQColor(engine::Color color) {
  return QColor::fromRgbF(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                          std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f));
}

engine::Color ToColor(const QColor& color) {
  return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
          static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
}

// Changes the WindowText role, the one a QLabel draws plain text with, on a copy of the palette so
// the other roles stay as they are. GetColor reads the same role back.
void LabelElement::SetColor(engine::Color color) {
  if (!label_) return;
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  label_->setPalette(palette);
}

engine::Color LabelElement::GetColor() const {
  return label_ ? ToColor(label_->palette().color(QPalette::WindowText)) : engine::Color{};
}

// Reads a material of two words, the effect and a colour, such as "shadow #202020" or "glow red".
// Any other text, including an empty one, an unknown effect or a bad colour name, removes the
// current effect.
void LabelElement::SetFontMaterial(const th::FontMaterial& material) {
  if (!label_) return;
  const QStringList parts = QString::fromStdString(material).split(' ', Qt::SkipEmptyParts);
  if (parts.size() != 2 || !QColor::isValidColorName(parts[1]) ||
      (parts[0] != "shadow" && parts[0] != "glow")) {
    label_->setGraphicsEffect(nullptr);
    return;
  }
  auto* effect = new QGraphicsDropShadowEffect;  // the label takes it over
  effect->setColor(QColor::fromString(parts[1]));
  const bool glow = parts[0] == "glow";
  effect->setBlurRadius(glow ? 14.0 : 6.0);
  // A glow is a wide blur with no offset, a shadow a tight one moved 2 pixels down. The offset is
  // set in both cases because the effect's default is 8 by 8.
  effect->setOffset(glow ? QPointF() : QPointF(0.0, 2.0));
  // Qt deletes the effect installed before, so repeated theme changes don't pile up effects.
  label_->setGraphicsEffect(effect);
}

void PanelElement::SetColor(engine::Color color) {
  if (!widget_) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  widget_->setPalette(palette);
  // A plain widget doesn't paint its Window colour unless this is on, so the palette change alone
  // would stay unseen.
  widget_->setAutoFillBackground(true);
}

// Works for labels only: for another kind of widget, or none, the cast gives null and the sprite
// is ignored.
void PanelElement::SetSprite(const th::Sprite& sprite) {
  if (auto* label = qobject_cast<QLabel*>(widget_.data())) {
    label->setPixmap(QPixmap(QString::fromStdString(sprite)));
  }
}

namespace {

// Keeps an element and its target with a widget, and enables the target on every show.
class ThemeTargetHolder final : public QObject {
 public:
  // The widget becomes the QObject parent and deletes the holder with itself, so nobody else may
  // own it. The element is kept as a shared_ptr<void>, which still runs the right destructor and
  // lets one holder class serve all element types.
  ThemeTargetHolder(QWidget& widget, std::shared_ptr<void> element,
                    std::unique_ptr<th::IThemeTarget> target, std::function<void()> on_enable)
      : QObject(&widget),
        element_(std::move(element)),
        target_(std::move(target)),
        on_enable_(std::move(on_enable)) {
    widget.installEventFilter(this);
  }
  ~ThemeTargetHolder() override {
    target_.reset();  // the target first: it holds the element
    element_.reset();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is only observed: the base class's answer lets it travel on to the widget.
    if (watched == parent() && event->type() == QEvent::Show && on_enable_) on_enable_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::shared_ptr<void> element_;
  std::unique_ptr<th::IThemeTarget> target_;
  std::function<void()> on_enable_;
};

// Builds the target from the given arguments and leaves it with a new holder. Each call adds
// another holder and doesn't replace an earlier one, so attaching twice to a widget leaves both
// targets active.
template <class Target, class Element, class... Args>
Target& Attach(QWidget& widget, std::shared_ptr<Element> element, Args&&... args) {
  auto target = std::make_unique<Target>(std::forward<Args>(args)...);
  // Taken before the move: the target stays at the same heap address when its unique_ptr changes
  // hands, so the reference remains good for the lambda and the caller.
  Target& raw = *target;
  new ThemeTargetHolder(widget, std::move(element), std::move(target), [&raw] { raw.OnEnable(); });
  // A widget already on screen gets no Show event now, so its target is enabled here; a hidden one
  // waits for its first show.
  if (widget.isVisible()) raw.OnEnable();
  return raw;
}

}  // namespace

th::ThemeTextTarget& AttachTextTheme(QLabel& label, th::ThemeController& controller,
                                     std::vector<th::ThemeTextTarget::Reference> references) {
  auto element = std::make_shared<LabelElement>(label);
  // The target receives the element by reference while the holder shares its ownership, which
  // keeps the element alive for as long as the target uses it.
  auto& ref = *element;
  return Attach<th::ThemeTextTarget>(label, element, controller, ref, std::move(references));
}

th::ThemeRichTextTarget& AttachRichTextTheme(
    QLabel& label, th::ThemeController& controller,
    std::vector<th::ThemeRichTextTarget::Reference> references) {
  auto element = std::make_shared<LabelElement>(label);
  auto& ref = *element;
  return Attach<th::ThemeRichTextTarget>(label, element, controller, ref, std::move(references));
}

th::ThemeImageColorTarget& AttachImageColorTheme(
    QWidget& widget, th::ThemeController& controller,
    std::vector<th::ThemeImageColorTarget::Reference> references) {
  auto element = std::make_shared<PanelElement>(widget);
  auto& ref = *element;
  return Attach<th::ThemeImageColorTarget>(widget, element, controller, ref, std::move(references));
}

th::ThemeImageTarget& AttachImageTheme(QLabel& image, th::ThemeController& controller,
                                       std::vector<th::ThemeImageTarget::Reference> references) {
  auto element = std::make_shared<PanelElement>(image);
  auto& ref = *element;
  return Attach<th::ThemeImageTarget>(image, element, controller, ref, std::move(references));
}

th::ThemeColorTarget& AttachColorTheme(QWidget& owner, th::ThemeController& controller,
                                       engine::Color initial,
                                       std::vector<th::ThemeColorTarget::Reference> references) {
  // There is no element to keep, hence the empty pointer. The owner provides just the lifetime and
  // the show events; the same holds for AttachSpriteTheme.
  return Attach<th::ThemeColorTarget>(owner, std::shared_ptr<void>(), controller, initial,
                                      std::move(references));
}

th::ThemeSpriteTarget& AttachSpriteTheme(QWidget& owner, th::ThemeController& controller,
                                         th::Sprite initial,
                                         std::vector<th::ThemeSpriteTarget::Reference> references) {
  return Attach<th::ThemeSpriteTarget>(owner, std::shared_ptr<void>(), controller,
                                       std::move(initial), std::move(references));
}

}  // namespace kit::ui
