#pragma once
// Qt widgets as the elements the generic theme targets restyle, and the binding that keeps a
// target with its widget. Main thread (the frame loop's).
//
// A target attached to a widget is made with it, applies the current theme each time the
// widget is shown, is restyled by every change while the widget exists (shown or not), and is
// destroyed with it. Font materials are named styles: "shadow #rrggbb" (a soft drop shadow of
// that colour), "glow #rrggbb" (a halo), anything else no effect.

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "engine/tween/tween_values.h"
#include "kit/theme/theme_controller.h"
#include "kit/theme/theme_targets.h"

namespace kit::ui {

QColor ToQColor(engine::Color color);
engine::Color ToColor(const QColor& color);

// A label's text colour and font material.
class LabelElement final : public core::theming::IThemedText,
                           public core::theming::IThemedRichText {
 public:
  explicit LabelElement(QLabel& label) : label_(&label) {}
  void SetColor(engine::Color color) override;
  engine::Color GetColor() const override;
  void SetFontMaterial(const core::theming::FontMaterial& material) override;

 private:
  QPointer<QLabel> label_;
};

// A widget's background colour, and for a label its picture (a sprite is an image file path
// or a Qt resource).
class PanelElement final : public core::theming::IThemedImage {
 public:
  explicit PanelElement(QWidget& widget) : widget_(&widget) {}
  void SetColor(engine::Color color) override;
  void SetSprite(const core::theming::Sprite& sprite) override;

 private:
  QPointer<QWidget> widget_;
};

// Attach a generic target to a widget; the returned target lives as long as the widget.
core::theming::ThemeTextTarget& AttachTextTheme(
    QLabel& label, core::theming::ThemeController& controller,
    std::vector<core::theming::ThemeTextTarget::Reference> references);
core::theming::ThemeRichTextTarget& AttachRichTextTheme(
    QLabel& label, core::theming::ThemeController& controller,
    std::vector<core::theming::ThemeRichTextTarget::Reference> references);
core::theming::ThemeImageColorTarget& AttachImageColorTheme(
    QWidget& widget, core::theming::ThemeController& controller,
    std::vector<core::theming::ThemeImageColorTarget::Reference> references);
core::theming::ThemeImageTarget& AttachImageTheme(
    QLabel& image, core::theming::ThemeController& controller,
    std::vector<core::theming::ThemeImageTarget::Reference> references);
// A value holder (colour or sprite) kept with the widget that reads it.
core::theming::ThemeColorTarget& AttachColorTheme(
    QWidget& owner, core::theming::ThemeController& controller, engine::Color initial,
    std::vector<core::theming::ThemeColorTarget::Reference> references);
core::theming::ThemeSpriteTarget& AttachSpriteTheme(
    QWidget& owner, core::theming::ThemeController& controller, core::theming::Sprite initial,
    std::vector<core::theming::ThemeSpriteTarget::Reference> references);

}  // namespace kit::ui
