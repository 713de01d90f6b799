// The translatable text catalogue: its texts are in the program's string table, letter for
// letter, and translate by their wording.

#include "core/ResStrings.h"
#include "core/StringTable.h"
#include "core/TextCatalogue.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Texts each block of the catalogue must hold, letter for letter.
const char* const kTellingTexts[] = {
    "System", "Events", "IDC", "NAC", "Label",
    "US", "Canada", "Other", "COM1", "Account 1", "Both", "Alarm unverified", "Single Line DIALER",
    "Modem Only", "Tone", "Administrator", "Not Present", "Continuous Silenceable", "Coder - 120 SPM",
    "Zone Device Reporting",
    "AC Failure", "Battery Missing", "CMS Test Abnormal", "Phone Line 2 Trouble", "XFMR 2 Trouble",
    "Test Activation", "ForceDisable", "Latched", "High Sensitivity", "Draft", "Archive", "In", "Out",
    "Primary Activation",
    "Market Code", "Last Modified", "In Suite Auto Signal Silence Cancel", "Reset Inhibit",
    "Panel Operating Mode", "Rings To Answer", "Project Name",
    "Smoke Verified", "Heat ROR", "Duct Supervisory Non-Latching", "Pull Station Class A", "Relay Silence NC",
    "Printer Unsupervised", "Annunciator LED CC",
    "Panel Event Alarm", "Dirty Alert", "Personality Fault", "Brand (Compatibility) Fault",
    "A Balanced Map has been detected", "Actual map does not match expected map",
    "No mapping error was detected.", "Greater than 125 End of Lines on the Loop",
    "Query Map Result", "Find Serial Number", "Assign Short Address", "Write Value to EEPROM", "Read Sensor Values",
    "AC_Failure", "Dialer_Delivery_Failure", "Xfrmr_2_Trouble", "Low_Battery", "Transformer_2_Trouble",
    "Loop 1 Initializing", "Loop 2 Map Mismatch", "System Startup", "Reset/Sil Inhibit", "Dialer Deliver Fail.",
    "Annunciator 8 Fault",
    "MEMORY FAIL", "THIRDWIRE TROUBLE", "OPTICAL QUIESCENT (8 filter) TOO LOW", "Ambient light 4x in a row too high.",
    "ION SLOPE TOO STEEP", "EXTERNAL D LINE SHORT",
    "Loop 2 Available", "CRC Table fault", "NO ERROR", "MAP CMD FAILURE", "PROCESS CHAIN ERROR 3", "EOL CHECK ERROR",
    "Query End Of Line", "Enable Visible LED", "Output Sync Pulse",
    "AC Brownout Active", "A.C. loss", "WALK TEST MODE activated", "ALARM SILENCE activated",
    "Project", "Region ", "Site ", "NAC Zone 4", "Off Premises Defaults", "Modem", "PRINTER", "IP Account 8",
    "IP Dialer 1", "Inactive",
    "Loop 1 Interface Card Fault", "Loop 2 Address Zero", "User Set Unattended Download",
    "Net Receiver 8 Configuration Trouble", "IP Gateway Trouble", "Printer Fault",
    "Event Loop 1 Initializing", "Event Common Trouble for Telco", "Telco Account", "Passcode",
    "Dialer Basic Configuration", "Event System XFMR2 Trouble", "Event Restore Restore",
    " for ", " to ", " Done", " Loop ", " Device ", " Event ", "Fault",
    "Unlatch Outputs", "Continuous Non-Silenceable (Latched)", "Relay Non-Silence NO (Latched)",
    "Supervised Outputs Latched Class A", "Abort", "Manual", "Release1", "Prerelease2",
    "TCP IP Port", "Account Restoration", "Loop %d Device %3.3d", "Heat Fixed + CO Alarm",
    "Panel Name Cannot be Blank", "Configuration Errors", "Validation is completed.", "User name cannot be Empty.",
    " of Loop %d", " and ",
    "Loop 3 Initializing", "Loop 4 Map In Progress", "EEPROM Fault", "Loader Mode", "All New Starts",
    "Device Configuration required", "Spare",
    // look-alikes kept apart
    "Supervised Output Class A", "Supervised Class A", "Continuous Non-Silenceable", "Continuous Non Silenceable",
    "Disabe Visible LED", "Maximum devices has exeeded on Loop",
};

