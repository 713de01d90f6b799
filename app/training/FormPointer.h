#pragma once
// TFormPointer: the pointer a training macro glides across the faceplates. Where the platform
// lets a program place its own top-level windows it is a small frameless window above
// everything; elsewhere (Wayland) it is an overlay drawn inside the main window. Either way it
// is placed in screen coordinates and lets every click through.

#include <QPointer>
#include <QWidget>

namespace zel {

class TFormPointer : public QWidget {
public:
    // host: the main window, which carries the overlay where top-level windows can't be placed.
    explicit TFormPointer(QWidget* host);
    static bool PlatformPlacesWindows();

    // The pointer's tip in screen coordinates.
    QPoint Position() const;
    void MoveTo(const QPoint& screenPoint);
    bool IsOverlay() const { return fOverlay; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> fHost;
    bool fOverlay;
};

} // namespace zel
