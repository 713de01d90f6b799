/*
 * Translates the number of a tree node into a TNodeAction that says what selecting it does. The
 * number is read as a path of decimal digits: the first names the panel code and the following
 * ones narrow down the sub-node. NodeAction looks at the range or the leading digit and hands the
 * number to the builder for containers, conventional panels or addressable panels. Each builder
 * fills a fresh action, and a number it does not recognise gives a default one, whose Valid() is
 * false. The calls share no changing state.
 */
#include "app/mainwindow/NodeDispatchTable.h"

#include "app/project/ProjectNodeCodes.h"

namespace zel {

namespace {

// The topic name is appended directly, so both folders must keep their trailing backslash. They
// are built during static initialization, so NodeAction must not be called from another file's
// static initializer.
const QString kConvHelp = QStringLiteral("TOR_CONV\\");
const QString kVoxHelp = QStringLiteral("TOR_VOX\\");

TNodeAction Container(int code)
{
    // The code is used as the index into both arrays, which therefore share one order and need a
    // code from 0 to 2. The range test in NodeAction is the only check.
    static const char* const topics[] = {"Project", "Region", "Site"};
    static const TNodeObject objects[] = {TNodeObject::Project, TNodeObject::Region, TNodeObject::Site};
    TNodeAction a;
    a.Family = TNodeFamily::Container;
    a.Object = objects[code];
    a.Help = QString::fromLatin1(topics[code]);
    return a;
}

TPanelType DisplayModelOf(int c)
{
    static const TPanelType models[] = {TPanelType::TorA, TPanelType::TorB, TPanelType::TorC,
                                        TPanelType::VoxA, TPanelType::VoxB, TPanelType::VoxC};
    // Code 3 gives the first model and code 8 the last; any other value would read outside the
    // array.
    return models[c - 3];
}

TNodeAction Conventional(int c, int code)
{
    TNodeAction a;
    a.Family = TNodeFamily::Conventional;
    a.PanelCode = c;
    a.DisplayModel = DisplayModelOf(c);
    a.Page = QStringLiteral("Panel");
    const bool vox = c >= 6;
    const QString f = vox ? kVoxHelp : kConvHelp;
    // For panel code 4, b is 40 and d is 44. Its zones then start at 420, its NACs at 431, the
    // dialer pages at 441 and the dialer objects at 4411.
    const int b = 10 * c;
    const int d = b + 4;
    auto dialer = [&a](const char* sub) {
        a.Page = QStringLiteral("Dialer");
        a.SubPage = QString::fromLatin1(sub);
    };

    // Branches that set no Object leave it Cleared, so group nodes such as b + 2 turn the page and
    // show help but put nothing in the inspector.
    if (code == c) {
        a.Object = TNodeObject::Panel;
    } else if (code == b) {
        a.Object = TNodeObject::Contact;
    } else if (code == b + 1) {
        a.Object = TNodeObject::Banner;
    } else if (code == b + 2) {
        a.Help = f + QStringLiteral("IDCs");
    } else if (code == b + 3) {
        a.Help = f + QStringLiteral("NACs");
    } else if (code == d) {
        dialer("Configuration");
        a.Help = kConvHelp + QStringLiteral("Dialer");
    } else if (code == b + 5) {
        a.Page = QStringLiteral("Peripherals");
        // The topic is spelled differently in the two folders, so it cannot be built from f like
        // the others.
        a.Help = vox ? kVoxHelp + QStringLiteral("Peripherals") : kConvHelp + QStringLiteral("PERIPHERALS");
    } else if (code >= (b + 2) * 10 && code < (b + 2) * 10 + ZoneCountOfCode(c)) {
        // Zone codes count from zero and the index from one: for panel code 4, 420 is zone 1. The
        // panel's zone count sets the upper end.
        a.Object = TNodeObject::IdcZone;
        a.Index = code - (b + 2) * 10 + 1;
        a.Rules = TNodeRules::Zone;
    } else if (code > (b + 3) * 10 && code <= (b + 3) * 10 + NacCountOfCode(c)) {
        // NAC codes count from one, unlike the zones: for panel code 4, 431 is NAC 1 and 430
        // matches nothing.
        a.Object = TNodeObject::NacZone;
        a.Index = code - (b + 3) * 10;
        a.Rules = TNodeRules::Nac;
    } else if (code == d * 10 + 1) {
        dialer("Configuration");
        a.Help = kConvHelp + QStringLiteral("Dialer_Configuration");
    } else if (code == d * 10 + 2) {
        dialer("Accounts");
        a.Help = f + QStringLiteral("Accounts");
    } else if (code == d * 10 + 3) {
        dialer("System");
        a.Help = f + QStringLiteral("Events");
    } else if (code == d * 100 + 11) {
        dialer("Configuration");
        a.Object = TNodeObject::Dialer;
        a.Help = kConvHelp + QStringLiteral("Dialer_Basic_Configuration");
    } else if (code == d * 100 + 12) {
        dialer("Configuration");
        a.Object = TNodeObject::DialerConfiguration;
        a.Help = kConvHelp + QStringLiteral("Dialer_Advance_Configuration");
    } else if (code == d * 100 + 21 || code == d * 100 + 22) {
        dialer("Accounts");
        a.Object = TNodeObject::Account;
        // For panel code 3, d is 34, so 3421 gives account 1 and 3422 account 2.
        a.Index = code - d * 100 - 20;
    } else if (code >= d * 100 + 31 && code <= d * 100 + 33) {
        static const char* const pages[] = {"System", "IDC", "NAC"};
        // The last digit picks both the page and the list number: for panel code 3, 3432 turns to
        // "IDC" with Index 2.
        dialer(pages[code - d * 100 - 31]);
        a.Object = TNodeObject::EventsListSelection;
        // Must stay in step with the fixed 4 that the Restore branch uses as the next number of
        // the series.
        a.Index = code - d * 100 - 30;
    } else if (code == d * 100 + 34 && !vox) {
        dialer("Restore");
        a.Object = TNodeObject::EventsListSelection;
        a.Index = 4;
        a.NeedsTorDact = true;
    } else {
        // Drops the family and page already filled in, so an unknown sub-node of a known panel is
        // invalid as a whole.
        return {};
    }
    return a;
}

TNodeAction Addressable(int code)
{
    TNodeAction a;
    a.Family = TNodeFamily::Addressable;
    a.PanelCode = kAddressableCode;
    auto page = [&a](const char* name) { a.Page = QString::fromLatin1(name); };
    auto numbered = [&a](TNodeObject object, int index) {
        a.Object = object;
        a.Index = index;
    };
    // Nodes that open a window keep the current page, and the selection goes to the panel node.
    auto window = [&a](TNodeWindow w) {
        a.Window = w;
        a.Object = TNodeObject::Unchanged;
        a.SelectsPanelNode = true;
    };

    switch (code) {
    case 9: case 11: page("Panel"); a.Object = TNodeObject::Panel; return a;
    case 90: page("Panel"); a.Object = TNodeObject::Contact; return a;
    case 91: page("Panel"); a.Object = TNodeObject::Banner; return a;
    case 92: page("NACs"); a.Help = kVoxHelp + QStringLiteral("NACs"); return a;
    case 93: window(TNodeWindow::ZoneEditor); return a;
    case 910: window(TNodeWindow::CorrelationEditor); return a;
    case 911: window(TNodeWindow::UserKeyEditor); return a;
    case 94: page("CMS"); a.Help = QStringLiteral("ADX\\Accounts"); return a;
    case 941: page("CMS"); a.Object = TNodeObject::TelcoDialer; return a;
    case 942: page("CMS"); return a;
    // 943 is account 1 and 944 account 2.
    case 943: case 944: page("CMS"); numbered(TNodeObject::TelcoAccount, code - 942); return a;
    case 945:
        page("CMS");
        a.Help = QStringLiteral("ADX_CU_EMBED.chm::\\Embedded_Topics\\ADX\\Accounts.HTM");
        a.HelpIsFullPath = true;
        return a;
    case 946: page("CMS"); a.Object = TNodeObject::OffPremiseDefaults; a.ShowAlone = true; return a;
    case 95: page("Communication"); a.Object = TNodeObject::ConnectionSettings; return a;
    case 951: case 952: case 953: {
        static const TNodeObject methods[] = {TNodeObject::Modem, TNodeObject::ComPort, TNodeObject::TcpIp};
        page("Communication");
        // Gives 0, 1 or 2, which serves both as the connection method and as the index into
        // methods, so the array must keep that order.
        a.ConnectionMethod = code - 951;
        a.Object = methods[a.ConnectionMethod];
        a.ShowAlone = true;
        return a;
    }
    case 96: page("Events"); a.Object = TNodeObject::EventList; return a;
    case 97: page("Printer"); a.Object = TNodeObject::Printer; a.ShowAlone = true; return a;
    case 98: page("Annunciators"); return a;
    case 99: page("Devices"); return a;
    case 991: window(TNodeWindow::DeviceConfiguration); return a;
    case 992: window(TNodeWindow::LoopMap); return a;
    default: break;
    }
    // The numbered runs start at one: 921 is NAC 1, 988 annunciator 8, 9421 IP dialer 1 and 9458
    // IP account 8. None of them overlaps a case above.
    if (code >= 921 && code <= 924) {
        page("NACs");
        numbered(TNodeObject::NacZone, code - 920);
    } else if (code >= 981 && code <= 988) {
        page("Annunciators");
        numbered(TNodeObject::Annunciator, code - 980);
    } else if (code >= 9421 && code <= 9428) {
        page("CMS");
        numbered(TNodeObject::IpDialer, code - 9420);
    } else if (code >= 9451 && code <= 9458) {
        page("CMS");
        numbered(TNodeObject::IpAccount, code - 9450);
    } else {
        return {};
    }
    return a;
}

// The panel code a conventional code belongs to (3 to 8), 0 for none.
int ConventionalPanelOf(int code)
{
    if (code >= 3 && code <= 8)
        return code;
    // Finds the divisor that leaves a single digit: 421 / 10 is 42 and is passed over, 421 / 100
    // is 4 and is the panel code. Numbers of five or more digits never get down to one digit and
    // end at 0.
    for (int div : {10, 100, 1000}) {
        // b..b+5 (two digits), IDC/NAC/dk (three digits), dkl (four digits)
        const int c = code / div;
        if (c >= 3 && c <= 8 && code >= div && code < div * 10)
            return c;
    }
    return 0;
}

} // namespace

TNodeAction NodeAction(int code)
{
    if (code >= kProjectCode && code <= kSiteCode)
        return Container(code);
    // Addressable codes all start with 9 (and 11 stands for 9).
    if (code == 11)
        return Addressable(code);
    const QString digits = QString::number(code);
    // Has to cover the whole family by its first digit, since the sub-nodes have two to four
    // digits and ConventionalPanelOf accepts only 3 to 8.
    if (code > 0 && digits.startsWith(QLatin1Char('9')))
        return Addressable(code);
    // Only the first digit is settled here. 49 passes as panel code 4, and Conventional then
    // rejects it.
    if (const int c = ConventionalPanelOf(code))
        return Conventional(c, code);
    return {};
}

} // namespace zel
