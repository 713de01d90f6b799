#pragma once
// What benchmarks of windows need: the application object (offscreen) before any benchmark runs
// and dialogs that answer nothing.

#include "core/UserDialogs.h"

#include <QApplication>

namespace zel::bench {

inline QApplication* WidgetApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QApplication*>(QCoreApplication::instance());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zelcor_bench";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

class TQuietDialogs : public IUserDialogs {
public:
    void ShowMessage(TDialogKind, const QString&) override {}
    bool AskYesNo(TDialogKind, const QString&) override { return false; }
    TAuthority CurrentAuthority() const override { return TAuthority::Administrator; }
};

} // namespace zel::bench
