#pragma once
// TPropPanelContact: contact person, address and comment of a panel's site (all panel families).

#include "core/PropBase.h"

namespace zel {

class TPropPanelContact : public TPropBase {
    Q_OBJECT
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
    explicit TPropPanelContact(QObject* owner = nullptr);
};

} // namespace zel
