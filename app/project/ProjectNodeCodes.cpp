/*
 * Gives each panel type its tree code, picture and counts, and builds the nodes shown under a
 * panel. The tree code leads the way: PanelSubNodes takes it from the type and picks the
 * conventional or the addressable nodes by it, and the zone and NAC counts are read from the same
 * code. NodeText turns a finished node into the text to show.
 */
#include "app/project/ProjectNodeCodes.h"

#include "core/CommonRoutines.h"

namespace zel {

bool IsAddressableType(TPanelType type)
{
    // Depends on the order of TPanelType: the addressable types must stand from QorA on, with the
    // conventional ones before it.
    return static_cast<int>(type) >= static_cast<int>(TPanelType::QorA);
}

// Types of the same size in the Qor, Vox and Tornel families share a code, while the Tor types
// have codes 3 to 5 to themselves. A type without a case here is taken as addressable.
int PanelNodeCode(TPanelType type)
{
    switch (type) {
    case TPanelType::TorA: return 3;
    case TPanelType::TorB: return 4;
    case TPanelType::TorC: return 5;
    case TPanelType::QorD: case TPanelType::VoxA: case TPanelType::TornelA: return 6;
    case TPanelType::QorE: case TPanelType::VoxB: case TPanelType::TornelB: return 7;
    case TPanelType::QorF: case TPanelType::VoxC: case TPanelType::TornelC: return 8;
    default: return kAddressableCode;
    }
}

// Types that share a code from 6 to 8 share a picture too; the addressable types each have their
// own.
int PanelImageIndex(TPanelType type)
{
    switch (type) {
    case TPanelType::TorA: return 3;
    case TPanelType::TorB: return 5;
    case TPanelType::TorC: return 7;
    case TPanelType::QorD: case TPanelType::VoxA: case TPanelType::TornelA: return 9;
    case TPanelType::QorE: case TPanelType::VoxB: case TPanelType::TornelB: return 11;
    case TPanelType::QorF: case TPanelType::VoxC: case TPanelType::TornelC: return 13;
    case TPanelType::QorA: return 16;
    case TPanelType::QorB: return 20;
    case TPanelType::QorC: return 24;
    case TPanelType::KvrA: return 17;
    case TPanelType::KvrB: return 21;
    case TPanelType::KvrC: return 23;
    case TPanelType::WydA: return 18;
    case TPanelType::WydB: return 22;
    case TPanelType::WydC: return 25;
    case TPanelType::SarnA: return 15;
    case TPanelType::SarnB: return 19;
    }
    // Reached only by a value without a case above; it gets the picture of TorA.
    return 3;
}

int ZoneCountOfCode(int panelCode)
{
    switch (panelCode) {
    case 3: case 6: return 3;
    case 4: case 7: return 5;
    case 5: case 8: return 10;
    default: return 0;
    }
}

int NacCountOfCode(int panelCode)
{
    // Without this test a code outside 3 to 8, which has no zones, would fall through to 2 NACs.
    if (panelCode < 3 || panelCode > 8)
        return 0;
    return ZoneCountOfCode(panelCode) == 10 ? 4 : 2;
}

int ZoneCount(TPanelType type) { return ZoneCountOfCode(PanelNodeCode(type)); }
int NacCount(TPanelType type) { return NacCountOfCode(PanelNodeCode(type)); }

namespace {

TNodeSpec Leaf(int code, const QString& text, int number = 0) { return TNodeSpec{code, text, number, {}}; }

// Builds codes by adding digits to the panel's code c. For c = 5, b is 50 and d is 54: IDCs is 52,
// NACs 53, Events dk(3) = 543 and its System node dkl(3, 1) = 5431.
std::vector<TNodeSpec> ConventionalSubNodes(TPanelType type, int c)
{
    const int b = 10 * c;
    const int d = b + 4;
    auto dk = [d](int k) { return d * 10 + k; };
    auto dkl = [d](int k, int l) { return d * 100 + 10 * k + l; };

    TNodeSpec idcs = Leaf(b + 2, QStringLiteral("IDCs"));
    // Counts the codes from 0 and the shown numbers from 1, so that ten zones fit in one digit.
    // For c = 5, IDC 1 is 520 and IDC 10 is 529; counted from 1, the tenth would be 530, under the
    // NACs.
    for (int i = 1; i <= ZoneCountOfCode(c); ++i)
        idcs.Children.push_back(Leaf((b + 2) * 10 + i - 1, QStringLiteral("IDC "), i));
    TNodeSpec nacs = Leaf(b + 3, QStringLiteral("NACs"));
    // Here the codes start at 1: for c = 5 the four NACs are 531 to 534.
    for (int i = 1; i <= NacCountOfCode(c); ++i)
        nacs.Children.push_back(Leaf((b + 3) * 10 + i, QStringLiteral("NAC "), i));

    TNodeSpec events = Leaf(dk(3), QStringLiteral("Events"));
    events.Children = {Leaf(dkl(3, 1), QStringLiteral("System")), Leaf(dkl(3, 2), QStringLiteral("IDC ")),
                       Leaf(dkl(3, 3), QStringLiteral("NAC "))};
    // Must come before the dialer is built, since its list takes a copy of events; a node added
    // later would not show.
    if (type == TPanelType::TorA || type == TPanelType::TorB || type == TPanelType::TorC)
        events.Children.push_back(Leaf(dkl(3, 4), QStringLiteral("Restore")));
    TNodeSpec dialer = Leaf(d, QStringLiteral("Dialer"));
    dialer.Children = {
        TNodeSpec{dk(1), QStringLiteral("Configuration"), 0,
                  {Leaf(dkl(1, 1), QStringLiteral("Basic Configuration")),
                   Leaf(dkl(1, 2), QStringLiteral("Advanced Configuration"))}},
        TNodeSpec{dk(2), QStringLiteral("Accounts"), 0,
                  {Leaf(dkl(2, 1), QStringLiteral("Account "), 1), Leaf(dkl(2, 2), QStringLiteral("Account "), 2)}},
        events,
    };
    return {Leaf(b, QStringLiteral("Contact")), Leaf(b + 1, QStringLiteral("Banner")), idcs, nacs, dialer,
            Leaf(b + 5, QStringLiteral("Peripherals"))};
}

// The codes are written out and not worked out from a panel code, so they are the same for every
// type that comes here.
std::vector<TNodeSpec> AddressableSubNodes()
{
    TNodeSpec ipDialers = Leaf(942, QStringLiteral("IP Dialers "));
    TNodeSpec ipAccounts = Leaf(945, QStringLiteral("IP Accounts"));
    // Both lists are filled before cms copies them. IP Dialer 8 gets 9428 and the eighth IP
    // account 9458.
    for (int i = 1; i <= 8; ++i) {
        ipDialers.Children.push_back(Leaf(9420 + i, QStringLiteral("IP Dialer "), i));
        ipAccounts.Children.push_back(Leaf(9450 + i, QStringLiteral("IP Account"), i));
    }
    TNodeSpec cms{94, QStringLiteral("CMS"), 0,
                  {Leaf(941, QStringLiteral("Telco Dialer")), Leaf(943, QStringLiteral("Telco Account "), 1),
                   Leaf(944, QStringLiteral("Telco Account "), 2), ipDialers, ipAccounts,
                   Leaf(946, QStringLiteral("Off Premises Defaults"))}};
    TNodeSpec annunciators = Leaf(98, QStringLiteral("Annunciators"));
    for (int i = 1; i <= 8; ++i)
        annunciators.Children.push_back(Leaf(980 + i, QStringLiteral("Annunciator "), i));
    // The parent cannot be told from a code by dropping its last digit: 910 and 911 stand at the
    // top level beside Banner, 91, and not under it.
    return {Leaf(90, QStringLiteral("Contact")),
            Leaf(91, QStringLiteral("Banner")),
            Leaf(92, QStringLiteral("NACs")),
            Leaf(93, QStringLiteral("Zones")),
            Leaf(910, QStringLiteral("Correlations")),
            Leaf(911, QStringLiteral("User Keys")),
            cms,
            TNodeSpec{95, QStringLiteral("Communication"), 0,
                      {Leaf(951, QStringLiteral("Modem")), Leaf(952, QStringLiteral("COM Port")),
                       Leaf(953, QStringLiteral("TCP/IP"))}},
            Leaf(96, QStringLiteral("Events")),
            Leaf(97, QStringLiteral("Printer")),
            annunciators,
            TNodeSpec{99, QStringLiteral("Devices"), 0,
                      {Leaf(991, QStringLiteral("Configuration")), Leaf(992, QStringLiteral("Map"))}}};
}

} // namespace

std::vector<TNodeSpec> PanelSubNodes(TPanelType type)
{
    const int c = PanelNodeCode(type);
    return c == kAddressableCode ? AddressableSubNodes() : ConventionalSubNodes(type, c);
}

QString NodeText(const TNodeSpec& spec)
{
    const QString text = LocalizeText(spec.Text);
    // Number 0 means a node without a number. The number is joined on directly, so a gap comes
    // from the blank at the end of the text: "NAC " and 2 give "NAC 2".
    return spec.Number > 0 ? text + QString::number(spec.Number) : text;
}

} // namespace zel
