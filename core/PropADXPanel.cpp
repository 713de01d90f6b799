/*
 * Gives a panel its starting values, declares how its rows are captioned, limited, hidden and
 * worded, and keeps two settings in step with what depends on them. Most declarations are made
 * once for the class, while the choice of loop counts is made for each object after them. Later,
 * switching the in-suite silence timer off reaches through the parent object to the correlation
 * groups, and reading or writing the daylight-saving switch shows or hides the DST row.
 */
#include "core/PropADXPanel.h"

#include "core/ADXCorrelationOwner.h"
#include "core/PropADXCorrelation.h"
#include "core/ADXPropDecl.h"
#include "core/ProgramValues.h"

namespace zel {

TPropADXPanel::TPropADXPanel(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Panel_"));

    // Defaults.
    fVersion = QStringLiteral("1");
    // The defaults go straight into the fields rather than through the setters, so
    // AfterSetProperty does not run for them during construction.
    fMarketplace = TCountry::US;
    fAC_Fail_Delay = TADXACFailDelay::sa15_hours;
    fZone_Resound = TNoYes::Yes;
    fReset_Inhibit = TADXResetInhibit::ri1_Minute;
    fAuto_Signal_Silence = TADXAutoSignalSilence::si30;
    fIn_Suite_Auto_Signal_Silence_Timer = TADXInSuiteAutoSignalSilenceTimer::isss10;
    fEvent_Notification = TEventNotification::enZoneDevice;
    fDay_Start = QStringLiteral("06:00");
    fNight_Start = QStringLiteral("00:01");
    fNumber_of_Loops = TNumLoop::nl1;

    // Declared once for the class; only the loops 3 and 4 depend on the model (below).
    DeclareClassMetadata(staticMetaObject, [this] {
        // What is declared in this block is shared by the class, so it must not depend on the
        // state of the object that happens to run it.
        AddBaseType(QStringLiteral("Panel_Name"), TBaseType::btName);
        AddBaseType(QStringLiteral("Start_Date"), TBaseType::btDate);
        AddBaseType(QStringLiteral("Last_Modified"), TBaseType::btDate);

        const struct {
            const char* name;
            const char* caption;
        } captions[] = {
            {"Panel_Name", "Panel Name"},
            {"Firmware_Version", "Firmware Version"},
            {"Database_Version", "DataBase Version"},
            {"CUDBVersion", "CU DB Version"},
            {"Annunciator_Class", "Annunciator Class"},
            {"Day_Start", "Day Start"},
            {"Night_Start", "Night Start"},
            {"Event_Notification", "Event Notification"},
            {"Language", "Language"},
            {"Marketplace", "Market Place"},
            {"Number_of_Loops", "Number of Loops"},
            {"Level_1_Password", "Level 1 Password"},
            {"Level_2_Password", "Level 2 Password"},
            {"Annunciator_Password", "Annunciator Password"},
            {"Zone_Resound", "Zone Resound"},
            {"Panel_Lock_Remote_Read", "Panel Lock Remote Read"},
            {"Voltage", "Voltage"},
            {"StandAlone", "Standalone Mode"},
        };
        for (const auto& c : captions)
            AddDescDisplayStr(QString::fromLatin1(c.name), Tr(c.caption));

        AddMaxLength(QStringLiteral("Panel_Name"), 32);
        // The text states the same limit as the maximum length of 32: a name of 32 characters
        // passes, one of 33 does not.
        AddErrors(QStringLiteral("Panel_Name"), TErrorType::Len, Tr("Panel name must be less than 33 characters"));
        Hidden(QStringLiteral("Positive_Alarm"));
        Hidden(QStringLiteral("CUDBVersion"));

        const struct {
            const char* name;
            TBaseType type;
        } passwords[] = {
            {"Password", TBaseType::btHex},
            {"Level_1_Password", TBaseType::btHex},
            {"Level_2_Password", TBaseType::btHex},
            {"Annunciator_Password", TBaseType::btCID},
        };
        // Equal minimum and maximum lengths force exactly four characters, so 123 and 12345 both
        // fall outside and share one message. The annunciator password differs from the others
        // only in its base type.
        for (const auto& p : passwords) {
            const QString name = QString::fromLatin1(p.name);
            AddBaseType(name, p.type);
            AddMinLength(name, 4);
            AddMaxLength(name, 4);
            AddErrors(name, TErrorType::Len, Tr("Password must be 4 digits long"));
        }
        AddBaseType(QStringLiteral("Day_Start"), TBaseType::btTime);
        AddBaseType(QStringLiteral("Night_Start"), TBaseType::btTime);

        // Value texts.
        const QString acFail = QStringLiteral("AC_Fail_Delay");
        AddValueDisplayStr(acFail, QStringLiteral("saOff"), Tr("Off"));
        AddValueDisplayStr(acFail, QStringLiteral("sa1_hour"), Tr("1 hour"));
        // The first text is the prefix of the value name and the last its ending, so 2 gives
        // sa2_hours, shown as 2 hours, and the series ends at sa15_hours, the default set above.
        // The single hour is declared separately because its wording is singular.
        DeclareNumberedValueTexts(this, acFail, QStringLiteral("sa"), 2, 15, " hours", QStringLiteral("_hours"));
        const QString resetInhibit = QStringLiteral("Reset_Inhibit");
        AddValueDisplayStr(resetInhibit, QStringLiteral("riOff"), Tr("Off"));
        AddValueDisplayStr(resetInhibit, QStringLiteral("ri1_Minute"), Tr("1 Minute"));
        const QString language = QStringLiteral("Language");
        AddValueDisplayStr(language, QStringLiteral("EN_US"), Tr("English"));
        AddValueDisplayStr(language, QStringLiteral("FR_CA"), Tr("French"));
        AddValueDisplayStr(language, QStringLiteral("ES_CO"), Tr("Spanish"));
        AddValueDisplayStr(language, QStringLiteral("PT_BR"), Tr("Portuguese"));
        const QString silence = QStringLiteral("Auto_Signal_Silence");
        AddValueDisplayStr(silence, QStringLiteral("siOff"), Tr("Off"));
        DeclareNumberedValueTexts(this, silence, QStringLiteral("si"), 5, 30, " Minutes");
        const QString inSuite = QStringLiteral("In_Suite_Auto_Signal_Silence_Timer");
        AddValueDisplayStr(inSuite, QStringLiteral("isssOff"), Tr("Off"));
        AddValueDisplayStr(inSuite, QStringLiteral("isss1"), Tr("1 Minute"));
        // Starts at 2 because isss1 needs the singular Minute; the last value, isss10, is the
        // default set above.
        DeclareNumberedValueTexts(this, inSuite, QStringLiteral("isss"), 2, 10, " Minutes");
        const QString voltage = QStringLiteral("Voltage");
        // The number serves twice: 120 gives the value name vo120 and the text 120.
        for (const char* v : {"120", "110", "115", "220", "230", "240"})
            AddValueDisplayStr(voltage, QStringLiteral("vo") + QLatin1String(v), Tr(v));
        const QString notification = QStringLiteral("Event_Notification");
        AddValueDisplayStr(notification, QStringLiteral("enZone"), Tr("Zone"));
        AddValueDisplayStr(notification, QStringLiteral("enZoneDevice"), Tr("Zone/Device"));
        AddValueDisplayStr(notification, QStringLiteral("enDevice"), Tr("Device "));
        const QString loops = QStringLiteral("Number_of_Loops");
        // All four counts get texts here, whatever the model, because this block is shared; the
        // constructor hides nl3 and nl4 afterwards where they do not apply.
        DeclareNumberedValueTexts(this, loops, QStringLiteral("nl"), 1, 4, "");

        for (const char* name :
             {"Version", "Model", "Firmware_Version", "Database_Version", "Start_Date", "Last_Modified", "CUDBVersion"})
            Disable(QString::fromLatin1(name));
        Hidden(QStringLiteral("Old_Password"));
        Hidden(QStringLiteral("Connection_Type"));
        const QString connection = QStringLiteral("Connection_Type");
        AddValueDisplayStr(connection, QStringLiteral("ctModem"), Tr("Modem"));
        AddValueDisplayStr(connection, QStringLiteral("ctComPort"), Tr("COM Port"));
        AddValueDisplayStr(connection, QStringLiteral("ctTcpIp"), Tr("TCP/IP"));

        // Daylight saving: the rule rows are edited through the DST row.
        static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
        static const char* const weeks[] = {"First", "Second", "Third", "Fourth", "Last"};
        static const char* const weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                               "Saturday"};
        // Each side builds its own property names, such as DST_Start_Month and DST_End_Month. The
        // English month, week and weekday names are the value names, so they stay untranslated and
        // only the shown text goes through Tr.
        for (const char* side : {"Start", "End"}) {
            const QString prefix = QStringLiteral("DST_") + QLatin1String(side);
            for (const char* m : months)
                AddValueDisplayStr(prefix + QStringLiteral("_Month"), QLatin1String(m), Tr(m));
            for (const char* w : weeks)
                AddValueDisplayStr(prefix + QStringLiteral("_Week"), QLatin1String(w), Tr(w));
            for (const char* d : weekdays)
                AddValueDisplayStr(prefix + QStringLiteral("_Weekday"), QLatin1String(d), Tr(d));
        }
        for (const char* name : {"DST_ADjustment", "DST_Start_Month", "DST_End_Month", "DST_Start_Week", "DST_End_Week",
                                 "DST_Start_Weekday", "DST_End_Weekday", "DST_Start_Hour", "DST_End_Hour"})
            Hidden(QString::fromLatin1(name));
        AddBaseType(QStringLiteral("DST"), TBaseType::btDaylightSaving);
        AddMaxValue(QStringLiteral("DST_ADjustment"), 255);
        AddErrors(QStringLiteral("DST_ADjustment"), TErrorType::MaxVal,
                  FormatTr("Adjustment value must be from 0 to %d", {255}));
        // Hours run from 0 to 23, so midnight is 0 and 24 is out of range.
        DeclareRange(this, QStringLiteral("DST_Start_Hour"), 0, 23, "value must be between %d and %d");
        DeclareRange(this, QStringLiteral("DST_End_Hour"), 0, 23, "value must be between %d and %d");

        // The panel's own network address: one row per group of four octets.
        DeclareOctets(this, QStringLiteral("Gateway"), Tr("Gateway"), TBaseType::btIP);
        DeclareOctets(this, QStringLiteral("IP"), Tr("IP"), TBaseType::btIP);
        DeclareOctets(this, QStringLiteral("SubNetMask"), Tr("Subnet Mask"), TBaseType::btSubnetMask);

        for (const char* name :
             {"Version", "User_Key_1_Type", "User_Key_2_Type", "User_Key_1_Enabled", "User_Key_2_Enabled", "Byte_Pool"})
            Hidden(QString::fromLatin1(name));
    });

