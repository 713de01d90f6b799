// The upgrade of a version-1 panel file set (".XML", ".ACT", ".AMP", ".DIA", each with 2 loops
// of 250 devices) to the current version, next to the plain work it cannot do without: loading
// and saving the same four documents with pugixml once per step (four times).

#include "panels/DataCompatibility.h"
#include "schemas/ADXPanelTemplate.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <sstream>

namespace zel::bench {
namespace {

// Removing a child invalidates its handle, so the first match is looked up anew each round until
// child() returns a null node, which ends the loop. Only direct children are removed.
void RemoveAll(pugi::xml_node parent, const char* tag)
{
    while (pugi::xml_node child = parent.child(tag))
        parent.remove_child(child);
}

// A new panel file taken back to schema version 1, with 125 detectors and 125 modules on each
// of its two loops.
QByteArray VersionOneDocument()
{
    const QByteArray text = GetADXPanelTemplate(QStringLiteral("Bench"), QStringLiteral("QorC")).toLatin1();
    pugi::xml_document document;
    // The default flags drop the XML declaration; parse_declaration keeps it as a node, so the
    // template's own declaration is saved again at the end.
    document.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default | pugi::parse_declaration);
    pugi::xml_node root = document.document_element();
    for (const char* name : {"CUDBVersion", "InSuiteAutoSignalSilenceTimer", "StandAlone", "ADXExtended"})
        root.remove_attribute(name);
    // In pugixml, set_value on a missing attribute does nothing, so these two lines change only
    // what the template already has. The count has to match the loops left in the list further
    // down.
    root.attribute("NumberOfLoop").set_value("2");
    root.attribute("UserKey1Enabled").set_value("Yes");
    RemoveAll(root, "IPSettings");
    RemoveAll(root, "UserKeys");
    // The new element goes directly after Dialer. Without a Dialer child the result would be a
    // null node, and the appends below would have no effect.
    pugi::xml_node ipDialer = root.insert_child_after("IPDialer", root.child("Dialer"));
    for (const char* name : {"ReceiverType", "ReceiverNumber", "LineNumber", "HelloTime", "TimeOut", "BytePool"})
        ipDialer.append_attribute(name).set_value("1");
    pugi::xml_node account = ipDialer.append_child("IPAccounts").append_child("IPAccount");
    for (const char* name : {"Number", "IP", "TCPIPPort", "AccountRestoration", "AccountReporting"})
        account.append_attribute(name).set_value("1");
    pugi::xml_node events = root.child("SystemEvents");
    for (pugi::xml_node event = events.first_child(); event;) {
        const int id = event.attribute("ID").as_int();
        // The sibling is fetched first, because the event may be removed and its handle can't be
        // used to move on afterwards.
        pugi::xml_node next = event.next_sibling();
        // Both ends of the range go, so 3028 and 3032 are removed while 3027 stays; 12000 stays
        // and 12001 goes. An event without an ID reads as 0 and stays.
        if (id > 12000 || (id >= 3028 && id <= 3032))
            events.remove_child(event);
        event = next;
    }
    // Rewrites one point in place; system events, NAC zones and the generated devices all pass
    // through it. The user key lines act only on attributes the point already has.
    const auto toVersionOne = [](pugi::xml_node point) {
        for (const char* name : {"CorrelationIN1", "CorrelationIN2", "CorrelationOUT"})
            point.remove_attribute(name);
        point.append_attribute("ActiveCorrelation").set_value("255");
        point.attribute("UserKeyFunction").set_value("1");
        point.attribute("UserKey").set_value("1");
        for (pugi::xml_node event : point.child("Events").children()) {
            pugi::xml_attribute ip = event.attribute("IPAccount");
            // Wrapping the value in a QByteArray compares text, not pointers. "0" becomes "None"
            // and any other number, such as "3", becomes "Account_1".
            ip.set_value(QByteArray(ip.value()) == "0" ? "None" : "Account_1");
        }
    };
    for (pugi::xml_node list : {events, root.child("NACZones")})
        for (pugi::xml_node point : list.children())
            toVersionOne(point);
    pugi::xml_node loops = root.child("Devices").child("Loops");
    // Two calls drop the last two loops, since the second finds a new last child. What stays must
    // agree with the NumberOfLoop of 2 set above.
    loops.remove_child(loops.last_child());
    loops.remove_child(loops.last_child());
    for (pugi::xml_node loop : loops.children()) {
        for (int address = 1; address <= 250; ++address) {
            // Both kinds share one address range: 125 is the last detector and 126 the first
            // module.
            const bool detector = address <= 125;
            pugi::xml_node device = loop.child(detector ? "Detectors" : "Modules").append_child(detector ? "Detector" : "Module");
            const std::string a = std::to_string(address);
            device.append_attribute("Address").set_value(a.c_str());
            device.append_attribute("Model").set_value(detector ? "Qor_PHOTO" : "Qor_OUTPUT");
            device.append_attribute("Description").set_value(("Device " + a).c_str());
            device.append_attribute("ParentAddress").set_value("0");
            device.append_attribute("ChildAddress").set_value("0");
            device.append_attribute(detector ? "BaseType" : "IsOutput").set_value(detector ? "Relay" : "TRUE");
            device.append_attribute("MessageLine1").set_value("Line 1");
            device.append_attribute("MessageLine2").set_value("Line 2");
            device.append_attribute("UserKey").set_value("0");
            device.append_attribute("UserKeyFunction").set_value("0");
            device.append_attribute("BytePool").set_value(std::string(96, '0').c_str());
            device.append_child("Events");
            // Called after the user key attributes were appended, because it only sets existing
            // ones: their "0" ends up as "1". Events is still empty at this point, so no account
            // is mapped.
            toVersionOne(device);
            for (const char* kind : {"Alarm", "Trouble", "Disable", "Test"}) {
                // Every attribute of the event holds its kind, so the first one has Name "Alarm",
                // LCD "Alarm" and so on.
                pugi::xml_node event = device.child("Events").append_child("Event");
                for (const char* name : {"Name", "LCD", "Printer", "Account", "IPAccount", "CID"})
                    event.append_attribute(name).set_value(kind);
            }
        }
    }
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_latin1);
    return QByteArray::fromStdString(out.str());
}

