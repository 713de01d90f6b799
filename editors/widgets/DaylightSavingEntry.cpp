/*
 * Moves daylight saving values between property objects and the plain texts and list positions
 * that a dialog edits. Load gathers the enumeration names, the positions and the fall-back texts
 * from the first object. The checks put an earlier text back when they refuse one, and Apply
 * repeats the leaving checks before it writes by property name to each object. A list position
 * only has meaning against the names Load gathered, so without a Load before it Apply writes no
 * list property. Property errors raised while loading or applying are caught here and end in a log
 * line, with a message as well when applying.
 */
#include "editors/widgets/DaylightSavingEntry.h"

#include "core/ADXPropDecl.h"
#include "core/PropBase.h"
#include "core/PropText.h"
#include "editors/EditorsLog.h"

namespace zel {

namespace {

const QString kAdjustment = QStringLiteral("DST_ADjustment");
const QString kStartHour = QStringLiteral("DST_Start_Hour");
const QString kEndHour = QStringLiteral("DST_End_Hour");

// A whole number within the bounds; false for anything else (empty text included).
bool ReadWhole(const QString& text, int low, int high, int* value = nullptr)
{
    bool ok = false;
    // Blanks around the number are allowed, so " 7 " reads as 7; a number too large for an int
    // fails the conversion and is refused like letters.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    if (value)
        *value = n;
    return true;
}

} // namespace

TDaylightSavingEntry::TDaylightSavingEntry(IUserDialogs& dialogs) : fDialogs(dialogs) {}

QString TDaylightSavingEntry::PropertyOf(TDSTList list)
{
    switch (list) {
    case TDSTList::StartMonth:
        return QStringLiteral("DST_Start_Month");
    case TDSTList::EndMonth:
        return QStringLiteral("DST_End_Month");
    case TDSTList::StartWeek:
        return QStringLiteral("DST_Start_Week");
    case TDSTList::EndWeek:
        return QStringLiteral("DST_End_Week");
    case TDSTList::StartDay:
        return QStringLiteral("DST_Start_Weekday");
    case TDSTList::EndDay:
        break;
    }
    return QStringLiteral("DST_End_Weekday");
}

void TDaylightSavingEntry::Load()
{
    // With nothing to edit, the texts and positions keep the values they had.
    fProp = CompList.isEmpty() ? nullptr : CompList.first();
    if (!fProp)
        return;
    try {
        for (int i = 0; i < kDSTListCount; ++i) {
            const QString name = PropertyOf(static_cast<TDSTList>(i));
            const TPropInfo* info = FindProperty(fProp->metaObject(), name);
            // The two lists run in parallel: entry k of the items is the shown form of name k, and
            // Apply turns a position back into a name through them.
            QStringList& names = fNames[static_cast<size_t>(i)];
            QStringList& items = fItems[static_cast<size_t>(i)];
            names.clear();
            items.clear();
            // A list skipped here stays empty, so Apply finds no name for it and leaves that
            // property alone.
            if (!info || !info->enumeration.isValid()) {
                qCWarning(lcEditors) << "Daylight saving: the object has no list property" << name;
                continue;
            }
            for (int k = 0; k < info->enumeration.keyCount(); ++k) {
                const QString valueName = QString::fromLatin1(info->enumeration.key(k));
                names << valueName;
                items << fProp->DisplayValue(name, valueName);
            }
            // A value that is not among the names gives -1, which Apply also takes as nothing to
            // write.
            ListIndex[static_cast<size_t>(i)] = static_cast<int>(names.indexOf(GetPropText(fProp, name)));
        }
        // Passing through a number tidies the text; one that is not a number shows as 0.
        Adjustment = QString::number(GetPropText(fProp, kAdjustment).toInt());
        StartHour = GetPropText(fProp, kStartHour);
        EndHour = GetPropText(fProp, kEndHour);
    } catch (const EPropertyError& e) {
        qCWarning(lcEditors) << "Daylight saving: cannot read the object:" << e.what();
    }
    // A refused entry returns to what the object holds, not to the dialog's first texts.
    fOldAdjustment = Adjustment;
    fOldStartHour = StartHour;
    fOldEndHour = EndHour;
}

// Reads the object afresh, so a refused text gives way to what the object holds now; the loaded
// text serves when there is no object or the read fails.
QString TDaylightSavingEntry::StoredAdjustment() const
{
    if (!fProp)
        return fOldAdjustment;
    try {
        return GetPropText(fProp, kAdjustment);
    } catch (const EPropertyError& e) {
        qCWarning(lcEditors) << "Daylight saving: cannot read the adjustment:" << e.what();
        return fOldAdjustment;
    }
}

bool TDaylightSavingEntry::AdjustmentChanged(const QString& text)
{
    Adjustment = text;
    // An empty text is let through, since the field may be empty in the middle of typing;
    // LeaveAdjustment refuses it later.
    if (text.isEmpty() || !fProp)
        return false;
    const int maximum = fProp->MaxValue(kAdjustment);
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // A text too long for a number is above any maximum.
    if (maximum <= 0 || (ok && value <= maximum))
        return false;
    fDialogs.ShowMessage(TDialogKind::Warning, FormatTr("Adjustment value must be from 0 to %d", {maximum}));
    Adjustment = StoredAdjustment();
    return true;
}

bool TDaylightSavingEntry::LeaveAdjustment()
{
    // The upper bound is the largest int, so the conversion in Apply cannot overflow.
    if (ReadWhole(Adjustment, 0, std::numeric_limits<int>::max()))
        return true;
    fDialogs.ShowMessage(TDialogKind::Information, Tr("Adjustment Time Should not be empty."));
    Adjustment = fOldAdjustment;
    return false;
}

bool TDaylightSavingEntry::LeaveHour()
{
    // The hours are judged as a pair: with "24" and "5" both texts go back, the valid one too.
    if (ReadWhole(StartHour, 0, 23) && ReadWhole(EndHour, 0, 23))
        return true;
    fDialogs.ShowMessage(TDialogKind::Warning, Tr("Hour must be between 0 and 23"));
    StartHour = fOldStartHour;
    EndHour = fOldEndHour;
    return false;
}

bool TDaylightSavingEntry::Apply()
{
    if (!LeaveAdjustment() || !LeaveHour())
        return false;
    auto nameAt = [this](TDSTList list) {
        const QStringList& names = fNames[static_cast<size_t>(list)];
        const int index = ListIndex[static_cast<size_t>(list)];
        return index >= 0 && index < names.size() ? names[index] : QString();
    };
    // The checks above make these conversions succeed; they drop blanks and leading zeros, so "
    // 07" is written as "7".
    const QString adjustment = QString::number(Adjustment.trimmed().toInt());
    const QString startHour = QString::number(StartHour.trimmed().toInt());
    const QString endHour = QString::number(EndHour.trimmed().toInt());
    for (TPropBase* object : CompList) {
        fProp = object;
        try {
            SetPropText(object, kAdjustment, adjustment);
            for (const TDSTList list : {TDSTList::StartMonth, TDSTList::EndMonth, TDSTList::StartWeek,
                                        TDSTList::EndWeek, TDSTList::StartDay, TDSTList::EndDay}) {
                const QString name = nameAt(list);
                if (!name.isEmpty())
                    SetPropText(object, PropertyOf(list), name);
            }
            SetPropText(object, kStartHour, startHour);
            SetPropText(object, kEndHour, endHour);
        } catch (const EPropertyError& e) {
            // The first refusal ends the loop and keeps the dialog open; values written before it
            // stay written.
            qCWarning(lcEditors) << "Daylight saving: an object refused a value:" << e.what();
            fDialogs.ShowMessage(TDialogKind::Error, QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

} // namespace zel
