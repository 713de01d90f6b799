// The in-place editors lent to the device comparison: which editor each kind of property gets
// there (and what its button does), and an accepted value through each kind of editor reaching
// the object it is bound to.
#include "tests/CaseName.h"
#include "tests/TestDialogs.h"
#include "tests/editors/EditTestProp.h"

#include "editors/inspector/ComparisonEditorRules.h"
#include "editors/inspector/InPlaceEditorSet.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "editors/inspector/TextEditorCores.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace zel::test {
namespace {

// One row gives the property, the base type to declare for it, and the editor and button command
// expected. The base type decides, so the same property can appear in several rows with different
// editors.
struct KindCase {
    const char* name;
    const char* prop;
    TBaseType base;
    TInspectorEditor editor;
    TInvokeCommand invoke;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ComparisonEditorKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(ComparisonEditorKind, PropertyGetsItsEditorAndButton)
{
    const KindCase& c = GetParam();
    std::unique_ptr<TEditTestProp> prop(CreateProp<TEditTestProp>(nullptr));
    // btNormal means that the case adds nothing, and the editor then follows from what the class
    // already declares for the property.
    if (c.base != TBaseType::btNormal)
        prop->AddBaseType(QString::fromLatin1(c.prop), c.base);
    // Compared as int so that a failure prints plain numbers for these scoped enumerations.
    EXPECT_EQ(int(ComparisonEditorFor(prop.get(), QString::fromLatin1(c.prop))), int(c.editor));
    EXPECT_EQ(int(InvokeCommandOf(c.editor)), int(c.invoke));
    // Hexadecimal and zone mask properties share the Hex editor, so this separate question is what
    // tells them apart; it must be true for btZone alone.
    EXPECT_EQ(IsZoneMaskProperty(prop.get(), QString::fromLatin1(c.prop)), c.base == TBaseType::btZone);
}

INSTANTIATE_TEST_SUITE_P(
    Comparison, ComparisonEditorKind,
    ::testing::Values(
        KindCase{"whole number", "Level", TBaseType::btNormal, TInspectorEditor::Integer, TInvokeCommand::None},
        KindCase{"enumeration", "Connection", TBaseType::btNormal, TInspectorEditor::Enumeration, TInvokeCommand::None},
        KindCase{"plain text", "Label", TBaseType::btNormal, TInspectorEditor::String, TInvokeCommand::None},
        KindCase{"memo", "Notes", TBaseType::btMemo, TInspectorEditor::Memo, TInvokeCommand::MemoDialog},
        KindCase{"telephone", "Phone", TBaseType::btPhone, TInspectorEditor::Phone, TInvokeCommand::None},
        KindCase{"hexadecimal", "Hex_Code", TBaseType::btHex, TInspectorEditor::Hex, TInvokeCommand::None},
        KindCase{"zone mask", "Hex_Code", TBaseType::btZone, TInspectorEditor::Hex, TInvokeCommand::None},
        KindCase{"date", "Event_Time", TBaseType::btDate, TInspectorEditor::Date, TInvokeCommand::None},
        KindCase{"time", "Event_Time", TBaseType::btTime, TInspectorEditor::Time, TInvokeCommand::None},
        KindCase{"Contact ID", "CID_Code", TBaseType::btCID, TInspectorEditor::CID, TInvokeCommand::None},
        KindCase{"centred text", "Label", TBaseType::btCenter, TInspectorEditor::Center, TInvokeCommand::CentreText},
        KindCase{"daylight saving", "Daylight", TBaseType::btDaylightSaving, TInspectorEditor::DaylightSaving,
                 TInvokeCommand::DaylightSavingDialog},
        // Shown but not edited beside a found device.
        KindCase{"modem number", "Phone", TBaseType::btModemPhone, TInspectorEditor::None, TInvokeCommand::None},
        KindCase{"serial number", "Serial_Number", TBaseType::btSerialNumber, TInspectorEditor::None, TInvokeCommand::None},
        KindCase{"name", "Device_Name", TBaseType::btName, TInspectorEditor::None, TInvokeCommand::None},
        KindCase{"coder", "Coder1", TBaseType::btCoder, TInspectorEditor::None, TInvokeCommand::None},
        KindCase{"IP address", "IP4", TBaseType::btIP, TInspectorEditor::None, TInvokeCommand::None}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ComparisonEditorKind, NoDeviceUnknownOrDisabledPropertyGetsNone)
{
    std::unique_ptr<TEditTestProp> prop(CreateProp<TEditTestProp>(nullptr));
    EXPECT_EQ(int(ComparisonEditorFor(nullptr, QStringLiteral("Level"))), int(TInspectorEditor::None));
    EXPECT_EQ(int(ComparisonEditorFor(prop.get(), QStringLiteral("No_Such"))), int(TInspectorEditor::None));
    // Level gets the Integer editor in the cases above, so the None that follows comes from
    // disabling it.
    prop->Disable(QStringLiteral("Level"));
    EXPECT_EQ(int(ComparisonEditorFor(prop.get(), QStringLiteral("Level"))), int(TInspectorEditor::None));
}

// ---------------------------------------------------------------- edits through the set

struct EditCase {
    const char* name;
    const char* prop;
    TBaseType base;
    TInspectorEditor editor;
    // What the technician does with the placed editor (and the set).
    std::function<void(QWidget* editor, TInPlaceEditorSet& set)> act;
    // The object's value read back as text, which for an enumeration is its key, such as ctModem,
    // and not the caption shown in the list.
    QString stored;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Typed text, then the editor is left (its own exit rule stores it).
std::function<void(QWidget*, TInPlaceEditorSet&)> Typed(const QString& text)
{
    // The text is captured by copy because the returned function runs later, when the argument is
    // gone. A failed ASSERT in here ends only this function, not the test that called it.
    return [text](QWidget* editor, TInPlaceEditorSet&) {
        auto* line = qobject_cast<TPropLineEdit*>(editor);
        ASSERT_NE(line, nullptr);
        line->setText(text);
        // QLineEdit does not emit textEdited for setText, so the core is told of the change
        // directly, as if it had been typed.
        line->Core().UserTextChanged(text);
        // The End key carries no character, so its release lets the editor react to a key going up
        // without altering the text.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
        QCoreApplication::sendEvent(line, &release);
        line->Core().Leave();
    };
}

class ComparisonEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ComparisonEdit, AcceptedValueReachesTheObject)
{
    const EditCase& c = GetParam();
    std::unique_ptr<TEditTestProp> prop(CreateProp<TEditTestProp>(nullptr));
    if (c.base != TBaseType::btNormal)
        prop->AddBaseType(QString::fromLatin1(c.prop), c.base);
    // Centring needs a width: "ab" in 10 places leaves 8 over, and half of that gives the 4
    // leading spaces the last case expects. "Stair B" still fits with its 7 characters.
    prop->AddMaxLength(QStringLiteral("Label"), 10);
    // Starts from a value other than Modem, so the enumeration case proves a real change.
    prop->SetConnection(TConnectionType::ctTcpIp);
    TTestDialogs dialogs;
    QWidget host;
    host.resize(300, 200);
    // A child widget counts as visible only while its parent is shown, so without this the
    // visibility checks below would fail.
    host.show();
    TInPlaceEditorSet set(&host, &dialogs);
    int edited = 0;
    set.OnEdited = [&] { ++edited; };
    const QString name = QString::fromLatin1(c.prop);
    // Checks first that the rules would choose this editor, so the case does not exercise one the
    // property never gets.
    ASSERT_EQ(int(ComparisonEditorFor(prop.get(), name)), int(c.editor));
    QWidget* editor = set.Place(c.editor, prop.get(), name, QRect(10, 10, 200, 20));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The button belongs to the set and is shared, so placing an editor has to show or hide it to
    // suit that editor's command.
    EXPECT_EQ(set.InvokeButton()->isVisible(), InvokeCommandOf(c.editor) != TInvokeCommand::None);
    c.act(editor, set);
    EXPECT_EQ(prop->property(c.prop).toString(), c.stored);
    // Hiding must also clear the active editor, or the set would go on pointing at one that is no
    // longer on screen.
    set.HideAll();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(set.Active(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Comparison, ComparisonEdit,
    ::testing::Values(
        EditCase{"plain text", "Label", TBaseType::btNormal, TInspectorEditor::String, Typed("Stair B"), "Stair B"},
        EditCase{"whole number", "Level", TBaseType::btNormal, TInspectorEditor::Integer, Typed("42"), "42"},
        EditCase{"hexadecimal", "Hex_Code", TBaseType::btHex, TInspectorEditor::Hex, Typed("1A2B"), "1A2B"},
        EditCase{"telephone", "Phone", TBaseType::btPhone, TInspectorEditor::Phone, Typed("(819)555-1234"),
                 "(819)555-1234"},
        EditCase{"Contact ID", "CID_Code", TBaseType::btCID, TInspectorEditor::CID, Typed("130"), "130"},
        EditCase{"enumeration", "Connection", TBaseType::btNormal, TInspectorEditor::Enumeration,
                 [](QWidget* editor, TInPlaceEditorSet&) {
                     auto* combo = qobject_cast<TPropEnumEditor*>(editor);
                     ASSERT_NE(combo, nullptr);
                     // Searches by the caption registered for ctModem, while the stored result is
                     // the key.
                     const int index = combo->findText(QStringLiteral("Modem"));
                     ASSERT_GE(index, 0);
                     combo->setCurrentIndex(index);
                     // QComboBox emits activated only when the user makes a choice, not for
                     // setCurrentIndex, so the signal is raised by hand.
                     Q_EMIT combo->activated(index);
                 },
                 "ctModem"},
        EditCase{"time", "Event_Time", TBaseType::btTime, TInspectorEditor::Time,
                 [](QWidget* editor, TInPlaceEditorSet&) {
                     auto* picker = qobject_cast<TPropDateTimePicker*>(editor);
                     ASSERT_NE(picker, nullptr);
                     // Nothing leaves the editor here: changing the time must be enough to store
                     // it, with a leading zero in the hour.
                     picker->setTime(QTime(7, 45));
                 },
                 "07:45"},
        EditCase{"centred text by its button", "Label", TBaseType::btCenter, TInspectorEditor::Center,
                 [](QWidget* editor, TInPlaceEditorSet& set) {
                     // The text is typed and left first, so the command then centres the value
                     // "ab" and not an empty one.
                     Typed("ab")(editor, set);
                     set.Invoke();
                 },
                 "    ab"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ComparisonEdit, ZoneMaskTakesZAndDaylightSavingIsShownReadOnly)
{
    std::unique_ptr<TEditTestProp> prop(CreateProp<TEditTestProp>(nullptr));
    prop->AddBaseType(QStringLiteral("Hex_Code"), TBaseType::btZone);
    prop->AddBaseType(QStringLiteral("Daylight"), TBaseType::btDaylightSaving);
    TTestDialogs dialogs;
    QWidget host;
    host.show();
    TInPlaceEditorSet set(&host, &dialogs);
    auto* hex = qobject_cast<TPropHexEditor*>(set.Place(TInspectorEditor::Hex, prop.get(), "Hex_Code", QRect(0, 0, 100, 20)));
    ASSERT_NE(hex, nullptr);
    // The Hex editor is the same as for plain hexadecimal; the base type declared above is what
    // switches it to zone masks when it is placed.
    EXPECT_TRUE(hex->HexCore().ZoneType);
    // z is no hexadecimal digit, so its acceptance shows that the zone rule is in force; it is
    // tried in lower case.
    QChar z(u'z');
    EXPECT_EQ(int(hex->Core().KeyPress(z)), int(TKeyAction::Accept));

    // Placed with the same set while the hexadecimal editor is still up, so the set has to change
    // over to the new editor and its button.
    auto* line = qobject_cast<TPropLineEdit*>(
        set.Place(TInspectorEditor::DaylightSaving, prop.get(), "Daylight", QRect(0, 0, 100, 20)));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isReadOnly());
    // A fixed caption stands in for the value, and the line cannot be typed into; editing goes
    // through the "..." button.
    EXPECT_EQ(line->text(), QStringLiteral("(Daylight Saving)"));
    EXPECT_EQ(set.InvokeButton()->text(), QStringLiteral("..."));
    EXPECT_TRUE(set.InvokeButton()->isVisible());
}

} // namespace
} // namespace zel::test
