#pragma once
// TPropADXAnnunciator: one remote annunciator address (1 to 8) of an addressable panel. Push
// and pull carry AnnunciatorNum in place of the sender.

#include "core/IndexedEvents.h"
#include "core/PropADXNotifications.h"

namespace zel {

using TSetAnnunciatorProperty = TSetIndexedProperty;
using TGetAnnunciatorProperty = TGetIndexedProperty;

class TPropADXAnnunciator : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(zel::TLCRAType, Annunciator_Type)
    ZPROP(zel::TNumExpanders, Expanders)
    ZPROP(QString, Message_Line_1)
    ZPROP(QString, Message_Line_2)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXAnnunciator(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    int AnnunciatorNum = 0;
    TSetAnnunciatorProperty OnSetAnnunciator;
    TGetAnnunciatorProperty OnGetAnnunciator;
};

} // namespace zel
