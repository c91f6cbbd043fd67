#pragma once
// The rich-text tags of the product's texts, turned into the HTML Qt draws. Any thread.
//
// Tags (case-insensitive): <size=N> (N in pixels of a 1080-high screen; the text after it up to
// </size>, or to the end when not closed), <color=#rrggbb> ... </color>, <b>, <i>, <u> and their
// closing tags, <br>. Everything else is shown as text: '<', '>' and '&' of unknown tags are
// escaped, so a player's name can never inject markup.

#include <QString>

namespace kit::ui {

// `unit`: the scale of one unit of the 720-high reference (see metrics.h); a size tag of N
// becomes N * 720 / 1080 * unit pixels.
QString RichTextToHtml(const QString& text, double unit);

}  // namespace kit::ui
