#pragma once
// The rules of the daylight saving dialog, free of widgets: the nine daylight saving
// properties of the objects being edited, loaded from the first one, the checks of the
// adjustment and hour fields with their fall-back texts, and OK writing every object.
// Messages go through the program's dialogs interface.

#include "core/UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace zel {

class TPropBase;

// The six lists of the dialog, in the order of their properties.
enum class TDSTList { StartMonth, EndMonth, StartWeek, EndWeek, StartDay, EndDay };
constexpr int kDSTListCount = 6;

class TDaylightSavingEntry {
public:
    explicit TDaylightSavingEntry(IUserDialogs& dialogs);

    // The objects to edit (the opener's selection); the first one is shown.
    QList<TPropBase*> CompList;

    // The field texts and list positions, as the controls hold them.
    QString Adjustment = QStringLiteral("60");
    QString StartHour = QStringLiteral("2");
    QString EndHour = QStringLiteral("2");
    std::array<int, kDSTListCount> ListIndex{3, 9, 0, 4, 0, 0}; // April, October, First, Last, Sunday, Sunday

    // The entries of one list: the value names of its property's enumeration, each shown as
    // the first object declares it (untranslated). Empty before Load.
    const QStringList& ListItems(TDSTList list) const { return fItems[static_cast<size_t>(list)]; }
    static QString PropertyOf(TDSTList list);

    // The object shown: the first of CompList (nullptr before Load or with an empty list).
    TPropBase* Prop() const { return fProp; }
    // The texts a refused entry falls back to: the values loaded from the first object.
    const QString& OldAdjustment() const { return fOldAdjustment; }
    const QString& OldStartHour() const { return fOldStartHour; }
    const QString& OldEndHour() const { return fOldEndHour; }

    // Shows the first object's values and takes them as the fall-back texts.
    void Load();

    // The adjustment text changed: above the declared maximum, the message is shown and the
    // stored adjustment comes back. True when the text was replaced.
    bool AdjustmentChanged(const QString& text);
    // Leaving the adjustment: not a number of at least 0 (empty included) is refused with a
    // message and falls back. True when accepted.
    bool LeaveAdjustment();
    // Leaving an hour: either hour not a number 0-23 (empty included) is refused with a
    // message and both fall back. True when accepted.
    bool LeaveHour();

    // OK: checks the fields as leaving them would; when they pass, writes the nine values into
    // every object in order. True when the dialog may close.
    bool Apply();

private:
    QString StoredAdjustment() const;

    IUserDialogs& fDialogs;
    TPropBase* fProp = nullptr;
    std::array<QStringList, kDSTListCount> fItems;
    std::array<QStringList, kDSTListCount> fNames;
    QString fOldAdjustment = QStringLiteral("60");
    QString fOldStartHour = QStringLiteral("2");
    QString fOldEndHour = QStringLiteral("2");
};

} // namespace zel
