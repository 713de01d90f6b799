#pragma once
// TPropComPort: the communication settings of the conventional panel link, kept in
// "Zelcor.INI" in the directory that is current when the object is created, section
// "Communication":
//     ComPort=COM1 .. COM8       serial port (default COM1)
//     UseComport=Yes | No        direct serial connection rather than a modem (default No)
//     UseNetwork=Yes | No        use the network (default No)
// Every read goes to the file and every write goes to it at once; the object is bound to no
// document and neither pulls, pushes nor notifies. The file is created by the first write.

#include "core/IniFile.h"
#include "core/PropBase.h"

namespace zel {

class TPropComPort : public TPropBase {
    Q_OBJECT
    ZPROP_GS(zel::TNoYes, UseComPort)
    ZPROP_GS(zel::TNoYes, UseNetwork)
    ZPROP_GS(zel::TComPort, ComPort)
public:
    explicit TPropComPort(QObject* owner = nullptr);

    // The full name of the INI file.
    const QString& IniFileName() const { return fIniFile.FileName(); }

private:
    TNoYes ReadNoYes(const QString& key);
    void WriteNoYes(const QString& key, TNoYes value);

    TIniFile fIniFile;
};

} // namespace zel
