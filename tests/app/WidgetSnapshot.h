#pragma once
// Renders a window or dialog to a PNG under the build folder ("screenshots/<name>.png"), so that a
// person can look at what the offscreen tests drove. Returns the file written, empty on failure.

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

namespace zel::test {

inline QString SnapshotWidget(QWidget& widget, const QString& name)
{
    widget.ensurePolished();
    if (!widget.isVisible())
        widget.adjustSize();
    const QString folder = QStringLiteral(ZELCOR_SNAPSHOT_DIR);
    if (!QDir().mkpath(folder))
        return {};
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(file) ? file : QString();
}

} // namespace zel::test
