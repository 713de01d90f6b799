#pragma once
// Counts the warnings that hold a text while it lives (raised on the test's own thread). The
// first few are passed on to the handler before it; the rest only counted, so that a flood of
// them cannot bury the test's output.

#include <QString>
#include <QtGlobal>

namespace zel::test {

class TWarningCount {
public:
    static constexpr int PassedOn = 20;

    explicit TWarningCount(const QString& text)
    {
        sText = text;
        sCount = 0;
        sPrevious = qInstallMessageHandler(&Handler);
    }
    ~TWarningCount() { qInstallMessageHandler(sPrevious); }
    TWarningCount(const TWarningCount&) = delete;
    TWarningCount& operator=(const TWarningCount&) = delete;

    int Count() const { return sCount; }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(sText) && ++sCount > PassedOn)
            return;
        if (sPrevious)
            sPrevious(type, context, message);
    }

    static inline QString sText;
    static inline int sCount = 0;
    static inline QtMessageHandler sPrevious = nullptr;
};

} // namespace zel::test
