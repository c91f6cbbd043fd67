/*
 * Puts the card widgets behind the core's view interfaces. CardViewFactory makes a face widget
 * with its own sprite loader and wraps it in a CardFaceHandle, which in turn makes the
 * PreviewHandle for the card's contents. The handles hold their widgets by QPointer, so most calls
 * quietly do nothing once Qt has deleted a widget along with its parent. FaceWidgetOf() and
 * PreviewWidgetOf() go back from a core view to its widget.
 */
#include "kit/ui/cards/card_view_factory.h"

#include <stdexcept>

#include "kit/ui/emoji/emoji_content_view.h"

namespace kit::ui {

namespace {

class PreviewHandle final : public core::cards::ICardPreviewView {
 public:
  explicit PreviewHandle(CardPreviewWidget* widget) : widget_(widget) {}
  // The widget is also a child of the card, so whichever goes first deletes it. If that was the
  // card, the pointer is null by now and the delete does nothing.
  ~PreviewHandle() override { delete widget_; }
  CardPreviewWidget* Widget() const { return widget_; }

  void Place(const core::cards::CardPreviewLayout& layout) override {
    if (widget_) widget_->Place(layout);
  }
  void ShowPicture(kit::TexturePtr picture) override {
    if (widget_) widget_->ShowPicture(picture);
  }
  void ShowEmoji(std::shared_ptr<const core::emoji::EmojiMould> mould,
                 const core::cards::CardPreviewLayout& layout) override {
    if (widget_) widget_->ShowEmoji(std::move(mould), layout);
  }
  void PlayEmojiOnce() override {
    // Unlike the other calls this one fails loudly: playing needs a living widget and an earlier
    // ShowEmoji().
    if (!widget_ || widget_->Emoji() == nullptr) throw std::runtime_error("no emoji shown");
    widget_->Emoji()->ShowAnimationOnce();
  }

 private:
  QPointer<CardPreviewWidget> widget_;
};

}  // namespace

CardFaceHandle::CardFaceHandle(engine::FrameLoop& loop, UnifiedCardWidget* widget)
    : loop_(loop), widget_(widget) {}

CardFaceHandle::~CardFaceHandle() {
  // Ends the widget wherever it has been moved since, for example into an opening area; if its
  // parent deleted it already, this is a null delete.
  delete widget_;
}

void CardFaceHandle::SetBackground(const std::string& sprite_address) {
  if (widget_) widget_->SetBackground(sprite_address);
}

void CardFaceHandle::SetNewCollectedShown(bool shown) {
  if (widget_) widget_->SetNewCollectedShown(shown);
}

void CardFaceHandle::SetCounterText(const std::string& text) {
  if (widget_) widget_->SetCounterText(QString::fromStdString(text));
}

void CardFaceHandle::HideDuplicateReward() {
  if (widget_) widget_->HideDuplicateReward();
}

void CardFaceHandle::ShowDuplicateReward(const std::string& text,
                                         const std::string& sprite_address) {
  if (widget_) widget_->ShowDuplicateReward(QString::fromStdString(text), sprite_address);
}

std::unique_ptr<core::cards::ICardPreviewView> CardFaceHandle::MakePreviewView() {
  // Without a face widget the handle wraps null, so the caller still gets a usable object whose
  // Place() and Show calls have no effect.
  auto* widget = widget_ ? new CardPreviewWidget(loop_, &widget_->PreviewParent()) : nullptr;
  // A child added to a parent that is already visible stays hidden until shown.
  if (widget != nullptr) widget->show();
  return std::make_unique<PreviewHandle>(widget);
}

UnifiedCardWidget* FaceWidgetOf(const core::cards::UnifiedCardView& face) {
  // The cast gives null for a view of another kind, so callers have to check the result, as they
  // do for a face whose widget is gone.
  auto* handle = dynamic_cast<CardFaceHandle*>(&face.View());
  return handle ? handle->Widget() : nullptr;
}

CardPreviewWidget* PreviewWidgetOf(const core::cards::UnifiedCardView& face) {
  // A face may have no preview yet; that also yields null.
  if (face.Preview() == nullptr) return nullptr;
  auto* handle = dynamic_cast<PreviewHandle*>(&face.Preview()->View());
  return handle ? handle->Widget() : nullptr;
}

CardViewFactory::CardViewFactory(engine::FrameLoop& loop,
                                 std::shared_ptr<IRemoteAssetSystem> assets,
                                 std::shared_ptr<const IImageCodec> codec,
                                 std::shared_ptr<const BuiltInAssets> built_in,
                                 QWidget* faces_parent)
    : loop_(loop),
      assets_(std::move(assets)),
      codec_(std::move(codec)),
      built_in_(std::move(built_in)),
      parent_(faces_parent) {}

std::unique_ptr<CardFaceHandle> CardViewFactory::MakeFaceIn(QWidget* parent) {
  auto* widget = new UnifiedCardWidget(MakeSpriteLoader(), parent);
  widget->show();
  // From here the handle decides the widget's life, even though the parent may delete it sooner.
  return std::make_unique<CardFaceHandle>(loop_, widget);
}

std::unique_ptr<RemoteSpriteProvider> CardViewFactory::MakeSpriteLoader() {
  // Each card needs a loader of its own because the widget sets its callback on it; the asset
  // system, codec and built-in assets are shared.
  return std::make_unique<RemoteSpriteProvider>(assets_, codec_, built_in_);
}

}  // namespace kit::ui
