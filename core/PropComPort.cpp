/*
 * Keeps three communication settings in an INI file, with the fields holding just the value last
 * read or written. The getters and setters are hand-written and skip BeforeGetProperty and
 * AfterSetProperty, so a getter overwrites its field from the file and a setter updates both.
 */
#include "core/PropComPort.h"

#include <QDir>

namespace zel {

namespace {
const QString kSection = QStringLiteral("Communication");
const QString kUseComPortKey = QStringLiteral("UseComport");
const QString kUseNetworkKey = QStringLiteral("UseNetwork");
const QString kComPortKey = QStringLiteral("ComPort");
} // namespace

TPropComPort::TPropComPort(QObject* owner)
    : TPropBase(owner), fIniFile(QDir::currentPath() + QStringLiteral("/Zelcor.INI"))
{
    fComPort = TComPort::COM1;
}

TNoYes TPropComPort::ReadNoYes(const QString& key)
{
    const QString text = fIniFile.ReadString(kSection, key, QStringLiteral("No"));
    // Only "No", in any letter case, gives No; other text such as "0" or "off" gives Yes.
    return text.toUpper() == QLatin1String("NO") ? TNoYes::No : TNoYes::Yes;
}

void TPropComPort::WriteNoYes(const QString& key, TNoYes value)
{
    fIniFile.WriteString(kSection, key, value == TNoYes::Yes ? QStringLiteral("Yes") : QStringLiteral("No"));
}

TNoYes TPropComPort::UseComPort()
{
    fUseComPort = ReadNoYes(kUseComPortKey);
    return fUseComPort;
}

void TPropComPort::SetUseComPort(const TNoYes& value)
{
    fUseComPort = value;
    WriteNoYes(kUseComPortKey, value);
}

TNoYes TPropComPort::UseNetwork()
{
    fUseNetwork = ReadNoYes(kUseNetworkKey);
    return fUseNetwork;
}

void TPropComPort::SetUseNetwork(const TNoYes& value)
{
    fUseNetwork = value;
    WriteNoYes(kUseNetworkKey, value);
}

TComPort TPropComPort::ComPort()
{
    // Only the fourth character counts ("COM3" is port 3); a text without a port number from
    // 1 to 8 there reads as COM1.
    const QString text = fIniFile.ReadString(kSection, kComPortKey, QStringLiteral("COM1"));
    // The size test keeps text[3] in range; a shorter text leaves a null character, which falls
    // back to port 1.
    const QChar digit = text.size() >= 4 ? text[3] : QChar();
    const int port = (digit >= u'1' && digit <= u'8') ? digit.unicode() - u'0' : 1;
    // Relies on the enumerators running from 0 for COM1: "COM3" gives port 3, value 2, and
    // SetComPort adds the 1 back.
    fComPort = static_cast<TComPort>(port - 1);
    return fComPort;
}

void TPropComPort::SetComPort(const TComPort& value)
{
    fComPort = value;
    fIniFile.WriteString(kSection, kComPortKey, QStringLiteral("COM%1").arg(static_cast<int>(value) + 1));
}

} // namespace zel
