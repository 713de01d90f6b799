#pragma once
// The errors of the conventional panel link: each has its number (reported with the text), its
// text (translated through the program's string table unless the system shows it literally)
// and whether it pops up. Numbered kinds take the account, zone, NAC or line number n, which is
// added to the base number and appended to the text.

#include <QString>

namespace zel {

enum class TConvLinkError {
    Jumper,               // 0
    TransmissionFailed,   // 2
    CrcError,             // 3
    SizeError,            // 4
    PanelMismatch,        // 5 (ConvPanelMismatchError)
    PasscodeIncorrect,    // 6
    PanelWrite,           // 9
    PanelRead,            // 10
    DialerAccountWrite,   // 11 + n
    DialerSettingsWrite,  // 12
    SystemEvent1Write,    // 13
    SystemEvent2Write,    // 14
    AccessCodeChange,     // 15
    HistoryRead,          // 16
    IDCEventWrite,        // 20 + n
    IDCTextWrite,         // 20 + n
    NACEventWrite,        // 40 + n
    DialerAccountRead,    // 51 + n
    DialerSettingsRead,   // 52
    SystemEvent1Read,     // 53
    SystemEvent2Read,     // 54
    SystemEvent3Read,     // 55
    IDCEventRead,         // 60 + n
    NACEventRead,         // 80 + n
    RestoreCodeWrite,     // 94
    RestoreCodeRead,      // 95
    LCDWrite,             // 96 + n
    LCDRead,              // 98 + n
    IDCTextRead,          // 99 + n
    DialerMismatch,       // 10000 (ConvDialerMismatchError)
};

struct TConvLinkErrorInfo {
    int number = 0;
    QString text;
    bool popUp = false;
};

TConvLinkErrorInfo ConvLinkError(TConvLinkError kind, int n = 0);
// Error 5: the three lines with the texts of the expected and the connected model.
TConvLinkErrorInfo ConvPanelMismatchError(const QString& expectedText, const QString& reportedText);
// Error 10000: the project's dialer is a VOXDACT module and the panel's a TORDACT, or the
// other way round.
TConvLinkErrorInfo ConvDialerMismatchError(bool projectIsVoxDact);

} // namespace zel