    // Loops 3 and 4 only for the models that have them (decided once, here). Hidden values
    // are a sorted set, so declaring them last leaves the same metadata.
    const QString loops = QStringLiteral("Number_of_Loops");
    // The flag is read only while the object is being constructed; changing it later does not make
    // this code choose again for an existing panel.
    if (FourLoopFlag()) {
        ShowEnum(loops, QStringLiteral("nl3"));
        ShowEnum(loops, QStringLiteral("nl4"));
    } else {
        HideEnum(loops, QStringLiteral("nl3"));
        HideEnum(loops, QStringLiteral("nl4"));
    }
}

// Stores and announces the new value first, then clears the groups if the timer is now off. The
// clearing is one-way: going from isss10 to isssOff resets the groups' flags, and going back to
// isss10 does not restore them.
void TPropADXPanel::SetIn_Suite_Auto_Signal_Silence_Timer(const TADXInSuiteAutoSignalSilenceTimer& value)
{
    fIn_Suite_Auto_Signal_Silence_Timer = value;
    AfterSetProperty(QStringLiteral("In_Suite_Auto_Signal_Silence_Timer"));
    if (value == TADXInSuiteAutoSignalSilenceTimer::isssOff)
        ClearInSuiteSignalSilence();
}

void TPropADXPanel::ClearInSuiteSignalSilence()
{
    // The groups are reached through the QObject parent, so a panel object created without a
    // suitable owner keeps its timer value and skips this step.
    IADXCorrelationOwner* panel = CorrelationOwnerOf(parent());
    if (!panel)
        return;
    const int count = panel->GetNumCorrelation();
    // Positions count from 0, and an empty position is skipped. Each flag is cleared through the
    // group's setter, not by writing its field.
    for (int i = 0; i < count; ++i)
        if (TPropADXCorrelation* group = panel->GetCorrelation(i))
            group->SetInSuite_Signal_Silence(false);
}

TNoYes TPropADXPanel::Daylight_Saving_Time()
{
    static const TPropKey key(QStringLiteral("Daylight_Saving_Time"));
    // This must run before the field is used, so that the row's visibility and the returned value
    // both reflect the field as the read leaves it.
    BeforeGetProperty(key);
    Show(QStringLiteral("DST"), fDaylight_Saving_Time == TNoYes::Yes);
    return fDaylight_Saving_Time;
}

void TPropADXPanel::SetDaylight_Saving_Time(const TNoYes& value)
{
    // AfterSetProperty receives only the property's name, so the field must already hold the new
    // value when it runs.
    fDaylight_Saving_Time = value;
    AfterSetProperty(QStringLiteral("Daylight_Saving_Time"));
    Show(QStringLiteral("DST"), value == TNoYes::Yes);
}

} // namespace zel
