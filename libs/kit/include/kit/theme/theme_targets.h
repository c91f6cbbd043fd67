#pragma once
// The six generic theme targets and the elements they restyle. Frame loop only.
//
// The colour and sprite targets only hold a value that other code reads (GetColor,
// GetSprite); the other four change their element directly. Sprites and font materials are
// named by their asset address.

#include <string>
#include <vector>

#include "engine/tween/tween_values.h"
#include "kit/theme/theme_target.h"

namespace core::theming {

using Sprite = std::string;
using FontMaterial = std::string;

// An image element: a tint colour and a picture.
class IThemedImage {
 public:
  virtual ~IThemedImage() = default;
  virtual void SetColor(engine::Color color) = 0;
  virtual void SetSprite(const Sprite& sprite) = 0;
};

// A plain text label.
class IThemedText {
 public:
  virtual ~IThemedText() = default;
  virtual void SetColor(engine::Color color) = 0;
  virtual engine::Color GetColor() const = 0;
};

// A rich text label: a colour and a font material (outline, shadow).
class IThemedRichText {
 public:
  virtual ~IThemedRichText() = default;
  virtual void SetColor(engine::Color color) = 0;
  virtual void SetFontMaterial(const FontMaterial& material) = 0;
};

struct ColorReference {
  engine::Color color;
};
struct ImageReference {
  Sprite sprite;
};
struct SpriteReference {
  Sprite sprite;
};
struct TextReference {
  engine::Color color;
};
struct RichTextReference {
  engine::Color color;
  FontMaterial material;
};

class ThemeColorTarget final : public ThemeTarget<engine::Color, ColorReference> {
 public:
  using ThemeTarget::ThemeTarget;
  engine::Color GetColor() const { return target_; }

 protected:
  void Apply(const ColorReference& reference) override { target_ = reference.color; }
};

class ThemeSpriteTarget final : public ThemeTarget<Sprite, SpriteReference> {
 public:
  using ThemeTarget::ThemeTarget;
  const Sprite& GetSprite() const { return target_; }

 protected:
  void Apply(const SpriteReference& reference) override { target_ = reference.sprite; }
};

// The element targets hold their element by reference: it outlives the target.
class ThemeImageColorTarget final : public ThemeTarget<IThemedImage*, ColorReference> {
 public:
  ThemeImageColorTarget(ThemeController& controller, IThemedImage& image,
                        std::vector<Reference> theme_references)
      : ThemeTarget(controller, &image, std::move(theme_references)) {}

 protected:
  void Apply(const ColorReference& reference) override { target_->SetColor(reference.color); }
};

class ThemeImageTarget final : public ThemeTarget<IThemedImage*, ImageReference> {
 public:
  ThemeImageTarget(ThemeController& controller, IThemedImage& image,
                   std::vector<Reference> theme_references)
      : ThemeTarget(controller, &image, std::move(theme_references)) {}

 protected:
  void Apply(const ImageReference& reference) override { target_->SetSprite(reference.sprite); }
};

class ThemeTextTarget final : public ThemeTarget<IThemedText*, TextReference> {
 public:
  ThemeTextTarget(ThemeController& controller, IThemedText& text,
                  std::vector<Reference> theme_references)
      : ThemeTarget(controller, &text, std::move(theme_references)) {}
  engine::Color GetTextColor() const { return target_->GetColor(); }

 protected:
  void Apply(const TextReference& reference) override { target_->SetColor(reference.color); }
};

class ThemeRichTextTarget final : public ThemeTarget<IThemedRichText*, RichTextReference> {
 public:
  ThemeRichTextTarget(ThemeController& controller, IThemedRichText& text,
                      std::vector<Reference> theme_references)
      : ThemeTarget(controller, &text, std::move(theme_references)) {}

 protected:
  // The material first, then the colour.
  void Apply(const RichTextReference& reference) override {
    target_->SetFontMaterial(reference.material);
    target_->SetColor(reference.color);
  }
};

}  // namespace core::theming
