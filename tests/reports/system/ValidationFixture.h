#pragma once
// A KvrC panel with four loops (DevicePanel) made ready for validation: every zone and NAC
// circuit starts outside every group, and helpers add alarm inputs and signaling outputs and
// read the validation document back as "ErrorType|Description" lines.

#include "core/PropADXNACZone.h"
#include "core/PropADXZone.h"
#include "devices/DeviceFixture.h"
#include "reports/system/ValidateProject.h"
#include "schemas/ProjectValidationDocument.h"

namespace zel::test {

class ValidationPanel : public DevicePanel {
protected:
    enum class TPanelStore { Configured, Installed };

    void SetUp() override
    {
        DevicePanel::SetUp();
        for (int n = 1; n <= Panel->GetNumZones(); ++n) {
            Zone(n)->SetZone_Type(TADXZoneType::szAlarm);
            Zone(n)->SetCorrelation_IN1(QStringLiteral("0"));
        }
        for (int n = 1; n <= Panel->NumNACZones(); ++n) {
            Nac(n)->SetNAC_Class(TClassType::B);
            Nac(n)->SetCorrelation_OUT(QStringLiteral("0"));
        }
        SetMode(TEventNotification::enZone);
    }

    void SetMode(TEventNotification mode) { Panel->PropPanel()->SetEvent_Notification(mode); }
    TPropADXZone* Zone(int n) { return Panel->GetPropZone(n); }
    TPropADXNACZone* Nac(int n) { return Panel->PropNACZoneAs<TPropADXNACZone>(n); }

    // Every NAC circuit in group 1 and zone 1 an alarm zone with input group 1: no finding
    // about the outputs in zone mode.
    void WireNacsToZone1()
    {
        Zone(1)->SetCorrelation_IN1(QStringLiteral("1"));
        for (int n = 1; n <= Panel->NumNACZones(); ++n)
            Nac(n)->SetCorrelation_OUT(QStringLiteral("1"));
    }

    TPropDevice* AddDevice(TPanelStore store, int loop, int address, TDeviceModel model, TDeviceTypes type,
                           qint64 zoneMask = 0, const QString& in1 = QStringLiteral("0"),
                           const QString& out = QStringLiteral("0"))
    {
        TADXDeviceStorage* s = store == TPanelStore::Configured ? Store : TADXDeviceStorage::Of(Actual.get());
        TPropDevice* d = s->AddDevice(loop, address, model, true, 1);
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetDevice_Type(type);
        d->SetZone(zoneMask);
        d->SetCorrelation_IN1(in1);
        d->SetCorrelation_OUT(out);
        return d;
    }
    TPropDevice* AddSmoke(int loop, int address, qint64 zoneMask = 0, const QString& in1 = QStringLiteral("0"))
    {
        return AddDevice(TPanelStore::Configured, loop, address, TDeviceModel::Sarna_PHOTO, TDeviceTypes::dtSmoke,
                         zoneMask, in1);
    }
    TPropDevice* AddHorn(int loop, int address, const QString& out)
    {
        return AddDevice(TPanelStore::Configured, loop, address, TDeviceModel::Sarna_OUTPUT,
                         TDeviceTypes::dtContinuous_Silenceable, 0, QStringLiteral("0"), out);
    }

    // Runs one validation; the records of the document on disk.
    QStringList Validate(TADXPanel* actual = nullptr)
    {
        TValidateProject validator;
        validator.SetADXPanel(Panel.get());
        validator.SetADXActualPanel(actual);
        validator.Validate();
        LastErrorCount = validator.ErrorCount();
        return Records();
    }

    QStringList Records() const
    {
        const IXMLProjectValidationType doc =
            LoadProjectValidation(Files().GetADXProjectValidationFileName(QStringLiteral("Lobby")));
        QStringList lines;
        for (int i = 0; i < doc.Count(); ++i)
            lines << QString::number(doc.Items(i).Get_ErrorType()) + u'|' + doc.Items(i).Get_Description();
        return lines;
    }

    // An installed-device panel (".AMP" of the same model) with no devices.
    void MakeActualPanel()
    {
        const QString file = Files().GetPanelFileName(QStringLiteral("LobbyMap"));
        ASSERT_TRUE(WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("LobbyMap"), EnumToStr(TPanelType::KvrC))));
        Actual = OpenInitialized(TPanelType::KvrC, file);
        Actual->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
    }

    std::unique_ptr<TADXPanel> Actual;
    int LastErrorCount = -1;
};

} // namespace zel::test
