#pragma once
// The picture of what a window shows behind one of its layers. Main thread.

#include <QImage>
#include <QWidget>

namespace kit::ui {

// Renders, at the window's size, everything painted before `layer`: the window and each
// ancestor of the layer (their own painting, not their children), and every visible sibling
// below the layer or below one of its ancestors, with all their children. The layer and
// whatever lies in front of it are left out. A layer that is a window itself gives a black
// picture of its size.
QImage GrabBehind(const QWidget& layer);

}  // namespace kit::ui