// The identifier of the first entry with exactly that text; empty when there is none.
QString KeyOf(const char* text)
{
    // The table is searched from its start, so when two entries share a text the earlier one's
    // identifier is returned. Both sides are decoded from UTF-8 and compared whole: letter case,
    // blanks and hyphens count, which is how "Continuous Non-Silenceable" and "Continuous Non
    // Silenceable" stay two texts.
    for (const TStringEntry& e : ProgramStrings())
        if (QString::fromUtf8(e.Text) == QString::fromUtf8(text))
            return QString::fromLatin1(e.Key);
    // A missing text shows only through isEmpty(); a caller that joins the result into a longer
    // string gets no other sign of it.
    return QString();
}

TEST(TextCatalogue, EveryTellingTextIsInTheStringTable)
{
    // EXPECT lets the loop run on, so one run reports each missing text. The quotes in the message
    // make leading and trailing blanks visible, as in " for " or "Region ".
    for (const char* text : kTellingTexts)
        EXPECT_FALSE(KeyOf(text).isEmpty()) << '"' << text << '"';
    // The catalogue is part of the program's table, with identifiers of its own.
    const std::span<const TStringEntry> catalogue = TextCatalogueStrings();
    // ASSERT stops the test here when the list is too short, because front() and back() below are
    // undefined on an empty span.
    ASSERT_GT(catalogue.size(), 500u);
    // KeyOf searches the whole program table, so this also fails when an earlier entry with
    // another identifier has the same text as the catalogue's first one.
    EXPECT_EQ(KeyOf(catalogue.front().Text), QStringLiteral("SCat01_001"));
    // Only the prefix is checked for the last entry, so texts can be appended without touching
    // this line.
    EXPECT_TRUE(KeyOf(catalogue.back().Text).startsWith(QLatin1String("SCat")));
}

TEST(TextCatalogue, TextsTranslateByTheirWholeWording)
{
    QTemporaryDir dir;
    // The name before the dot must agree with the base name handed to TResStrings below.
    QFile f(dir.filePath(QStringLiteral("Zelcor.FRC")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each line is written as identifier=translation, with the identifier looked up by wording so
    // that a renumbered catalogue does not break the test. The blanks around "pour" and around the
    // accented letter belong to the translation and must survive reading. The bytes C3 A0 are that
    // letter in UTF-8.
    f.write((KeyOf("NO ERROR") + "=AUCUNE ERREUR\n" + KeyOf(" for ") + "= pour \n" + KeyOf(" to ") + "= \xC3\xA0 \n"
             + KeyOf("Loop 2 Available") + "=Boucle 2 disponible\n")
                .toUtf8());
    // Closing flushes the buffered lines to disk before TResStrings reads them.
    f.close();
    // The locale comes in through a function, so the result does not depend on the language
    // settings of the machine that runs the test.
    const TResStrings french(dir.path(), QStringLiteral("Zelcor"), [] { return QLocale(QStringLiteral("fr_CA")); });

    // A lookup document's text is translated, also when it differs only in letter case.
    EXPECT_EQ(french.Translate(QStringLiteral("NO ERROR")), QStringLiteral("AUCUNE ERREUR"));
    EXPECT_EQ(french.Translate(QStringLiteral("No Error")), QStringLiteral("AUCUNE ERREUR"));
    // A trailing blank makes it another text, shown as it is.
    EXPECT_EQ(french.Translate(QStringLiteral("NO ERROR ")), QStringLiteral("NO ERROR "));
    EXPECT_EQ(french.Translate(QStringLiteral("Loop 2 Available")), QStringLiteral("Boucle 2 disponible"));
    // A composed text is translated piece by piece, not as a whole.
    EXPECT_EQ(french.Translate(QStringLiteral("Event Common Trouble")) + french.Translate(QStringLiteral(" for "))
                  + QStringLiteral("Telco"),
              QStringLiteral("Event Common Trouble pour Telco"));
    EXPECT_EQ(french.Translate(QStringLiteral(" to ")), QString::fromUtf8(" \u00e0 "));
    // Without its blanks the word is not the entry " for ", so it comes back untranslated. A
    // composed text must therefore pass its pieces with the blanks included.
    EXPECT_EQ(french.Translate(QStringLiteral("for")), QStringLiteral("for"));
}

} // namespace
} // namespace zel
