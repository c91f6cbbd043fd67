#pragma once
// The texts a widget tree shows, read back as a person would see them: every text its widgets
// paint (labels, buttons, custom painting, graphics scenes' items), each line whole, plus the
// texts of its visible labels, buttons and fields. Main thread; for views tests.

#include <QString>
#include <QWidget>
#include <vector>

namespace kit::ui::testing {

// Paints the widget once at its current size with its fades switched off (a faded widget is
// drawn through a pixmap, which hides its texts) and returns what it showed, each text once.
std::vector<QString> ShownTexts(QWidget& widget);

}  // namespace kit::ui::testing