// All four files get the same bytes, and both benchmarks walk this list.
const char* const kDocuments[] = {".XML", ".ACT", ".AMP", ".DIA"};

// A temporary folder with the version-1 document, which is built once so that WriteSet only has to
// write it. The folder is deleted with the object.
struct UpgradeFolder {
    QTemporaryDir dir;
    QByteArray bytes = VersionOneDocument();
    QString Path(const char* extension) const { return dir.filePath(QStringLiteral("Bench") + QLatin1String(extension)); }
    void WriteSet() const
    {
        for (const char* extension : kDocuments) {
            QFile file(Path(extension));
            // Truncating removes whatever the previous iteration left, so no tail of a longer file
            // survives.
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write(bytes);
        }
    }
};

void BM_UpgradeVersionOneFileSet(benchmark::State& state)
{
    UpgradeFolder folder;
    for (auto _ : state) {
        // The upgrade changes the files, so each iteration needs a fresh version-1 set, written
        // while the timer stands still. Without it, later iterations would start from files
        // already upgraded.
        state.PauseTiming();
        folder.WriteSet();
        state.ResumeTiming();
        QString error;
        // The base name must be the one that Path puts before the extensions.
        if (!UpgradePanelFiles(folder.dir.path(), QStringLiteral("Bench"), error))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_UpgradeVersionOneFileSet)->Unit(benchmark::kMillisecond);

// The baseline: the four documents loaded and saved with pugixml, four times over.
void BM_UpgradeBaselinePlainLoadSave(benchmark::State& state)
{
    UpgradeFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.WriteSet();
        state.ResumeTiming();
        // Four rounds over four files make 16 loads and 16 saves per iteration. Each round reads
        // what the one before it saved.
        for (int step = 0; step < 4; ++step) {
            for (const char* extension : kDocuments) {
                const QByteArray path = folder.Path(extension).toLocal8Bit();
                pugi::xml_document document;
                document.load_file(path.constData());
                document.save_file(path.constData(), "\t", pugi::format_default, pugi::encoding_latin1);
            }
        }
    }
}
BENCHMARK(BM_UpgradeBaselinePlainLoadSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench
