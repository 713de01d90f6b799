// The history data object names a "General Fault" after the configured device of its panel.

#include "devices/DeviceFixture.h"
#include "diagnostics/ReportRecordBytes.h"
#include "diagnostics/ReportsHistory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

class HistoryOfAPanel : public DevicePanel {
protected:
    QTemporaryDir dir;
    TReports_History history;

    // The Status of one record with a General Fault at loop 2, address 7 as sent (8 shown).
    QString GeneralFaultStatus()
    {
        history.Clear();
        THistoryRecordBytes r;
        r.loop = 2;
        r.address = 7;
        r.troubles = 1u << 16;
        EXPECT_TRUE(history.FromStream(r.Bytes()));
        return history.Document().Count() == 1 ? history.Document().Items(0).Get_Status() : QString();
    }
};

TEST_F(HistoryOfAPanel, TheDeviceAtTheShownAddressNamesTheFault)
{
    history.SetFilename(dir.filePath("Lobby.HST"));
    history.SetADXPanel(Panel.get());
    EXPECT_EQ(GeneralFaultStatus(), "Active General Fault");   // no device there

    ASSERT_NE(Store->AddDevice(2, 8, TDeviceModel(2), true, 1), nullptr);
    EXPECT_EQ(GeneralFaultStatus(), "Active Sensor Bypass");

    ASSERT_NE(Store->AddDevice(2, 8, TDeviceModel(80), true, 1), nullptr);
    EXPECT_EQ(GeneralFaultStatus(), "Active CO EOL");

    // A panel freed in the meantime counts as none.
    Panel.reset();
    EXPECT_EQ(history.ADXPanel(), nullptr);
    EXPECT_EQ(GeneralFaultStatus(), "Active General Fault");
}

} // namespace
