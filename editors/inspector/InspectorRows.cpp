/*
 * Holds the logic of a property grid over one or several selected objects. The rows are the
 * visible properties of the first selected object: AddProp hides there what an added object lacks,
 * and RestoreHidden shows it again once another object is shown alone. A row number is turned into
 * a property name by PropName, which gives an empty name for a row out of range, and the other row
 * queries build on that. Values are read as text from the first object, while the check box toggle
 * writes to the whole selection. Reads and writes catch exceptions and log them, so one failing
 * property does not stop the grid.
 */
#include "editors/inspector/InspectorRows.h"

#include "core/CommonRoutines.h"
#include "core/PropADXIPAccount.h"
#include "core/PropText.h"
#include "editors/inspector/DateTimeEditorCore.h"
#include "editors/EditorsLog.h"

#include <QDate>
#include <QLocale>
#include <exception>

namespace zel {

namespace {

// The four octet properties of an IP row: the row's name without its last character, "1" to "4".
QString OctetName(const QString& propName, int n)
{
    return propName.left(propName.size() - 1) + QString::number(n);
}

// A failed read is logged and gives an empty text, so one unreadable property leaves the other
// rows intact.
QString ReadText(TPropBase* prop, const QString& name)
{
    try {
        return GetPropText(prop, name);
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "inspector: reading" << name << "failed:" << e.what();
        return {};
    }
}

bool IsTextProperty(TPropBase* prop, const QString& name)
{
    const TPropInfo* info = FindProperty(prop->metaObject(), name);
    return info && info->kind == TPropKind::Text;
}

// A stored day count (days since 30 December 1899, US number format) as a local short date.
QString DayCountText(const QString& stored)
{
    // "N/A" passes through as it is, and any other text that is no number gives the conversion
    // error words. The cast drops the time of day: "1.75" gives day 1, 31 December 1899.
    if (stored == QLatin1String("N/A"))
        return stored;
    bool ok = false;
    const double days = QLocale::c().toDouble(stored.trimmed(), &ok);
    if (!ok)
        return LocalizeText(QStringLiteral("Conversion Error"));
    return QDate(1899, 12, 30).addDays(qint64(days)).toString(ProgramShortDateFormat());
}

} // namespace

QString ComponentCaption(const QObject* prop)
{
    return LocalizeText(prop->objectName().replace(u'_', u' '));
}

// Must run while fProps still holds the old selection, because the names were hidden on its first
// object.
void TInspectorRows::RestoreHidden()
{
    if (TPropBase* first = Prop())
        for (const QString& name : std::as_const(fHidden))
            first->Show(name, true);
    fHidden.clear();
}

void TInspectorRows::SetProp(TPropBase* prop)
{
    // Read-only belongs to the object shown before, so showing another one alone lifts it.
    fReadOnly = false;
    RestoreHidden();
    fProps.clear();
    fSelector.clear();
    fRow = 0;
    if (prop && prop->PropCount() > 0) {
        fProps << prop;
        fSelector << ComponentCaption(prop);
        // Properties can appear or vanish while the object is shown, so the current row is pulled
        // back into range before the host hears of it: with row 9 current and 6 rows left, row 5
        // becomes current; with none left, row 0.
        prop->OnVisibleUpdate = [this](TPropBase*) {
            if (fRow >= RowCount())
                fRow = qMax(0, RowCount() - 1);
            if (OnRowsChanged)
                OnRowsChanged();
        };
    }
    if (OnRowsChanged)
        OnRowsChanged();
}

bool TInspectorRows::AddProp(TPropBase* prop)
{
    if (!prop)
        return false;
    TPropBase* first = Prop();
    // The first object of a selection goes through SetProp, which also installs the visibility
    // callback.
    if (!first) {
        SetProp(prop);
        return true;
    }
    // The class names must be equal; a derived class counts as another class.
    if (!AllowSameClass && QString::fromLatin1(prop->metaObject()->className()) !=
                               QString::fromLatin1(first->metaObject()->className()))
        return false;
    for (TPropBase* selected : std::as_const(fProps))
        if (selected == prop || selected->objectName() == prop->objectName())
            return false;
    fProps << prop;
    // Both lists are taken before anything is hidden, so the loop runs over a fixed set of names.
    // After earlier additions the first object already shows only the common names, so each
    // further object can only narrow the rows. A property that only the added object has gets no
    // row.
    const QStringList shown = first->PropNames();
    const QStringList own = prop->PropNames();
    for (const QString& name : shown)
        if (!own.contains(name)) {
            // Recorded in fHidden so that RestoreHidden brings back just the names hidden here,
            // not those the object hides itself.
            first->Hidden(name);
            fHidden << name;
        }
    if (fRow >= RowCount())
        fRow = qMax(0, RowCount() - 1);
    fSelector << ComponentCaption(prop);
    if (OnRowsChanged)
        OnRowsChanged();
    return true;
}

void TInspectorRows::RenameSelectorItems()
{
    fSelector.clear();
    for (TPropBase* prop : std::as_const(fProps))
        fSelector << ComponentCaption(prop);
}

int TInspectorRows::RowCount() const
{
    TPropBase* first = Prop();
    return first ? first->PropCount() : 0;
}

QString TInspectorRows::PropName(int row) const
{
    return row >= 0 && row < RowCount() ? Prop()->PropName(row) : QString();
}

QString TInspectorRows::Caption(int row) const
{
    const QString name = PropName(row);
    return name.isEmpty() ? QString() : LocalizeText(Prop()->DisplayDesc(name));
}

TBaseType TInspectorRows::BaseType(int row) const
{
    const QString name = PropName(row);
    return name.isEmpty() ? TBaseType::btNormal : Prop()->BaseType(name);
}

bool TInspectorRows::IsDisabled(int row) const
{
    // A row out of range counts as not disabled, which is why EditorFor tests the name as well.
    const QString name = PropName(row);
    return !name.isEmpty() && (fReadOnly || Prop()->IsDisable(name));
}

QString TInspectorRows::ValueText(int row) const
{
    const QString name = PropName(row);
    if (name.isEmpty())
        return {};
    TPropBase* prop = Prop();
    switch (prop->BaseType(name)) {
    case TBaseType::btMemo:
        return LocalizeText(QStringLiteral("(Memo)"));
    case TBaseType::btDaylightSaving:
        return LocalizeText(QStringLiteral("(Daylight Saving)"));
    case TBaseType::btDate:
        return DayCountText(ReadText(prop, name));
    // The four parts come from the properties Coder1 to Coder4, whatever the row's own name is.
    // Each goes through a number, so "007" shows as 7 and a part that is empty or no number as 0.
    case TBaseType::btCoder: {
        QStringList parts;
        for (int n = 1; n <= 4; ++n)
            parts << QString::number(ReadText(prop, QStringLiteral("Coder%1").arg(n)).toInt());
        return parts.join(u'-');
    }
    case TBaseType::btIP:
    case TBaseType::btSubnetMask: {
        QStringList parts;
        // The octets are joined as stored, without a pass through numbers; one that fails to read
        // leaves an empty place between the dots.
        for (int n = 1; n <= 4; ++n)
            parts << ReadText(prop, OctetName(name, n));
        return parts.join(u'.');
    }
    case TBaseType::btCheckBox:
    case TBaseType::btName:
        return ReadText(prop, name);
    default:
        break;
    }
    // The mask has one star for each stored character, so an empty password shows as an empty
    // cell.
    const QString stored = ReadText(prop, name);
    // Only a text holds a password or passcode; a Yes/No such as "Enable Passcode" shows as such.
    if (IsMaskedProperty(name) && IsTextProperty(prop, name))
        return QString(stored.size(), u'*');
    // Free text that can be edited is shown exactly as stored; translating it would show the user
    // something other than what the editor works on. Other values go through DisplayValue and
    // translation.
    if (prop->BaseType(name) == TBaseType::btNormal && IsTextProperty(prop, name) && !prop->IsDisable(name))
        return stored;
    return LocalizeText(prop->DisplayValue(name, stored));
}

bool TInspectorRows::IsChecked(int row) const
{
    return BaseType(row) == TBaseType::btCheckBox && ValueText(row).toUpper() == QLatin1String("YES");
}

TInspectorEditor TInspectorRows::EditorFor(int row) const
{
    const QString name = PropName(row);
    if (name.isEmpty() || IsDisabled(row))
        return TInspectorEditor::None;
    return EditorOfProperty(Prop(), name);
}

// Judges by the property alone: whether the row is disabled is tested in EditorFor, so a host
// calling this directly has to test it itself. A check box gets no editor, since ToggleCheckBox
// changes it in place.
TInspectorEditor TInspectorRows::EditorOfProperty(const TPropBase* prop, const QString& name)
{
    switch (prop->BaseType(name)) {
    case TBaseType::btNormal: {
        const TPropInfo* info = FindProperty(prop->metaObject(), name);
        if (!info)
            return TInspectorEditor::None;
        switch (info->kind) {
        case TPropKind::Integer:
            return TInspectorEditor::Integer;
        case TPropKind::Enumeration:
            return TInspectorEditor::Enumeration;
        case TPropKind::Text:
            return TInspectorEditor::String;
        default:
            return TInspectorEditor::None;
        }
    }
    case TBaseType::btMemo: return TInspectorEditor::Memo;
    case TBaseType::btPhone: return TInspectorEditor::Phone;
    case TBaseType::btModemPhone: return TInspectorEditor::ModemPhone;
    case TBaseType::btHex:
    case TBaseType::btZone: return TInspectorEditor::Hex;
    case TBaseType::btDate: return TInspectorEditor::Date;
    case TBaseType::btTime: return TInspectorEditor::Time;
    case TBaseType::btCoder: return TInspectorEditor::Coder;
    case TBaseType::btIP: return TInspectorEditor::IP;
    case TBaseType::btSubnetMask: return TInspectorEditor::SubnetMask;
    case TBaseType::btCID: return TInspectorEditor::CID;
    case TBaseType::btCenter: return TInspectorEditor::Center;
    case TBaseType::btDaylightSaving: return TInspectorEditor::DaylightSaving;
    case TBaseType::btName: return TInspectorEditor::Name;
    case TBaseType::btSerialNumber: return TInspectorEditor::SerialNumber;
    default: return TInspectorEditor::None;
    }
}

// A disabled row has no editor and therefore no button caption either.
QString TInspectorRows::InvokeCaption(int row) const
{
    return InvokeCaptionOf(EditorFor(row));
}

QString TInspectorRows::InvokeCaptionOf(TInspectorEditor kind)
{
    switch (kind) {
    case TInspectorEditor::Memo:
    case TInspectorEditor::DaylightSaving: return QStringLiteral("...");
    case TInspectorEditor::Center: return QStringLiteral("C");
    default: return {};
    }
}

QString TInspectorRows::HelpTopic(int row) const
{
    const QString name = PropName(row);
    return name.isEmpty() ? QString() : Prop()->HelpFileName(name);
}

// A row out of range is ignored and the current one stays.
void TInspectorRows::SetRow(int row)
{
    if (row >= 0 && row < RowCount())
        fRow = row;
}

bool TInspectorRows::MoveUp()
{
    if (fRow <= 0) {
        Beep();
        return false;
    }
    --fRow;
    return true;
}

bool TInspectorRows::MoveDown()
{
    // With no rows the limit is -1, so row 0 already counts as the last and the move only beeps.
    if (fRow >= RowCount() - 1) {
        Beep();
        return false;
    }
    ++fRow;
    return true;
}

// Gives false when the object throws on the new value; callers going through several objects can
// carry on with the next.
bool TInspectorRows::WriteText(TPropBase* prop, const QString& name, const QString& text) const
{
    try {
        SetPropText(prop, name, text);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcEditors) << "inspector:" << prop->objectName() << "refused" << name << "=" << text << ":" << e.what();
        return false;
    }
}

