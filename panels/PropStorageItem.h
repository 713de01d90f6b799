#pragma once
// TPropStorageItem: the contact fields that a project, a region and a site have in common.
// Only its descendants TPropProject, TPropRegion and TPropSite are bound to the project
// document; on its own it keeps the base class's push and pull events.

#include "core/PropBase.h"

namespace zel {

class TPropStorageItem : public TPropBase {
    Q_OBJECT
    ZPROP(QString, ItemName)
    ZPROP(QString, Start_Date)
    ZPROP(QString, Contact_Name)
    ZPROP(QString, Address_Line_1)
    ZPROP(QString, Address_Line_2)
    ZPROP(QString, City)
    ZPROP(QString, State)
    ZPROP(QString, Postal_Code)
    ZPROP(zel::TCountry, Country)
    ZPROP(QString, Phone)
    ZPROP(QString, Fax)
    ZPROP(QString, E_Mail_Address)
    ZPROP(QString, Comment)
public:
    explicit TPropStorageItem(QObject* owner = nullptr);

protected:
    // One object stands in turn for different elements, so a text property whose stored text is
    // empty reads empty, not as the value of the element shown before. Nothing is pushed.
    void ClearTextField(const QString& propName);
};

} // namespace zel
