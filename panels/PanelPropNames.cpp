/*
 * Turns a property name and its text value into one XML attribute and back. Storing and loading
 * take the same path: the name is looked up in a table, its position picks the rule in a parallel
 * list, and only then is the element asked for and the value converted. The functions keep nothing
 * between calls; the rules and the element come from the caller. Since name and rule meet by
 * position alone, a table and its rule lists must change together.
 */
#include "panels/PanelPropNames.h"

#include "core/StringCipher.h"

namespace zel {

// A name inserted or moved here shifts the position of others, so a rule list written for this
// table has to shift the same way.
const QStringList PanelPropNames = {
    "Panel_Name", "Model", "Version", "Dialer_Version", "Revision_Level", "Marketplace",
    "Daylight_Saving_Time", "Auto_Signal_Silence", "Aux_Power_Reset", "Start_Date", "Reset_Inhibit",
    "Last_Modified", "Passcode", "Old_Passcode", "Dialer_Model", "AC_Fail_Delay", "Panel_Operating_Mode",
    "Enable_Passcode", "Auto_NAC_Silence", "RRM_Mode", "WaterFlow_Delay", "Disable_Lockout"};

const QStringList ContactPropNames = {"Contact_Name", "Address_Line_1", "Address_Line_2", "City",
                                      "State", "Country", "Postal_Code", "Phone", "Fax",
                                      "E_Mail_Address", "Comment"};

const QStringList IDCZonePropNames = {"IDC_Class", "Description", "Act_Reporting", "Trbl_Reporting",
                                      "Zone_Type", "NAC_Zone_1", "NAC_Zone_2", "NAC_Zone_3", "NAC_Zone_4",
                                      "Matrix_RRM_Relay", "Service_Detector_Enable", "Non_Latching",
                                      "Coder1", "Coder2", "Coder3", "Coder4"};

const QStringList NACZonePropNames = {"NAC_Class", "Description", "Output_Type", "Silenceable", "Trbl_Reporting"};

const QStringList DialerPropNames = {
    "Dialer_Mode", "Phone_Number", "CallBack_Enable", "CallBack_Number", "AC_Fail_Delay",
    "Addr_AC_Fail_Delay", "Line_1_Dialing", "Line_2_Dialing", "Swinger_Shutdown", "Transmission_Test_Time",
    "Transmission_Test_Frequency", "Ring_Type", "Rings_To_Answer", "Addr_Transmission_Test_Frequency",
    "ACCOUNT_1_RESTORE", "ACCOUNT_2_RESTORE", "GROUND_FAULT", "BLIND_CALL_DIAL", "TEST_MESSAGE_FREQUENCY",
    "DST_ADJUSTMENT", "DST_START_MONTH", "DST_END_MONTH", "DST_START_WEEK", "DST_END_WEEK",
    "DST_START_WEEKDAY", "DST_END_WEEKDAY", "DST_START_HOUR", "DST_END_HOUR", "Conv_Vox_AC_Fail_Delay",
    "Line_1_Cut_Duration", "Line_2_Cut_Duration", "Calling_Party_Disconnect", "Dial_Tone_TimeOut",
    "Refresh_Rate", "DTML_Level", "DTMT_Level", "Byte_Pool", "Advance_Configuration"};

const QStringList DialerConfigPropNames = {"Line_1_Cut_Duration", "Line_2_Cut_Duration", "Calling_Party_Disconnect",
                                           "Dial_Tone_TimeOut"};

const QStringList AccountPropNames = {"Account_ID", "Event_Format", "Send_Restoral", "Primary_Phone",
                                      "Secondary_Phone", "Retry_Count", "Retry_Time", "Account_Restoration",
                                      "Account_Reporting"};

const QStringList EventPropNames = {"Event", "_42_Event_Digit_1", "_42_Event_Digit_2", "CID",
                                    "Act_42_Digit_1", "Act_42_Digit_2", "Res_42_Digit_1", "Res_42_Digit_2"};

// Account at position 4 pushes the digit names after it one down from EventPropNames:
// Act_42_Digit_1 is 4 there and 5 here, so one rule list cannot serve both tables.
const QStringList SystemEventPropNames = {"Event", "_42_Event_Digit_1", "_42_Event_Digit_2", "CID", "Account",
                                          "Act_42_Digit_1", "Act_42_Digit_2", "Res_42_Digit_1", "Res_42_Digit_2"};

const QStringList RestoreEventPropNames = {"Event", "IDC_42_Restore_First_Digit", "NAC_42_Restore_First_Digit",
                                           "System_42_Restore_First_Digit"};

const QStringList RemoteModulePropNames = {"RSI_A", "RZI1_A", "RZI2_A", "RRM1_A", "RRM2_A", "RRM3_A", "RRM4_A",
                                           "RSI_B", "RZI1_B", "RZI2_B", "RRM1_B", "RRM2_B", "RRM3_B", "RRM4_B"};

// Scans from the front, so the first row wins should two names differ only in letter case.
int PropNameIndex(const QStringList& table, const QString& propName)
{
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table.at(i).compare(propName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString ToStoredValue(const TAttrRule& rule, const QString& value)
{
    switch (rule.conversion) {
    case TValueConversion::Prefix:
        // Cuts by count, so a value reads back the same only if it began with the rule's
        // two-letter prefix: with prefix "zt", "ztSmoke" is stored as "Smoke".
        return value.mid(2);
    case TValueConversion::Cipher:
        return EncryptText(value);
    case TValueConversion::AsIs:
    case TValueConversion::Comment:
        break;
    }
    return value;
}

QString FromStoredValue(const TAttrRule& rule, const QString& stored)
{
    // Tested before the conversion, or an empty attribute under a Prefix rule would read as the
    // bare prefix, which looks like a value.
    if (stored.isEmpty())
        return stored;
    switch (rule.conversion) {
    case TValueConversion::Prefix:
        return QLatin1String(rule.prefix) + stored;
    case TValueConversion::Cipher:
        return DecryptText(stored);
    case TValueConversion::Comment: {
        // A comment saved by us keeps its carriage returns; one from elsewhere may hold bare line
        // feeds. Either way every line break reads as one carriage return and line feed.
        QString text = stored;
        // Pairs are first reduced to bare line feeds, otherwise the next step would double their
        // carriage return: "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return text;
    }
    case TValueConversion::AsIs:
        break;
    }
    return stored;
}

const TAttrRule* FindAttrRule(const QStringList& table, const TAttrRules& rules, const QString& propName)
{
    const int index = PropNameIndex(table, propName);
    // A rule list may be shorter than its table: with 3 rules, the name at position 3 or later
    // counts as not mapped.
    if (index < 0 || index >= int(rules.size()) || !rules[std::size_t(index)].attr)
        return nullptr;
    // Points into the caller's list, so it is good only while that list lives and is not resized.
    return &rules[std::size_t(index)];
}

bool StoreMappedValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                      const QString& value, const std::function<TXMLNode()>& element)
{
    const TAttrRule* rule = FindAttrRule(table, rules, propName);
    if (!rule)
        return false;
    TXMLNode target = element();
    if (target.IsNull())
        return false; // no document open: nothing to store to
    // The value the element already holds is left as it is: a code put back or stored again
    // keeps its ciphertext, and the document stays unchanged.
    if (FromStoredValue(*rule, target.GetAttribute(rule->attr)) == value)
        return true;
    // Reached only when the value differs from what the element reads as; an empty value for an
    // attribute that already reads empty writes nothing and still returns true.
    target.SetAttribute(rule->attr, ToStoredValue(*rule, value));
    return true;
}

QString LoadMappedValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                        const std::function<TXMLNode()>& element)
{
    const TAttrRule* rule = FindAttrRule(table, rules, propName);
    if (!rule)
        return {};
    const TXMLNode source = element();
    // An empty result does not tell a missing element from an empty attribute.
    return source.IsNull() ? QString() : FromStoredValue(*rule, source.GetAttribute(rule->attr));
}

} // namespace zel
