/*
 * Reads and changes the tool-tip wake-up delay through the application's style. The first real
 * change wraps the current style in a proxy that answers this one hint itself; later changes only
 * alter the number in that proxy, as long as it is still the application's style. If another style
 * has taken its place, a new proxy is put around that one.
 */
#include "app/mainwindow/HintPause.h"

#include "app/AppLog.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>

namespace zel {

namespace {

class THintPauseStyle : public QProxyStyle {
public:
    THintPauseStyle(QStyle* base, int pause) : QProxyStyle(base), fPause(pause) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return fPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int fPause;
};

QPointer<QStyle>& Installed()
{
    // The guarded pointer becomes null when Qt deletes the proxy, so a later call never compares
    // against a freed style.
    static QPointer<QStyle> style;
    return style;
}

} // namespace

int ApplicationHintPause()
{
    QStyle* style = QApplication::style();
    return style ? style->styleHint(QStyle::SH_ToolTip_WakeUpDelay) : 0;
}

void SetApplicationHintPause(int ms)
{
    ms = qMax(0, ms);
    auto* installed = dynamic_cast<THintPauseStyle*>(Installed().data());
    if (installed && QApplication::style() == installed) {
        installed->fPause = ms;
        return;
    }
    if (ms == ApplicationHintPause())
        return;
    QStyle* current = QApplication::style();
    if (!current) {
        qCWarning(lcApp) << "No application style: the hint pause stays as it is";
        return;
    }
    // The proxy takes the current style as its base (and its ownership), so the application
    // does not delete it when the proxy replaces it.
    auto* proxy = new THintPauseStyle(current, ms);
    Installed() = proxy;
    QApplication::setStyle(proxy);
}

} // namespace zel
