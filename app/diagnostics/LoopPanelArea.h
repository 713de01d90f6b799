#pragma once
// TLoopPanelArea: the area of the diagnostics window's Loop Status page that holds the four loop
// panels. The panels keep their natural height inside it; the area's own height cuts them, so
// that the mapping rows below the cut are not shown (UpdateMappingLayout).

#include <QWidget>

class QHBoxLayout;

namespace zel {

class TLoopPanelArea : public QWidget {
public:
    explicit TLoopPanelArea(QWidget* parent = nullptr);

    // The row the loop panels go in.
    QHBoxLayout* PanelRow() const { return fRow; }
    // With mapping rows shown: the height reaches the bottom of the "Checking EOL" gauge plus
    // 10 pixels; otherwise it ends at the top of the "Checking EOL" caption. Both are widgets
    // inside the area (loop 1's); the height is measured from the panels' own layout, so it is
    // right before the window is first shown too.
    void UpdateMappingLayout(bool mappingShown, QWidget* eolCaption, QWidget* eolGauge);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceStrip();

    QWidget* fStrip;
    QHBoxLayout* fRow;
};

} // namespace zel
