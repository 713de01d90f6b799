#pragma once
// The program's own message boxes, on screen (offscreen), for the tests that look at what a box
// does to the windows around it; what they say is recorded as the test dialogs record it.

#include "app/dialogs/MessageBoxDialogs.h"
#include "tests/TestDialogs.h"

namespace zel::test {

class TOnScreenBoxes : public TMessageBoxDialogs {
public:
    explicit TOnScreenBoxes(TRecordingDialogs& record) : TMessageBoxDialogs(nullptr, QStringLiteral("Zelcor")), fRecord(record) {}
    void ShowMessage(TDialogKind kind, const QString& text) override
    {
        fRecord.Shown << text;
        fRecord.Said << text;
        TMessageBoxDialogs::ShowMessage(kind, text);
    }
    bool AskYesNo(TDialogKind kind, const QString& text) override
    {
        fRecord.Asked << text;
        fRecord.Said << text;
        return TMessageBoxDialogs::AskYesNo(kind, text);
    }

private:
    TRecordingDialogs& fRecord;
};

} // namespace zel::test
