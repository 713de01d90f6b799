/*
 * Turns an error kind into a number, a display text and a pop-up flag. Kinds with a fixed wording
 * come from one constant table, searched from the top; the two mismatch kinds bypass it and are
 * put together from several lines by their own functions, which callers can also use directly.
 * Nothing is stored between calls, so their order does not matter.
 */
#include "comm/conventional/ConvLinkErrors.h"

#include "core/CommonRoutines.h"

namespace zel {

namespace {

struct TErrorRow {
    TConvLinkError kind;
    int number;
    const char* text;
    bool translated;
    bool numbered;   // n is added to the number and appended to the text
    bool popUp;
};

// Only the kind identifies a row: IDCEventWrite and IDCTextWrite share base 20, and
// DialerAccountRead with n = 1 gives 52, the number of DialerSettingsRead. Trailing blanks in the
// texts matter, because n is appended directly after them.
const TErrorRow Rows[] = {
    {TConvLinkError::Jumper, 0, "Please put in the program jumper or \r\nenable the unattended download mode", true, false, true},
    {TConvLinkError::TransmissionFailed, 2, "Transmission Failed", false, false, false},
    {TConvLinkError::CrcError, 3, "Packet CRC Error", true, false, false},
    {TConvLinkError::SizeError, 4, "Packet Size Error", false, false, false},
    {TConvLinkError::PasscodeIncorrect, 6, "Passcode Incorrect", false, false, true},
    {TConvLinkError::PanelWrite, 9, "Panel Write Error", true, false, false},
    {TConvLinkError::PanelRead, 10, "Error Reading Panel", false, false, false},
    {TConvLinkError::DialerAccountWrite, 11, "Error writing Dialer Account ", true, true, false},
    {TConvLinkError::DialerSettingsWrite, 12, "Error writing Dialer settings", false, false, false},
    {TConvLinkError::SystemEvent1Write, 13, "Error writing Dialer System Event 1", false, false, false},
    {TConvLinkError::SystemEvent2Write, 14, "Error writing Dialer System Event 2", false, false, false},
    {TConvLinkError::AccessCodeChange, 15, "Error changing access code", true, false, false},
    {TConvLinkError::HistoryRead, 16, "Error Reading event History", true, false, false},
    {TConvLinkError::IDCEventWrite, 20, "Error Writing IDC", true, true, false},
    {TConvLinkError::IDCTextWrite, 20, "Error Writing IDC Text ", true, true, false},
    {TConvLinkError::NACEventWrite, 40, "Error Writing NAC ", true, true, false},
    {TConvLinkError::DialerAccountRead, 51, "Error reading Dialer Account ", true, true, false},
    {TConvLinkError::DialerSettingsRead, 52, "Error Reading Dialer Settings", true, false, false},
    {TConvLinkError::SystemEvent1Read, 53, "Error Reading System Event 1", true, false, false},
    {TConvLinkError::SystemEvent2Read, 54, "Error Reading System Event 2", true, false, false},
    {TConvLinkError::SystemEvent3Read, 55, "Error Reading System Event 3", true, false, false},
    {TConvLinkError::IDCEventRead, 60, "Error reading IDC", true, true, false},
    {TConvLinkError::NACEventRead, 80, "Error Reading Dialer NAC", true, true, false},
    {TConvLinkError::RestoreCodeWrite, 94, "Error Writing to NAC/IDC Restore Code", true, false, false},
    {TConvLinkError::RestoreCodeRead, 95, "Error Reading restore code ", true, false, false},
    {TConvLinkError::LCDWrite, 96, "Error Writing LCD", true, true, false},
    {TConvLinkError::LCDRead, 98, "Error Reading LCD ", true, true, false},
    {TConvLinkError::IDCTextRead, 99, "Error Reading LCD Text", true, true, false},
};

// The English literal itself is what LocalizeText receives, so rewording a row, or even trimming
// its trailing blank, changes the text that is looked up.
QString Text(const char* english, bool translated)
{
    const QString text = QString::fromUtf8(english);
    return translated ? LocalizeText(text) : text;
}

} // namespace

TConvLinkErrorInfo ConvLinkError(TConvLinkError kind, int n)
{
    // The mismatch kinds have no row, so they must be caught before the search. Without model
    // names the two panel lines end after their labels.
    if (kind == TConvLinkError::PanelMismatch)
        return ConvPanelMismatchError(QString(), QString());
    if (kind == TConvLinkError::DialerMismatch)
        return ConvDialerMismatchError(false);
    for (const TErrorRow& row : Rows) {
        if (row.kind != kind)
            continue;
        TConvLinkErrorInfo info{row.number, Text(row.text, row.translated), row.popUp};
        // n is appended only after translation, so the text that is looked up is the same for each
        // n. NACEventWrite with n = 3 gives number 43 and, untranslated, "Error Writing NAC 3"; a
        // kind that is not numbered ignores n.
        if (row.numbered) {
            info.number += n;
            info.text += QString::number(n);
        }
        return info;
    }
    // A kind without a row gets number 0 and an empty text. Jumper also has number 0, so only the
    // text tells the two apart.
    return {};
}

TConvLinkErrorInfo ConvPanelMismatchError(const QString& expectedText, const QString& reportedText)
{
    // Each label is translated by itself and the model texts are inserted as given, so the caller
    // passes them ready for display.
    const QString text = LocalizeText(QStringLiteral("Panel Mismatched")) + QLatin1Char('\n') +
                         LocalizeText(QStringLiteral("Project Panel is a ")) + expectedText + QLatin1Char('\n') +
                         LocalizeText(QStringLiteral("Connected Panel is a ")) + reportedText;
    return {5, text, true};
}

TConvLinkErrorInfo ConvDialerMismatchError(bool projectIsVoxDact)
{
    const char* project = projectIsVoxDact ? "Project dialer is a T-DACT" : "Project dialer is a TORDACT";
    const char* panel = projectIsVoxDact ? "Panel dialer is a TORDACT" : "Panel dialer is a T-DACT";
    const QString text = LocalizeText(QStringLiteral("Dialer Mismatchted")) + QLatin1Char('\n') +
                         LocalizeText(QString::fromUtf8(project)) + QLatin1Char('\n') +
                         LocalizeText(QString::fromUtf8(panel));
    return {10000, text, true};
}

} // namespace zel
