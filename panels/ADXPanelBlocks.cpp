#include "panels/ADXPanelBlocks.h"

#include "core/CommonRoutines.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropUserKey.h"
#include "panels/ADXPanel.h"
#include "panels/CorrelationMaskField.h"
#include "panels/ExchangeCopy.h"
#include "panels/PanelsLog.h"

namespace zel {

namespace {

quint32 Get32(const QByteArray& b, int offset)
{
    return (quint32(quint8(b[offset])) << 24) | (quint32(quint8(b[offset + 1])) << 16) |
           (quint32(quint8(b[offset + 2])) << 8) | quint32(quint8(b[offset + 3]));
}

void Put32(QByteArray& b, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char(quint8(value >> (24 - 8 * i)));
}

// A 32-bit enumeration field: the ordinal masked with 0x7F.
quint32 Enum32(int ordinal) { return quint32(ordinal) & 0x7F; }

template <typename E>
bool ReadEnum32(const QByteArray& b, int offset, int count, E& value)
{
    const quint32 v = Get32(b, offset);
    if (v >= quint32(count)) {
        qCWarning(lcPanels) << "enumeration value" << v << "at offset" << offset << "of a block ignored";
        return false;
    }
    value = E(v);
    return true;
}

QString IndexedName(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }

} // namespace

QByteArray ZeroFilledBlock(QByteArrayView data, int size)
{
    QByteArray block(size, '\0');
    const qsizetype n = std::min<qsizetype>(data.size(), size);
    if (n > 0)
        block.replace(0, n, data.first(n).toByteArray());
    return block;
}

QByteArray BytePoolBytes(const QString& bytePool)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < bytePool.size(); i += 2) {
        bool ok = false;
        const uint b = bytePool.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid hexadecimal value").arg(bytePool.mid(i, 2)).toStdString());
        bytes.append(char(b));
    }
    return bytes;
}

// ---------------------------------------------------------------- OP

QByteArray TADXPanelBlocks::SaveOPConfig()
{
    TPropADXOffPremiseDefaults* op = fPanel.PropOffPremiseDefaults();
    QByteArray block(OPSize, '\0');
    if (op) {
        BytePoolBytes(op->Byte_Pool());
        block[0] = char(quint8(op->Swinger_Shut_Down()));
    }
    WriteDownloadedCopy(QStringLiteral("OP.bin"), block);
    return block;
}

void TADXPanelBlocks::LoadOPConfig(QByteArrayView data)
{
    const QByteArray block = ZeroFilledBlock(data, OPSize);
    WriteUploadedCopy(QStringLiteral("Op.bin"), block);
    if (TPropADXOffPremiseDefaults* op = fPanel.PropOffPremiseDefaults()) {
        op->SetSwinger_Shut_Down(quint8(block[0]));
        op->SetByte_Pool(QString());
    }
}

// ---------------------------------------------------------------- OH

QByteArray TADXPanelBlocks::SaveOHConfig(int index)
{
    TPropADXIPDialer* dialer = fPanel.GetPropADXIPDialers(index);
    TPropADXIPAccount* account = fPanel.GetPropADXIPAccounts(index);
    BytePoolBytes(dialer->Byte_Pool());
    bool ok = false;
    const quint32 accountId = account->Account_ID().trimmed().toUInt(&ok, 16);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(account->Account_ID()).toStdString());
    QByteArray block(OHSize, '\0');
    Put32(block, 0, Enum32(int(dialer->Receiver_Type())));
    Put32(block, 4, quint32(dialer->Hello_Time()));
    Put32(block, 8, quint32(dialer->Time_Out()));
    Put32(block, 12, quint32(dialer->Receiver_Number()));
    Put32(block, 16, quint32(dialer->Line_Number()));
    Put32(block, 20, accountId);
    const QByteArray ip = QStringLiteral("%1.%2.%3.%4")
                              .arg(account->IP1()).arg(account->IP2()).arg(account->IP3()).arg(account->IP4())
                              .toLatin1()
                              .left(39);
    block.replace(24, ip.size(), ip);
    Put32(block, 64, quint32(account->TCP_IP_Port()));
    Put32(block, 68, Enum32(int(account->Account_Restoration())));
    Put32(block, 72, Enum32(int(account->Account_Reporting())));
    WriteDownloadedCopy(IndexedName("OH%1.bin", index), block);
    return block;
}

