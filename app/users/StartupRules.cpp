/*
 * Works out what the main window offers from the product channel, the user's authority and the
 * open panel. AddPanelItems and MigrateCaption choose by channel, while MenusByRights combines the
 * panel family with the answers of HasRight. No state is kept between calls, so the caller asks
 * again whenever one of these inputs changes.
 */
#include "app/users/StartupRules.h"

#include "core/CommonRoutines.h"
#include "core/UserRights.h"
#include "schemas/DocumentSeeding.h"

namespace zel {

TChannel ChannelFromExecutableName(const QString& executablePath) { return ChannelFromFileName(executablePath); }

std::array<TAddPanelItem, 9> AddPanelItems(TChannel channel)
{
    using P = TPanelType;
    // The dialer group holds captions only, because its models are the same in each channel; the
    // addressable group varies in both model and caption.
    struct TGroups {
        const char* Dialer[3];
        P Addressable[3];
        const char* AddressableNames[3];
    };
    const auto groups = [channel]() -> TGroups {
        switch (channel) {
        case TChannel::Qor:
        case TChannel::ADX_Qor:
            return {{"QorD", "QorE", "QorF"}, {P::QorA, P::QorB, P::QorC}, {"QorA", "QorB", "QorC"}};
        case TChannel::KVR:
        case TChannel::ADX_KVR:
            return {{"VoxA", "VoxB", "VoxC"}, {P::KvrA, P::KvrB, P::KvrC}, {"KvrA", "KvrB", "KvrC"}};
        case TChannel::ADX_Wyd:
            return {{"VoxA", "VoxB", "VoxC"}, {P::WydA, P::WydB, P::WydC}, {"WydA", "WydB", "WydC"}};
        case TChannel::ADX_Sarn:
            // The third item stays hidden: the brand has two models only.
            return {{"TornelA", "TornelB", "TornelC"}, {P::SarnA, P::SarnB, P::SarnB}, {"SarnA", "SarnB", "SarnC"}};
        // A channel without a case of its own is treated as Pelk. Its addressable entries are
        // filled in all the same, and IsAddressableChannel decides whether they show.
        case TChannel::Pelk:
        default:
            return {{"TornelA", "TornelB", "TornelC"}, {P::QorA, P::QorB, P::QorC}, {"QorA", "QorB", "QorC"}};
        }
    }();
    // Only Qor hides the plain models; ADX_Qor, which shares its captions, still shows them.
    const bool plain = channel != TChannel::Qor;
    const bool addressable = IsAddressableChannel(channel);
    const P plainModels[3] = {P::TorA, P::TorB, P::TorC};
    const P dialerModels[3] = {P::VoxA, P::VoxB, P::VoxC};
    const char* plainNames[3] = {"TorA", "TorB", "TorC"};
    std::array<TAddPanelItem, 9> items{};
    // Each turn fills one slot in each group of three: i = 1 writes items 1, 4 and 7.
    for (int i = 0; i < 3; ++i) {
        items[i] = {plainModels[i], QString::fromLatin1(plainNames[i]), plain};
        items[3 + i] = {dialerModels[i], QString::fromLatin1(groups.Dialer[i]), true};
        // The hidden third entry repeats the SarnB model, so Visible has to be checked before
        // Model is used.
        const bool sarnC = channel == TChannel::ADX_Sarn && i == 2;
        items[6 + i] = {groups.Addressable[i], QString::fromLatin1(groups.AddressableNames[i]), addressable && !sarnC};
    }
    return items;
}

QString MigrateCaption(TChannel channel)
{
    switch (channel) {
    case TChannel::ADX_KVR: return LocalizeText(QStringLiteral("Migrate to ")) + QStringLiteral("KvrC");
    case TChannel::ADX_Wyd: return LocalizeText(QStringLiteral("Migrate to ")) + QStringLiteral("WydC");
    default: return LocalizeText(QStringLiteral("Migrate to ")) + QStringLiteral("QorC");
    }
}

TMenuState MenusByRights(TAuthority authority, TOpenPanel panel, bool toolsVisible)
{
    const bool open = panel != TOpenPanel::None;
    // The open state goes along with each right, so HasRight can make a right depend on an open
    // panel.
    const auto has = [&](TUserRight right) { return HasRight(authority, right, open); };
    TMenuState s;
    s.ConvCommunicationVisible = panel == TOpenPanel::Conventional;
    s.ConvReadWriteVisible = s.ConvCommunicationVisible;
    s.ChangePasscodeVisible = open;
    s.ADXCommunicationVisible = panel == TOpenPanel::Addressable;
    // "Validate Project" serves every panel, "Status / Diagnostic" only an addressable one.
    s.ToolsVisible = open || toolsVisible;
    // Hidden only for a conventional panel. With no panel open it is true, but the item is reached
    // only if toolsVisible keeps its menu shown.
    s.DiagnosticsVisible = panel != TOpenPanel::Conventional;
    // Several flags share one right and change together: ManageProjects drives this one,
    // NewEnabled and UserReportEnabled, while Configure drives ConfigureEnabled,
    // DeleteTemplateEnabled and DeleteNodeEnabled.
    s.ManagementVisible = has(TUserRight::ManageProjects);
    s.ConfigureEnabled = has(TUserRight::Configure);
    s.CommunicationEnabled = has(TUserRight::Communicate);
    s.NewEnabled = has(TUserRight::ManageProjects);
    s.UserReportEnabled = has(TUserRight::ManageProjects);
    s.SaveEnabled = has(TUserRight::Save);
    s.SaveAsTemplateEnabled = has(TUserRight::SaveAsTemplate);
    s.DeleteTemplateEnabled = has(TUserRight::Configure);
    s.AddItemsEnabled = has(TUserRight::AddNodes);
    s.DeleteNodeEnabled = has(TUserRight::Configure);
    s.MigrateEnabled = has(TUserRight::Migrate);
    s.SystemReportsEnabled = has(TUserRight::SystemReports);
    return s;
}

} // namespace zel
