#pragma once
// TPropADXPrinter: the printer port of an addressable panel (component name "Printer").

#include "core/PropADXNotifications.h"

namespace zel {

class TPropADXPrinter : public TPropADXNotifications {
    Q_OBJECT
    ZPROP(zel::TPrinterType, Printer_Type)
    ZPROP(QString, Byte_Pool)
public:
    explicit TPropADXPrinter(QObject* owner = nullptr);
};

} // namespace zel
