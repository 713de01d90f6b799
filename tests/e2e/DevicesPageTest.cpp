// The Devices page of the addressable faceplate as the program gives it: every loop the panel
// has shows its row (mapping, class and fast group range) whole, inside the page.

#include "AddressablePanelFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/Faceplates.h"
#include "core/PropADXPanel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QTabWidget>

namespace zel::test {
namespace {

class DevicesPage : public AddressablePanelFixture {};

// Where the widget stands in the other one's coordinates.
QRect RectIn(const QWidget& widget, const QWidget& in)
{
    return QRect(widget.mapTo(&in, QPoint(0, 0)), widget.size());
}

// A KvrC with four loops: the technician opens the Devices page; each loop's group shows its
// buttons at their full height, wholly inside the group, and the group wholly inside the page
// the faceplate shows.
TEST_F(DevicesPage, AKvrCWithFourLoopsShowsEveryLoopsRowWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    Panel()->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
    QTabWidget* faceplate = Window->Faceplates().ADX();
    ASSERT_TRUE(faceplate->isVisible());
    QWidget* page = TFaceplates::PageByCode(faceplate, 99);
    ASSERT_NE(page, nullptr);
    faceplate->setCurrentWidget(page);
    Settle();
    ASSERT_TRUE(page->isVisible());
    EXPECT_FALSE(SnapshotWidget(*faceplate, QStringLiteral("DevicesPageKvrCFourLoops")).isEmpty());

    // The part of the page the faceplate shows.
    const QRect shown = page->rect() & faceplate->rect().translated(-page->mapTo(faceplate, QPoint(0, 0)));
    for (int loop = 1; loop <= 4; ++loop) {
        SCOPED_TRACE(loop);
        QGroupBox* group = Window->Faceplates().LoopGroup(loop);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->isVisible());
        EXPECT_TRUE(shown.contains(RectIn(*group, *page))) << "the loop's row is cut by the page";
        EXPECT_EQ(group->visibleRegion(), QRegion(group->rect())) << "the loop's row is not wholly on show";
        // Mapping and class on every loop; the fast group range's two items from loop 2 on.
        const QList<QAbstractButton*> buttons = group->findChildren<QAbstractButton*>();
        EXPECT_EQ(buttons.size(), loop == 1 ? 3 : 5);
        for (QAbstractButton* button : buttons) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(button->isVisible());
            const QRect at = RectIn(*button, *group);
            EXPECT_TRUE(group->contentsRect().contains(at)) << "the button is cut by its group";
            EXPECT_GE(at.height(), button->minimumSizeHint().height()) << "the button is squashed";
            EXPECT_GE(at.width(), button->minimumSizeHint().width()) << "the button is squashed";
        }
    }
}

} // namespace
} // namespace zel::test
