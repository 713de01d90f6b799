// Turning a mid-size addressable panel into the largest model of its brand: the new model
// written into the document, and for QorB the move into the QorC address plan.

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/ConvPropRules.h"
#include "panels/ADXPanel.h"
#include "panels/ADXUpgradeNodes.h"
#include "panels/PanelsLog.h"
#include "schemas/XmlError.h"

#include <stdexcept>
#include <unordered_map>

namespace zel {

using namespace upgrade;

namespace {

constexpr int kHighestDetector = 125;
constexpr int kHighestRZIStart = 108;
constexpr int kRZIAddresses = 18;
constexpr int kModuleShift = 200;

// What the migration decided for one device element, from values read before any change.
struct TMigrationStep {
    bool detector = false;
    bool remove = false;
    int start = 0;                 // StartAddress
    int address = 0;               // Address (modules)
    int parent = 0, child = 0;     // ParentAddress, ChildAddress (modules that stay)
    bool rzi = false;
    QString childText;
    QString name;                  // the listed name of a deleted device of loop 1 or 2
};

// The name a deleted device is listed under: the second part of its model name; for a module
// "IDC" and "2" take the third part after them, and "WS" becomes "IDCWS".
QString DeviceListName(const QString& model, bool detector)
{
    const QStringList parts = model.split(u'_');
    if (parts.size() < 2)
        throw EConvertError(QStringLiteral("'%1' is not a valid device model").arg(model).toStdString());
    QString name = parts[1];
    if (!detector) {
        if ((name == QLatin1String("IDC") || name == QLatin1String("2")) && parts.size() > 2)
            name += parts[2];
        else if (name == QLatin1String("WS"))
            name = QStringLiteral("IDC") + name;
    }
    return name;
}

TMigrationStep PlanDetector(pugi::xml_node node, int loop)
{
    TMigrationStep step;
    step.detector = true;
    step.start = StrictInt(Get(node, "StartAddress"));
    step.remove = step.start > kHighestDetector;
    if (step.remove && loop <= 2)
        step.name = DeviceListName(Get(node, "Model"), true);
    return step;
}

TMigrationStep PlanModule(pugi::xml_node node, int loop)
{
    TMigrationStep step;
    step.start = StrictInt(Get(node, "StartAddress"));
    step.address = StrictInt(Get(node, "Address"));
    step.childText = Get(node, "ChildAddress");
    step.rzi = Get(node, "Model").contains(QLatin1String("RZI"));
    step.remove = step.start > kHighestDetector
                  || (step.start == kHighestDetector && step.childText != QLatin1String("0"))
                  || (step.rzi && step.start > kHighestRZIStart);
    if (step.remove) {
        if (loop <= 2)
            step.name = DeviceListName(Get(node, "Model"), false);
    } else {
        step.parent = StrictInt(Get(node, "ParentAddress"));
        step.child = StrictInt(step.childText);
    }
    return step;
}

// The text of deleted devices of one loop. Every entry is appended; the first detector of
// loop 1 is written "(address n)" as the panel lists it.
void AddEntry(QString& text, const TMigrationStep& step, int loop)
{
    QString entry;
    if (text.isEmpty() && step.detector && loop == 1)
        entry = step.name + QStringLiteral(" (address ") + QString::number(step.start) + u')';
    else
        entry = step.name + QStringLiteral(" (") + Tr("Address") + u' ' + QString::number(step.start) + u')';
    text = text.isEmpty() ? entry : text + QStringLiteral(" , ") + entry;
}

QString MigrationWarning()
{
    return Tr("QorB to QorC migration will limit the Devices/Modules addresses from 1-125/201-325.");
}

} // namespace

bool TADXPanel::MigrateToNewPaneltype(const QString& sPanelType)
{
    if (!HasPanelDocument()) {
        fError = LocalizeText(QStringLiteral("No panel document is open"));
        return false;
    }
    const QString oldModel = fXMLADXPanel.Get_Model();
    fXMLADXPanel.Set_Model(sPanelType);
    try {
        fXMLADXPanel.OwnerDocument().Save();
    } catch (const EXmlError& e) {
        fError = e.Message();
        qCWarning(lcPanels) << "model migration to" << sPanelType << "not saved:" << fError;
        fXMLADXPanel.Set_Model(oldModel);
        return false;
    }
    return true;
}

void TADXPanel::Migrate_QorModuleAddress()
{
    if (!HasPanelDocument())
        throw std::runtime_error("No panel document is open");
    pugi::xml_node root = fXMLADXPanel.Node();
    const int loopCount = StrictInt(Get(root, "NumberOfLoop"));
    const std::vector<pugi::xml_node> loops = Loops(root);

    // Everything is read and converted first, so that a value that fails changes nothing.
    std::unordered_map<const void*, TMigrationStep> plan;
    bool deletes = false;
    for (int k = 1; k <= loopCount; ++k) {
        if (k > int(loops.size()))
            throw EXmlIndexError(k - 1);
        pugi::xml_node loop = loops[size_t(k - 1)];
        for (pugi::xml_node node : Items(loop.child("Detectors"), "Detector")) {
            const TMigrationStep step = PlanDetector(node, k);
            deletes = deletes || step.remove;
            plan.emplace(node.internal_object(), step);
        }
        for (pugi::xml_node node : Items(loop.child("Modules"), "Module")) {
            const TMigrationStep step = PlanModule(node, k);
            deletes = deletes || step.remove;
            plan.emplace(node.internal_object(), step);
        }
    }
    if (deletes && !fDeviceStore)
        throw std::runtime_error("The panel's devices are not loaded");

    QString texts[2];
    for (int k = 1; k <= loopCount; ++k) {
        pugi::xml_node loop = loops[size_t(k - 1)];
        for (const char* tag : {"Detector", "Module"}) {
            pugi::xml_node list = loop.child(tag[0] == 'D' ? "Detectors" : "Modules");
            for (size_t j = 0;;) {
                const std::vector<pugi::xml_node> items = Items(list, tag);
                if (j >= items.size())
                    break;
                pugi::xml_node node = items[j];
                const TMigrationStep& step = plan.at(node.internal_object());
                if (!step.remove) {
                    if (!step.detector) {
                        Set(node, "StartAddress", QString::number(step.start + kModuleShift));
                        Set(node, "Address", QString::number(step.address + kModuleShift));
                        if (step.parent > 0)
                            Set(node, "ParentAddress", QString::number(step.parent + kModuleShift));
                        if (step.child > 0)
                            Set(node, "ChildAddress", QString::number(step.child + kModuleShift));
                    }
                    ++j;
                    continue;
                }
                if (step.detector) {
                    fDeviceStore->DeleteDevice(k, step.start, true);
                } else {
                    int count = 1;
                    if (step.rzi)
                        count = kRZIAddresses;
                    else if (k <= 2 && step.childText != QLatin1String("0"))
                        count = 2;
                    for (int a = step.address; a < step.address + count; ++a)
                        fDeviceStore->DeleteDevice(k, a, true);
                }
                if (k <= 2)
                    AddEntry(texts[k - 1], step, k);
                // A node the store did not remove (listed under another address) is passed.
                const std::vector<pugi::xml_node> after = Items(list, tag);
                if (j < after.size() && after[j] == node) {
                    qCWarning(lcPanels) << "model migration: loop" << k << tag << "at" << step.start
                                        << "is not listed and stays";
                    ++j;
                }
            }
        }
    }
    fXMLADXPanel.OwnerDocument().ChildRemoved();

    if (OnMessage)
        OnMessage(MigrationWarning() + u'\n'
                  + Tr("Module addresses from 1 to 125 will be reassigned to new addresses 201 to 325 in QorC project.")
                  + u'\n' + Tr("New module address in QorC project = old module address in QorB project + 200.") + u'\n'
                  + Tr("Ex: If old module address in QorB project 105,then new module address = 105 + 200 = 305."));
    if (!texts[0].isEmpty())
        texts[0] += FormatTr(" of Loop %d", {1});
    if (!texts[1].isEmpty()) {
        if (!texts[0].isEmpty())
            texts[0] += Tr(" and ");
        texts[1] += FillNumbers(Tr(" of Loop %d") + u'.', {2});
    }
    const QString deleted = texts[0] + texts[1];
    if (!deleted.isEmpty() && OnMessage)
        OnMessage(MigrationWarning() + u'\n'
                  + Tr("Due to migration Devices/Modules at addresses 126 && 127 will be deleted and need to be reconfigured.")
                  + u'\n' + Tr("%s are deleted.Please reconfigure from panel again.").replace(QLatin1String("%s"), deleted));
}

} // namespace zel
