#pragma once
// Keeps an edit field to whole numbers: digits, Backspace and Enter pass, any other character
// is dropped (with a beep when asked). Keys without a character (arrows, Tab) pass.

#include <QChar>
#include <QObject>

namespace zel {

// A character a whole-number field takes.
bool IsDigitEntryChar(QChar ch);

class TDigitKeyFilter : public QObject {
    Q_OBJECT
public:
    TDigitKeyFilter(QObject* parent, bool beepOnRefusal) : QObject(parent), fBeep(beepOnRefusal) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fBeep;
};

} // namespace zel
