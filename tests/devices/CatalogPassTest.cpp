// The catalog's values applied to every device of an opened panel, as the program does when it
// opens a panel and after the overwrite of a read (SetProperties without defaults): what every
// device shows afterwards (values, visible names, captions, hidden values and value texts) is
// kept under tests/devices/golden/, one line per device with a digest of each part, for a panel
// holding every catalog model of the channel in every device type its list offers. Devices of one
// model and type keep sharing their lists through the pass.
//
// With ZELCOR_WRITE_GOLDEN set the test writes the golden files instead of comparing; do that
// only when a change of what the devices show is intended.

#include "CaseName.h"
#include "devices/DeviceFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

namespace zel::test {
namespace {

struct PassCase {
    const char* Name;
    TChannel Channel;
    TPanelType Type;
};
void PrintTo(const PassCase& c, std::ostream* os)
{
    *os << c.Name;
}

// One device's state as "<part>:<digest>" words, the list parts each on their own and every value
// line together, so that a difference names the part.
QString Digests(TPropDevice& device)
{
    static const QStringList lists{QStringLiteral("PropNames"), QStringLiteral("Hidden"), QStringLiteral("Disabled"),
                                   QStringLiteral("EnumHidden"), QStringLiteral("Permanent"), QStringLiteral("Sorted"),
                                   QStringLiteral("Captions"), QStringLiteral("ValueTexts")};
    std::map<QString, QCryptographicHash> parts;
    for (const QString& line : DeviceState(device)) {
        const QString name = line.section(u'=', 0, 0);
        const QString part = lists.contains(name) ? name : QStringLiteral("Values");
        parts.try_emplace(part, QCryptographicHash::Sha1).first->second.addData(line.toUtf8() + '\n');
    }
    QStringList words;
    for (auto& [part, hash] : parts)
        words << part + u':' + QString::fromLatin1(hash.result().toHex().left(10));
    return words.join(u' ');
}

class CatalogPass : public DeviceCatalogFiles, public ::testing::WithParamInterface<PassCase> {
protected:
    // Every model of the channel on loops 1 to 4, two devices of each; single-address models in
    // every device type their list offers (set as the loop device grid sets it), the others in
    // their default.
    void AddEveryModelAndType(TADXPanel& panel)
    {
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        ASSERT_NE(store, nullptr);
        QList<TCatalogEntry> entries = Catalog->GetAllDetectors();
        entries += Catalog->GetAllModules();
        ASSERT_FALSE(entries.isEmpty());
        int loop = 1, address = 1;
        for (const TCatalogEntry& entry : entries) {
            const int addresses = std::max(1, Catalog->GetModelNumAddress(int(entry.device->Model())));
            QList<TDeviceTypes> types{entry.device->Device_Type()};
            if (addresses == 1)
                for (int t = 0; t < EnumCount<TDeviceTypes>(); ++t)
                    if (TDeviceTypes(t) != types.front()
                        && !entry.device->IsEnumHidden(QStringLiteral("Device_Type"), EnumToStr(TDeviceTypes(t))))
                        types << TDeviceTypes(t);
            for (TDeviceTypes type : types)
                for (int twice = 0; twice < 2; ++twice) {
                    if (address + addresses - 1 > 250) {
                        ++loop;
                        address = 1;
                    }
                    ASSERT_LE(loop, 4) << "the panel is full";
                    TPropDevice* device = store->AddDevice(loop, address, entry.device->Model(), true, 1);
                    ASSERT_NE(device, nullptr) << entry.text.toStdString();
                    if (type != device->Device_Type()) {
                        device->SetDevice_Type(type);
                        Catalog->SetProperties(device, true);
                    }
                    address += addresses;
                }
        }
    }

    static QString GoldenFile(const PassCase& c)
    {
        return QStringLiteral(ZELCOR_DEVICES_GOLDEN_DIR "/CatalogPass") + QString::fromLatin1(c.Name)
            + QStringLiteral(".txt");
    }
};

TEST_P(CatalogPass, LeavesEveryDeviceAsBefore)
{
    const PassCase& c = GetParam();
    NewCatalog(c.Channel);
    const QString file = NewPanelFile(QStringLiteral("Mixed"), c.Type);
    {
        std::unique_ptr<TADXPanel> panel = OpenInitialized(c.Type, file);
        panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        AddEveryModelAndType(*panel);
        ASSERT_TRUE(panel->SavePanel());
    }
    std::unique_ptr<TADXPanel> panel = OpenInitialized(c.Type, file);
    QStringList lines;
    std::map<QString, std::vector<TPropDevice*>> alike;   // by model and device type
    // The lists each device held before the pass.
    std::map<TPropDevice*, std::pair<TSortedNameList, TMetaList<QString>>> before;
    for (int loop = 1; loop <= panel->GetNumOfLoop(); ++loop)
        for (TPropBase* object : panel->DeviceList(loop)) {
            auto* device = static_cast<TPropDevice*>(object);
            before[device] = {device->EnumHiddenList(), device->ValueDisplayList()};
        }
    for (int loop = 1; loop <= panel->GetNumOfLoop(); ++loop)
        for (TPropBase* object : panel->DeviceList(loop)) {
            auto* device = static_cast<TPropDevice*>(object);
            Catalog->SetProperties(device, false);
            lines << QStringLiteral("%1/%2 %3 %4 %5")
                         .arg(loop)
                         .arg(device->Device_Address())
                         .arg(EnumToStr(device->Model()), EnumToStr(device->Device_Type()), Digests(*device));
            alike[EnumToStr(device->Model()) + u' ' + EnumToStr(device->Device_Type())].push_back(device);
        }
    ASSERT_GT(lines.size(), 100);

    // A device whose hidden values and value texts the pass leaves as they were keeps the very
    // lists it had (shared with the devices of its model); devices of one model and type that
    // shared them before and are changed alike share the lists they are left with.
    int kept = 0;
    for (const auto& [device, lists] : before) {
        if (device->EnumHiddenList().Keys() == lists.first.Keys()) {
            EXPECT_TRUE(device->EnumHiddenList().SharesWith(lists.first)) << EnumToStr(device->Model()).toStdString();
            ++kept;
        }
        if (device->ValueDisplayList().Keys() == lists.second.Keys()) {
            EXPECT_TRUE(device->ValueDisplayList().SharesWith(lists.second)) << EnumToStr(device->Model()).toStdString();
        }
    }
    EXPECT_GT(kept, 100);
    int alikeShared = 0;
    for (const auto& [key, devices] : alike)
        for (TPropDevice* other : devices) {
            TPropDevice* first = devices.front();
            if (other == first || !before[other].first.SharesWith(before[first].first)
                || !before[other].second.SharesWith(before[first].second)
                || !first->EnumHiddenList().SharesWith(first->EnumHiddenList()))
                continue;
            if (other->EnumHiddenList().SharesWith(first->EnumHiddenList())
                && other->ValueDisplayList().SharesWith(first->ValueDisplayList()))
                ++alikeShared;
        }
    EXPECT_GT(alikeShared, 100);

    const QString golden = GoldenFile(c);
    if (qEnvironmentVariableIsSet("ZELCOR_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join(u'\n') + u'\n').toUtf8());
        return;
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]);
}

INSTANTIATE_TEST_SUITE_P(Channels, CatalogPass,
                         ::testing::Values(PassCase{"Kvr", TChannel::ADX_KVR, TPanelType::KvrC},
                                           PassCase{"Qor", TChannel::ADX_Qor, TPanelType::QorC}),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
