#pragma once

#include "frontend/DrawList.h"
#include "frontend/TextLayout.h"

namespace app {

// How a label of the draw list is laid out and where its text and caret go, the same in every front end.
class LabelPlacement {
  public:
    // The label's style: its alignment from its anchor, its colour opaque (its alpha is the drawn
    // opacity), a minimum size no larger than its size.
    static TextStyle StyleOf(const DrawItem& item);

    struct Frame {
        // The drawn size over the laid-out size: 1 except while an opening animation scales the label.
        float sx = 1, sy = 1;
        // How far the text is moved left so that a focused field's end and the caret after it stay in
        // its box.
        float shift = 0;
        float caretX = 0, caretY = 0, caretW = 0, caretH = 0;  // output pixels
        bool AtOwnSize() const;
    };
    // scale: output pixels per canvas pixel; textLeft: where the text's drawn pixels start in the box,
    // laid-out pixels; textWidth: the laid-out text's width.
    static Frame FrameOf(const DrawItem& item, float scale, float textLeft, int textWidth);
};

}  // namespace app
