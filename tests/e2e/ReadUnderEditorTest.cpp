// A read from an addressable panel that ends while the technician has an editor window of that
// panel open: the overwrite with the data read (answered Yes) replaces the panel's objects, so it
// waits until the window has gone; the window goes on working with the objects it was given.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include "app/mainwindow/PostedMessages.h"
#include "app/project/ProjectTree.h"
#include "core/PropBanner.h"
#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/notifications/FormEvNotificationMultiSelect.h"
#include "editors/relations/FormRelationEditors.h"

#include <QPushButton>
#include <QTreeWidgetItem>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

struct TEditorCase {
    const char* Name;
    int Node; // the tree node that opens the window, or that shows the button opening it
    const char* Button; // the faceplate's button that opens the window; null: the node opens it
    // What the technician does in the window: once when it opens, again after the read ended.
    std::function<void(QWidget& window, int step)> Use;
};
void PrintTo(const TEditorCase& c, std::ostream* os) { *os << c.Name; }

// A relation row is chosen: the member lists are read from the objects' masks.
void ChooseRelation(QWidget& window, int step)
{
    if (auto* editor = qobject_cast<TFormBaseRelation*>(&window))
        editor->SelectRelation(step + 1);
}

// The detector's row is clicked: the window's inspector and notification grid show it.
void ClickDetectorRow(QWidget& window, int step)
{
    if (auto* form = qobject_cast<TFormConfig*>(&window))
        form->ClickCell(step == 0 ? 1 : 3, 5);
}

class ReadUnderEditor : public AddressablePanelFixture, public ::testing::WithParamInterface<TEditorCase> {
protected:
    QTreeWidgetItem* PanelNode(int code) const
    {
        TProjectTree& tree = *Window->ProjectTree();
        for (QTreeWidgetItem* panel : tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive)) {
            if (TProjectTree::NodeCode(panel) == code)
                return panel;
            for (QTreeWidgetItemIterator it(panel); *it; ++it)
                if (TProjectTree::NodeCode(*it) == code)
                    return *it;
        }
        return nullptr;
    }
};

TEST_P(ReadUnderEditor, TheOverwriteWaitsUntilTheWindowHasClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    ASSERT_TRUE(Panel()->SavePanel());
    Answer(kOverwrite, true);
    TProjectTree& tree = *Window->ProjectTree();
    tree.setCurrentItem(PanelNode(9));
    Settle();
    QTreeWidgetItem* node = PanelNode(GetParam().Node);
    ASSERT_NE(node, nullptr);

    TPostedMessages& messages = Window->Messages();
    bool opened = false;
    bool askedWhileOpen = false;
    bool heldWhileOpen = false;
    Modals.Handle = [&](QWidget& window) {
        // The progress box that loads a relation editor closes by itself.
        if (!qobject_cast<TFormBaseRelation*>(&window) && !qobject_cast<TFormConfig*>(&window)
            && !qobject_cast<TFormEvNotificationMultiSelect*>(&window))
            return false;
        if (!opened) {
            opened = true;
            GetParam().Use(window, 0);
        }
        // The read goes on while the window is open; the window stays until the read has ended
        // and its completion has come to the main window.
        const bool ended = Quiet() && (messages.Held() > 0 || Dialogs.Asked.contains(kOverwrite));
        if (!ended)
            return false;
        askedWhileOpen = Dialogs.Asked.contains(kOverwrite);
        heldWhileOpen = messages.Held() > 0;
        GetParam().Use(window, 1);
        window.grab();
        return true;
    };
    Trigger("mnuADXCommunication", "Read From Panel");
    tree.setCurrentItem(node);
    if (GetParam().Button) {
        auto* button = Window->Faceplates().ADX()->findChild<QPushButton*>(QLatin1String(GetParam().Button));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    Modals.Handle = nullptr;
    ASSERT_TRUE(opened) << Trace();

    EXPECT_FALSE(askedWhileOpen) << "the question came while the window held the panel's objects";
    EXPECT_TRUE(heldWhileOpen);
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
    Settle();
    EXPECT_EQ(messages.Held(), 0);
    EXPECT_EQ(Panel()->PropBanner()->Line_1(), QStringLiteral("From panel"));
    EXPECT_NE(Devices()->GetDeviceByAddr(1, 5), nullptr);
    EXPECT_TRUE(FileBytes(File(".XML")).contains("From panel"));
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadUnderEditor,
                         ::testing::Values(TEditorCase{"Zones", 93, nullptr, ChooseRelation},
                                           TEditorCase{"Correlations", 910, nullptr, ChooseRelation},
                                           TEditorCase{"Loop devices", 991, nullptr, ClickDetectorRow},
                                           TEditorCase{"Multi-select event notifications", 96,
                                                       "btnMultiSelectEvents", [](QWidget&, int) {}}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
