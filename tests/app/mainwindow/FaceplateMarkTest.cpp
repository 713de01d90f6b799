// The faceplate control of the object in the inspector is marked red while the object is shown,
// in the program as main() builds it: selected through its tree node or clicked on the faceplate,
// and back to its own look once another node is selected.

#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "core/PropADXNACZone.h"
#include "editors/inspector/FormObjectInspector.h"
#include "panels/ADXPanel.h"

#include <QImage>
#include <QTabWidget>

namespace zel::test {
namespace {

// The share of the control's pixels that are plain red.
double RedShare(QWidget& control)
{
    const QImage image = control.grab().toImage();
    qsizetype red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    return image.isNull() ? 0.0 : double(red) / double(image.width() * image.height());
}

struct MarkCase {
    const char* name;
    const char* panel;    // the tree's panel node
    int code;             // the node selected
    int panelCode;        // the panel's own node, selected afterwards
    std::function<QWidget*(TFormZelcor&)> control;
};

QWidget* ADXPicture(TFormZelcor& w, TADXPart part, int index) { return w.FaceplateParts().ADXPicture(part, index); }

class FaceplateMark : public TechnicianFixture, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FaceplateMark, TheInspectedObjectsControlIsRedUntilAnotherNodeIsSelected)
{
    const MarkCase& c = GetParam();
    StartWithPlant();
    Click(Node(c.panel, c.panelCode));
    Click(Node(c.panel, c.code));
    QWidget* control = c.control(*Window);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    EXPECT_GT(RedShare(*control), 0.3);
    if (c.code == 9453) {
        EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("MainWindowIPAccountMarked")).isEmpty());
    }
    Click(Node(c.panel, c.panelCode));
    EXPECT_LT(RedShare(*control), 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, FaceplateMark,
    ::testing::Values(
        MarkCase{"IP account 3", "PANEL1", 9453, 9, [](TFormZelcor& w) { return ADXPicture(w, TADXPart::IPAccount, 3); }},
        MarkCase{"IP dialer 8", "PANEL1", 9428, 9, [](TFormZelcor& w) { return ADXPicture(w, TADXPart::IPDialer, 8); }},
        MarkCase{"telco account 2", "PANEL1", 944, 9,
                 [](TFormZelcor& w) { return ADXPicture(w, TADXPart::TelcoAccount, 2); }},
        MarkCase{"annunciator 5", "PANEL1", 985, 9, [](TFormZelcor& w) { return ADXPicture(w, TADXPart::Annunciator, 5); }},
        MarkCase{"printer", "PANEL1", 97, 9, [](TFormZelcor& w) { return ADXPicture(w, TADXPart::Printer, 0); }},
        MarkCase{"TCP IP settings", "PANEL1", 953, 9, [](TFormZelcor& w) { return ADXPicture(w, TADXPart::TcpIp, 0); }},
        MarkCase{"TorB IDC zone 2", "PANEL2", 421, 4,
                 [](TFormZelcor& w) {
                     return w.FaceplateParts().ZonePanel(w.Faceplates().PageControl(TPanelType::TorB), false, 2);
                 }},
        MarkCase{"TorB NAC 1", "PANEL2", 431, 4,
                 [](TFormZelcor& w) {
                     return w.FaceplateParts().ZonePanel(w.Faceplates().PageControl(TPanelType::TorB), true, 1);
                 }}),
    [](const auto& info) { return CaseName(info.param.name); });

// A NAC picture of the addressable faceplate loads its NAC zone without a tree node: its
// picture is the control marked.
class FaceplateNACClick : public TechnicianFixture {};

TEST_F(FaceplateNACClick, ClickingAnAddressableNACMarksItsPicture)
{
    StartWithPlant();
    Click(Node("PANEL1", 92));
    QWidget* picture = Window->FaceplateParts().ADXNACPicture(2);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), picture->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QCoreApplication::processEvents();
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Window->ObjectInspector()->Rows().Prop(), panel->GetPropADXNACZone(2));
    EXPECT_GT(RedShare(*picture), 0.3);
    Click(Node("PANEL1", 9));
    EXPECT_LT(RedShare(*picture), 0.02);
}

} // namespace
} // namespace zel::test
