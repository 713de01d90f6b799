/*
 * Gives a dialer its starting values and declares the captions, limits and visibility of its rows.
 * Starting values are set on each object outside the metadata callback. Later writes to
 * Advance_Configuration pass through its setter, which switches the two DTMF level rows.
 */
#include "core/PropADXDialer.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXDialer::TPropADXDialer(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));
    // The cut durations start below their editing minimum: the document supplies the value.
    fLine_1_Cut_Duration = 3;
    fLine_2_Cut_Duration = 3;
    // Unlike the cut durations, these two start inside their declared ranges: 20 lies within 0 to
    // 45 and within 0 to 30.
    fCalling_Party_Disconnect = 20;
    fDial_Tone_TimeOut = 20;

    DeclareClassMetadata(staticMetaObject, [this] {
        const QString mode = QStringLiteral("Dialer_Mode");
        AddDescDisplayStr(mode, Tr("Dialer Type"));
        AddValueDisplayStr(mode, QStringLiteral("sdSingle_Line"), Tr("Single Line"));
        AddValueDisplayStr(mode, QStringLiteral("sdDual_Line"), Tr("Dual Line"));
        AddValueDisplayStr(mode, QStringLiteral("sdModem"), Tr("Modem"));
        AddValueDisplayStr(mode, QStringLiteral("sdNone"), Tr("None"));
        AddBaseType(QStringLiteral("Transmission_Test_Time"), TBaseType::btTime);
        // Three characters are enough for the upper limit of 240 declared next.
        AddMaxLength(QStringLiteral("Transmission_Test_Frequency"), 3);
        DeclareRange(this, QStringLiteral("Transmission_Test_Frequency"), 0, 240,
                     "Transmission test frequency value must be between %d and %d");
        DeclareRange(this, QStringLiteral("Rings_To_Answer"), 0, 15, "Rings to answer must be between %d and %d");
        Hidden(QStringLiteral("Ground_Fault"));
        Hidden(QStringLiteral("Blind_Call_Dial"));
        AddDescDisplayStr(QStringLiteral("Line_1_Cut_Duration"), Tr("Line 1 Cut Duration / Supv"));
        DeclareRange(this, QStringLiteral("Line_1_Cut_Duration"), 10, 120,
                     "Line %d Cut Duration value must be between %d and %d", {1, 10, 120});
        AddDescDisplayStr(QStringLiteral("Line_2_Cut_Duration"), Tr("Line 2 Cut Duration / Supv"));
        DeclareRange(this, QStringLiteral("Line_2_Cut_Duration"), 10, 120,
                     "Line %d Cut Duration value must be between %d and %d", {2, 10, 120});
        AddDescDisplayStr(QStringLiteral("Calling_Party_Disconnect"), Tr("Call Disconnect Seconds"));
        DeclareRange(this, QStringLiteral("Calling_Party_Disconnect"), 0, 45,
                     "Calling Party Disconnect value must be between %d and %d");
        AddDescDisplayStr(QStringLiteral("Dial_Tone_TimeOut"), Tr("Dial Tone Wait"));
        DeclareRange(this, QStringLiteral("Dial_Tone_TimeOut"), 0, 30, "Dial tone timeout value must be between %d and %d");
        AddDescDisplayStr(QStringLiteral("Advance_Configuration"), Tr("Advance Configuration"));
        AddDescDisplayStr(QStringLiteral("DTML_Level"), Tr("DTMF High Tone Level"));
        // Declared hidden so that the row stays out of sight until Advance_Configuration is Yes;
        // the DTMT_Level row is treated the same way.
        Hidden(QStringLiteral("DTML_Level"));
        // The value prefix differs between the two level rows, ml here and mt for DTMT_Level, and
        // both are numbered from 0 to 10.
        DeclareNumberedValueTexts(this, QStringLiteral("DTML_Level"), QStringLiteral("ml"), 0, 10, "");
        AddDescDisplayStr(QStringLiteral("DTMT_Level"), Tr("DTMF Twist Ratio"));
        Hidden(QStringLiteral("DTMT_Level"));
        DeclareNumberedValueTexts(this, QStringLiteral("DTMT_Level"), QStringLiteral("mt"), 0, 10, "");
        Hidden(QStringLiteral("Byte_Pool"));
    });
}

void TPropADXDialer::SetAdvance_Configuration(const TNoYes& value)
{
    fAdvance_Configuration = value;
    AfterSetProperty(QStringLiteral("Advance_Configuration"));
    // Any value other than Yes hides both rows; their stored levels are not touched here.
    const bool show = value == TNoYes::Yes;
    Show(QStringLiteral("DTML_Level"), show);
    Show(QStringLiteral("DTMT_Level"), show);
}

} // namespace zel
