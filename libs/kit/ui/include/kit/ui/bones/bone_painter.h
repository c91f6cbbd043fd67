#pragma once
// Drawing bones from a skin's sprites with QPainter, in the kit's look: the face standing or
// lying with its divider and brass pin, the pips of the one pip table, the back with its
// inlay, a soft shadow and a shade that dims an unplayable tile. Main thread, inside a paint
// event.
//
// Crisp at every size: an unrotated tile's edges are snapped to device pixels, and rims and
// pips never get thinner than a device pixel. A slot the skin has no sprite for is not drawn.

#include <QPainter>
#include <QPointF>
#include <QRectF>

#include "kit/bones/bone_view_resources.h"

namespace kit::ui {

enum class BoneOrientation {
  Vertical,    // standing: the first value in the upper half
  Horizontal,  // lying: the first value in the left half
};

struct BonePaint {
  BoneOrientation orientation = BoneOrientation::Vertical;
  bool back = false;    // face down
  double shade = 0.0;   // 0 to 1: how far the tile is dimmed
  bool shadow = false;  // a soft shadow below and to the right
};

// The whole tile in `body` (1:2 standing, 2:1 lying).
void PaintBone(QPainter& painter, const QRectF& body, bones::IBoneViewResources& skin, int first,
               int second, const BonePaint& paint = {});

// The pieces, for views that place their own images (a tile view's face and pip images).
void PaintBoneFace(QPainter& painter, const QRectF& body, const bones::BoneSprite& face,
                   BoneOrientation orientation);
void PaintBoneBack(QPainter& painter, const QRectF& body, const bones::BoneSprite& back);
void PaintPip(QPainter& painter, QPointF centre, double radius, const bones::BoneSprite& pip);
void PaintBoneShadow(QPainter& painter, const QRectF& body);
void PaintBoneShade(QPainter& painter, const QRectF& body, double shade);

// Half `half` (0 upper or left, 1 lower or right) of the tile, and where a pip place sits in
// it; the pips' radius for a tile.
QRectF BoneHalf(const QRectF& body, BoneOrientation orientation, int half);
QPointF PipCentre(const QRectF& half, int place, BoneOrientation orientation);
double PipRadius(const QRectF& body);
double BoneCornerRadius(const QRectF& body);

}  // namespace kit::ui
