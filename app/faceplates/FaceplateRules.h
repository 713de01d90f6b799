#pragma once
// Rules of the faceplates of the main window that need no widget: keeping a dragged faceplate
// inside the client area, the modem light's frames and the colours of owner-drawn tabs.

#include <QColor>
#include <QPoint>
#include <QRect>

namespace zel {

// Where a dragged faceplate may go. The client area is in the same coordinates as the
// faceplate; the project pane on its right is not given to faceplates.
struct TFaceplateClamp {
    QRect Geometry;      // the faceplate after the clamp
    bool Clamped = false; // an edge was pulled back: the drag ends
};
TFaceplateClamp ClampFaceplate(const QRect& moved, const QRect& clientArea, int projectPaneWidth);

// A faceplate drag: from the mouse press on a faceplate panel to the release or a clamp.
class TFaceplateDrag {
public:
    void Press(const QPoint& mouse)
    {
        fStart = mouse;
        fDragging = true;
    }
    void End() { fDragging = false; }
    bool Dragging() const { return fDragging; }
    // The faceplate's geometry after the mouse moved to that point (the same coordinates as at
    // the press); unchanged when no drag runs. A clamp ends the drag.
    QRect Move(const QPoint& mouse, const QRect& faceplate, const QRect& clientArea, int projectPaneWidth);

private:
    QPoint fStart;
    bool fDragging = false;
};

// The modem light's animation: ImageCnt runs 1 to 4; the picture shows frame ImageCnt - 1. It
// starts at 1 with frame 0 (the idle picture) on show, as after log-on, so the first tick
// shows frame 1.
class TModemLight {
public:
    // The state after log-on: ImageCnt 1, frame 0 on show.
    void Reset() { fImageCnt = 1; }
    // The next frame to show (0 to 3).
    int Tick()
    {
        fImageCnt = fImageCnt >= 4 ? 1 : fImageCnt + 1;
        return fImageCnt - 1;
    }
    int ImageCnt() const { return fImageCnt; }

private:
    int fImageCnt = 1;
};

// The look of one owner-drawn tab.
struct TTabLook {
    QColor Fill;
    QColor Text;       // invalid: the painter's current font colour
    QPoint TextOffset; // of the caption from the tab's top-left corner
};
// The active tab is red with a yellow caption; the others have the button face colour.
TTabLook TabLook(bool active, const QColor& buttonFace);

} // namespace zel
