// A plain line edit whose arriving text is routed: Ctrl+V, the edit menu's Paste and an input
// method's commit reach the field's handler, never the line edit's own paste; the text composed
// still shows; the edit menu shows Paste only where the field may change.

#include "editors/PasteRoutes.h"
#include "editors/widgets/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace zel {
namespace {

QAction* PasteEntry(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Paste))
            return action;
    return nullptr;
}

TEST(ArrivingText, EveryPasteAndCommitReachesTheHandlerOnly)
{
    QLineEdit edit;
    edit.setMaxLength(4);
    QStringList pasted;
    QStringList committed;
    RouteArrivingText(&edit, [&](const QString& text, TTextArrival how) {
        (how == TTextArrival::Paste ? pasted : committed) << text;
    });
    edit.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("Stair 2 North"));

    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&edit, &ctrlV);
    EXPECT_EQ(pasted, QStringList{QStringLiteral("Stair 2 North")});
    EXPECT_TRUE(edit.text().isEmpty()) << "the line edit's own paste did not run";

    EXPECT_TRUE(test::ChoosePasteFromMenu(&edit));
    EXPECT_EQ(pasted.size(), 2) << "the menu's Paste is the field's paste";
    EXPECT_TRUE(edit.text().isEmpty());

    QInputMethodEvent commit(QStringLiteral("ab"), {});
    commit.setCommitString(QStringLiteral("12345678x"));
    QApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(committed, QStringList{QStringLiteral("12345678x")});
    EXPECT_TRUE(edit.text().isEmpty()) << "nothing committed went round the handler";
}

TEST(ArrivingText, TheEditMenuOffersPasteOnlyWhereTheFieldMayChange)
{
    // The menu offers Paste only while the clipboard holds text; each test runs in a process of
    // its own, so the clipboard is filled here.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QLineEdit edit;
    int pastes = 0;
    const std::unique_ptr<QMenu> editable(CreateEditMenu(&edit, [&pastes] { ++pastes; }));
    ASSERT_NE(PasteEntry(editable.get()), nullptr);
    PasteEntry(editable.get())->trigger();
    EXPECT_EQ(pastes, 1);
    const std::unique_ptr<QMenu> locked(CreateEditMenu(&edit, [] {}, false));
    EXPECT_EQ(PasteEntry(locked.get()), nullptr);
    edit.setReadOnly(true);
    const std::unique_ptr<QMenu> readOnly(CreateEditMenu(&edit, [] {}));
    EXPECT_EQ(PasteEntry(readOnly.get()), nullptr);
}

// A refusal at many characters beeps once.
TEST(ArrivingText, RefusalsInOnePasteBeepOnce)
{
    const int before = RefusalBeepsGiven();
    {
        const TOneBeep oneBeep;
        for (int i = 0; i < 500; ++i)
            RefusalBeep();
    }
    EXPECT_EQ(RefusalBeepsGiven() - before, 1);
    RefusalBeep();
    EXPECT_EQ(RefusalBeepsGiven() - before, 2);
}

} // namespace
} // namespace zel
