#pragma once
// Tags on widgets, and the pointer hint's lookup of a shown widget by its tag. Main thread
// (the frame loop's).
//
// A tag is the widget's "tessoriaTag" property. The lookup walks the window's widgets in
// creation order and takes the first visible one with the tag; the position is its centre in
// window coordinates, y downwards as Qt has it (the pointer widget draws in the same space).

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string_view>

#include "kit/pointer_hint/tagged_object_locator.h"

namespace kit::ui {

inline constexpr const char* kTagProperty = "tessoriaTag";

void SetWidgetTag(QWidget& widget, std::string_view tag);

class WidgetTagLocator final : public core::pointer_hint::ITaggedObjectLocator {
 public:
  // Searches the window `anchor` is in at the time of each lookup (so a widget made before it
  // is put into its window serves).
  explicit WidgetTagLocator(QWidget& anchor) : anchor_(&anchor) {}

  std::optional<engine::Vec3> FindActivePosition(std::string_view tag) const override;

 private:
  QPointer<QWidget> anchor_;
};

}  // namespace kit::ui
