/*
 * Shows one upright domino from plain image slots: one for the face and seven for the pips of each
 * half. The setter is wired to those slots at construction and receives the resources and values.
 * Painting then reads the slots back, drawing the pips that are shown and have a sprite.
 */
#include "kit/ui/bones/bone_setter_view.h"

#include <QPainter>
#include <algorithm>

#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/look/metrics.h"

namespace kit::ui {

bones::PipImages BoneSetterView::Pointers(std::array<Image, 7>& images) {
  bones::PipImages out{};
  // These point into the view's own arrays, so they hold just as long as the view does.
  for (std::size_t i = 0; i < images.size(); ++i) out[i] = &images[i];
  return out;
}

BoneSetterView::BoneSetterView(QWidget* parent)
    : QWidget(parent), setter_(face_, bones::BoneDotsSetter(Pointers(upper_), Pointers(lower_))) {
  face_.shown = true;
}

void BoneSetterView::SetupBone(std::shared_ptr<bones::IBoneViewResources> resources,
                               int value_upper, int value_lower) {
  setter_.SetupBone(std::move(resources), value_upper, value_lower);
  update();
}

void BoneSetterView::UpdateValues(int value_upper, int value_lower) {
  setter_.UpdateValues(value_upper, value_lower);
  update();
}

void BoneSetterView::SetBoneResources(std::shared_ptr<bones::IBoneViewResources> resources) {
  setter_.SetBoneResources(std::move(resources));
}

QSize BoneSetterView::sizeHint() const {
  const double unit = UnitOf(this);
  return QSize(static_cast<int>(48 * unit), static_cast<int>(96 * unit));
}

void BoneSetterView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
  // Finds the largest tile of one to two that fits: an area of 100 by 120 gives w = 60 and a
  // centred 60 by 120 body.
  const double w = std::min(area.width(), area.height() / 2);
  const QRectF body(area.center().x() - w / 2, area.center().y() - w, w, 2 * w);
  PaintBoneShadow(painter, body);
  if (face_.sprite != nullptr)
    PaintBoneFace(painter, body, *face_.sprite, BoneOrientation::Vertical);
  const double radius = PipRadius(body);
  const std::array<Image, 7>* halves[2] = {&upper_, &lower_};
  // The index picks both the slots and the rectangle: 0 is the upper half, 1 the lower.
  for (int half = 0; half < 2; ++half) {
    const QRectF part = BoneHalf(body, BoneOrientation::Vertical, half);
    for (int place = 0; place < 7; ++place) {
      const Image& pip = (*halves[half])[static_cast<std::size_t>(place)];
      if (!pip.shown || pip.sprite == nullptr) continue;
      PaintPip(painter, PipCentre(part, place, BoneOrientation::Vertical), radius, *pip.sprite);
    }
  }
}

}  // namespace kit::ui