void TInspectorRows::ToggleCheckBox(int row)
{
    if (BaseType(row) != TBaseType::btCheckBox || IsDisabled(row))
        return;
    const QString name = PropName(row);
    // The new value is worked out once, from the first object, and then written to all. A mixed
    // selection of Yes, No, No thus becomes No throughout instead of each object flipping its own
    // value.
    const QString next = ValueText(row).toUpper() == QLatin1String("YES") ? QStringLiteral("No") : QStringLiteral("Yes");
    for (TPropBase* prop : std::as_const(fProps))
        WriteText(prop, name, next);
}

QString TInspectorRows::CenterText(const QString& text, int maxLength)
{
    const QString trimmed = text.trimmed();
    // The trimmed text "ABC" with a maximum of 16 gets (16 - 3) / 2 = 6 blanks in front. A text as
    // long as the maximum or longer gets none and is not cut.
    const int pad = (maxLength - int(trimmed.size())) / 2;
    return pad > 0 ? QString(pad, u' ') + trimmed : trimmed;
}

void TInspectorRows::CenterRow(int row)
{
    const QString name = PropName(row);
    if (name.isEmpty())
        return;
    TPropBase* prop = Prop();
    WriteText(prop, name, CenterText(ReadText(prop, name), prop->MaxLength(name, 0)));
}

int TInspectorRows::DuplicatePort(const TPropEditorCore* editor, const QString& propName) const
{
    // Both port callbacks have to be set before any comparison is made, so an owner that sets
    // neither gets no clash.
    if (!editor || !ADXPanelPorts.PanelPort || !ADXPanelPorts.AccountPort || propName.toUpper() != QLatin1String("TCP_IP_PORT"))
        return 0;
    auto* account = qobject_cast<TPropADXIPAccount*>(editor->Prop());
    if (!account)
        return 0;
    bool ok = false;
    const int port = editor->Text().trimmed().toInt(&ok);
    if (!ok)
        return 0;
    // The panel's own port is compared first, so a port that clashes with both is reported as 1.
    if (ADXPanelPorts.PanelPort() == port)
        return 1;
    // The account being edited is skipped, or its own stored port would count as a clash. Editing
    // account 2 to 7700 while account 5 has 7700 gives 2.
    const int own = account->Account_Index();
    for (int n = 1; n <= 8; ++n)
        if (n != own && ADXPanelPorts.AccountPort(n) == port)
            return 2;
    return 0;
}

} // namespace zel
