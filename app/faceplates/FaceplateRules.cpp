/*
 * Keeps a dragged faceplate inside the client area left of the project pane, and picks the colours
 * and text offset of page tabs. A drag step passes its shifted rectangle through the clamp.
 */
#include "app/faceplates/FaceplateRules.h"

namespace zel {

TFaceplateClamp ClampFaceplate(const QRect& moved, const QRect& clientArea, int projectPaneWidth)
{
    TFaceplateClamp result{moved, false};
    QRect& r = result.Geometry;
    if (r.left() < 0) {
        r.moveLeft(0);
        result.Clamped = true;
    }
    const int rightLimit = clientArea.left() + clientArea.width() - projectPaneWidth;
    // Checked after the left edge, so the right limit wins for an oversized faceplate: limit 800
    // and width 900 give left -100.
    if (r.left() + r.width() > rightLimit) {
        r.moveLeft(rightLimit - r.width());
        result.Clamped = true;
    }
    if (r.top() < 0) {
        r.moveTop(0);
        result.Clamped = true;
    }
    const int bottomLimit = clientArea.top() + clientArea.height();
    if (r.top() + r.height() > bottomLimit) {
        r.moveTop(bottomLimit - r.height());
        result.Clamped = true;
    }
    return result;
}

QRect TFaceplateDrag::Move(const QPoint& mouse, const QRect& faceplate, const QRect& clientArea, int projectPaneWidth)
{
    if (!fDragging)
        return faceplate;
    const TFaceplateClamp clamp = ClampFaceplate(faceplate.translated(mouse - fStart), clientArea, projectPaneWidth);
    // Hitting a limit ends the drag, so further moves return the faceplate unchanged.
    if (clamp.Clamped)
        fDragging = false;
    return clamp.Geometry;
}

TTabLook TabLook(bool active, const QColor& buttonFace)
{
    if (active)
        return {QColor(Qt::red), QColor(Qt::yellow), QPoint(5, 5)};
    // The default QColor is invalid, not black.
    return {buttonFace, QColor(), QPoint(1, 1)};
}

} // namespace zel