void TADXPanelBlocks::LoadOHConfig(QByteArrayView data, int index)
{
    TPropADXIPDialer* dialer = fPanel.GetPropADXIPDialers(index);
    TPropADXIPAccount* account = fPanel.GetPropADXIPAccounts(index);
    const QByteArray block = ZeroFilledBlock(data, OHSize);
    WriteUploadedCopy(IndexedName("OH%1.bin", index), block);

    TReceiverType receiver = dialer->Receiver_Type();
    if (ReadEnum32(block, 0, 2, receiver))
        dialer->SetReceiver_Type(receiver);
    auto inRange = [&](int offset, quint32 low, quint32 high, auto set) {
        const quint32 v = Get32(block, offset);
        if (v >= low && v <= high)
            set(int(v));
    };
    inRange(4, 0, 255, [&](int v) { dialer->SetHello_Time(v); });
    inRange(8, 31, 255, [&](int v) { dialer->SetTime_Out(v); });
    inRange(12, 1, 9998, [&](int v) { dialer->SetReceiver_Number(v); });
    inRange(16, 1, 9998, [&](int v) { dialer->SetLine_Number(v); });
    account->SetAccount_ID(QStringLiteral("%1").arg(Get32(block, 20), 4, 16, QLatin1Char('0')));
    // The IP text ends at the first zero byte, and at the end of its 40-byte field.
    QByteArray text = block.mid(24, 40);
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    const QList<QByteArray> parts = text.split('.');
    void (TPropADXIPAccount::*setters[4])(const int&) = {&TPropADXIPAccount::SetIP1, &TPropADXIPAccount::SetIP2,
                                                   &TPropADXIPAccount::SetIP3, &TPropADXIPAccount::SetIP4};
    for (int i = 0; i < 4; ++i) {
        // The fourth part is the rest of the text after the third ".".
        const QByteArray part = i < 3 ? parts.value(i) : QByteArrayList(parts.mid(3)).join('.');
        bool ok = false;
        int v = part.toInt(&ok);
        if (!ok)
            v = 0;
        if (v >= 0 && v < 256)
            (account->*setters[i])(v);
    }
    inRange(64, 1026, 65534, [&](int v) { account->SetTCP_IP_Port(v); });
    TNoYes restoration = account->Account_Restoration();
    if (ReadEnum32(block, 68, 2, restoration))
        account->SetAccount_Restoration(restoration);
    TAccountNotification reporting = account->Account_Reporting();
    if (ReadEnum32(block, 72, 3, reporting))
        account->SetAccount_Reporting(reporting);
    dialer->SetByte_Pool(QString());
}

// ---------------------------------------------------------------- user keys

QByteArray TADXPanelBlocks::SaveUserKeyConfig(int userKeyIndex)
{
    TPropUserKey* key = fPanel.GetUserKey(userKeyIndex);
    if (!key)
        throw std::out_of_range("List index out of bounds (" + std::to_string(userKeyIndex) + ")");
    QByteArray block(UserKeySize, '\0');
    block[0] = char(key->UserKeyNumber);
    block[1] = char(quint8(key->User_Key_Function()));
    block.replace(2, MaskFieldLength, MaskToField(key->Correlation_Groups()));
    block.replace(27, MaskFieldLength, MaskToField(key->Correlation_Devices()));
    WriteDownloadedCopy(IndexedName("UserKey_%1.bin", key->UserKeyNumber), block);
    return block;
}

void TADXPanelBlocks::LoadUserKeyConfig(int userKeyIndex, QByteArrayView data)
{
    TPropUserKey* key = fPanel.GetUserKey(userKeyIndex);
    if (!key)
        throw std::out_of_range("List index out of bounds (" + std::to_string(userKeyIndex) + ")");
    const QByteArray block = ZeroFilledBlock(data, UserKeySize);
    WriteUploadedCopy(IndexedName("UserKey_%1.bin", userKeyIndex + 1), block);
    const int function = quint8(block[1]);
    if (function <= int(TUserKeyFunction::ufRestore))
        key->SetUser_Key_Function(TUserKeyFunction(function));
    else
        qCWarning(lcPanels) << "user key function" << function << "of a user key block ignored";
    key->SetCorrelation_Groups(FieldToMask(QByteArrayView(block).sliced(2, MaskFieldLength)));
    key->SetCorrelation_Devices(FieldToMask(QByteArrayView(block).sliced(27, MaskFieldLength)));
}

} // namespace zel
