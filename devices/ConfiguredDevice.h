#pragma once
// The configured-device record: the fixed-layout binary record in which an addressable panel
// keeps one device of a loop, or one of its internal points, 199 bytes for database version 13,
// 237 for versions 14 and 15 and 247 for 16 to 18. One record object serves the whole run: a
// caller sets PanelDatabaseVersion, builds (or reads and decodes) one record completely and only
// then starts the next. Every field wider than a byte is big-endian in the record; the accessors
// here take and give values in machine order.

#include "core/Enumerations.h"
#include "panels/CorrelationMaskField.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

namespace zel {

class TConfiguredDevice;
class TPropBase;
class TPropNotification;
class TPropRelation;
class TPropUserKey;

enum class TDeviceActivationType { daActive, daTrouble, daDisable, daPreAlarm, daVerify, daMaintenance, daTest, daActive3 };
constexpr int DeviceActivationTypeCount = 8;

// One of the eight reporting blocks of the record (9 bytes each).
class TReportingConfig {
public:
    TReportingConfig(TConfiguredDevice& record, TDeviceActivationType type);

    TDeviceActivationType ActivationType() const { return fType; }
    int Offset() const;
    quint8 DeviceReportOptionBits() const;
    void SetDeviceReportOptionBits(quint8 value);
    quint16 DeviceCID() const;
    void SetDeviceCID(quint16 value);
    quint8 Device42() const;
    void SetDevice42(quint8 value);
    quint8 Device42Restore() const;
    void SetDevice42Restore(quint8 value);
    quint8 DeviceCoder(int index) const;
    void SetDeviceCoder(int index, quint8 value);

private:
    TConfiguredDevice& fRecord;
    TDeviceActivationType fType;
};

class TConfiguredDevice {
public:
    // Offsets of the record fields.
    enum Offset : int {
        oRecordType = 0, oCardAddr = 2, oDeviceAddr = 4, oSerialNum = 6, oShortAddr = 10, oModelType = 11,
        oFamilyType = 13, oHardType = 14, oPersonality = 15, oIptType = 16, oTrblType = 17, oIpt2Type = 18,
        oAlarmVfy0 = 19, oAlarmVfy1 = 20, oCommCorrs = 21, oLocalCorrs = 22, oAltSens0 = 23, oAltSens1 = 24,
        oGroup = 25, oTimers = 26, oMappingInfo = 28, oNextAddress = 29, oLevel = 31, oMlinkId = 32,
        oDeviceType = 33, oDeviceOutputGroupPrimary = 37, oDeviceOutputGroupSecondary = 41, oDeviceZoneID = 45,
        oDeviceLabel = 46, oAltIptType = 90, oAltIpt3Type = 91, oUserKeyAssociation = 150,
        oDeviceCorrGroupIN1 = 151, oDeviceCorrGroupIN2 = 176, oDeviceCorrGroupOUT = 201,
        oReportingIPAccounts = 226, oIpt3Type = 243, oAltPersonality = 244, oDeviceSecZoneID = 245,
        oDeviceBaseFollowCO = 246,
        // Correlation group variant.
        oActivationCount = 151, oCorrelationOptions = 153, oInputCount = 154, oDelay = 156,
    };
    static constexpr int LabelLength = 41;
    static constexpr int MaskLength = 25;

    // The one record object, made when first asked for.
    static TConfiguredDevice& Instance();
    TConfiguredDevice();
    ~TConfiguredDevice();
    TConfiguredDevice(const TConfiguredDevice&) = delete;
    TConfiguredDevice& operator=(const TConfiguredDevice&) = delete;

    int PanelDatabaseVersion() const { return fPanelDatabaseVersion; }
    void SetPanelDatabaseVersion(int version) { fPanelDatabaseVersion = version; }
    // 199, 237 or 247 bytes by the database version; 0 for a version other than 13 to 18.
    int Size() const { return SizeOf(fPanelDatabaseVersion); }
    static int SizeOf(int databaseVersion);

    // Size zero bytes. Keeps the correlation group flag and the user key lists.
    void Reset();
    // Takes the first Size bytes of data. Throws std::runtime_error, changing nothing, when data
    // holds fewer.
    void ReadStream(QByteArrayView data);
    // The record's Size bytes; a correlation group record of version 14 or later first has
    // offsets 0 to 86 and 150 cleared.
    QByteArray Data();
    // The bytes as they stand.
    const QByteArray& Bytes() const { return fBytes; }

    // ---- Raw fields (offsets beyond Size read 0 and are not stored) ----
    quint8 Byte(int offset) const;
    void SetByte(int offset, quint8 value);
    quint16 Word(int offset) const;
    void SetWord(int offset, quint16 value);
    quint32 DWord(int offset) const;
    void SetDWord(int offset, quint32 value);

    // Writing: 41 characters, a shorter text padded with zero bytes, a longer one cut. Reading:
    // the text up to the first zero byte, as TextFromPanel gives it.
    QString DeviceLabel() const;
    void SetDeviceLabel(const QString& label);
    // Correlation mask fields as hexadecimal mask texts (bit k = group k + 1); 25 zero bytes for
    // versions 13 and lower. Setting one clears the correlation group flag.
    QString CorrGroupMask(int offset) const;
    void SetCorrGroupMask(int offset, const QString& maskHex);
    // The IP account selection byte of an activation type; 0 (not stored) for versions 14 and lower.
    quint8 ReportingIPAccounts(TDeviceActivationType type) const;
    void SetReportingIPAccounts(TDeviceActivationType type, quint8 value);

    // ---- Correlation group variant ----
    bool UseCorrelationConfigData() const { return fUseCorrelationConfigData; }
    void SetUseCorrelationConfigData(bool value) { fUseCorrelationConfigData = value; }
    quint8 ActivationCount() const;
    void SetActivationCount(quint8 value);
    quint8 CorrelationOptions() const;
    void SetCorrelationOptions(quint8 value);
    quint16 InputCount() const;
    void SetInputCount(quint16 value);
    quint16 Delay() const;
    void SetDelay(quint16 value);

    TReportingConfig& ReportingConfig(TDeviceActivationType type) { return *fReportingConfigs[std::size_t(type)]; }
    // The zero-filled byte pool of the version and variant.
    const QByteArray& BytePool();

    // ---- Correlation masks and user keys of a configuration object ----
    void SaveCorrelationData(TPropRelation* relation);
    void LoadCorrelationData(TPropRelation* relation);
    // One user key's part of UserKeyAssociation (keys 1 and 2); a key number above 2 clears it.
    void TransferToUserKeyAssociation(int userKeyNumber, TPropUserKey* userKey, TPropRelation* point,
                                      int numCorrelation);

    // One notification into the reporting block and IP account byte of the activation type, and
    // back (Telco_Account, IP_Account, Printer, LCD, CID).
    void WriteNotification(TPropNotification* notification, TDeviceActivationType type);
    void ReadNotification(TPropNotification* notification, TDeviceActivationType type) const;
    // The values ReadNotification gives a notification for the activation type.
    struct TNotificationValues {
        TADXAccountType telcoAccount;
        // The IP accounts: the bits of the IP account byte (database version 15 and later), or
        // before that 1 for the one account and 0 for none.
        bool ipFromBits;
        quint8 ipBits;
        TNoYes printer;
        TNoYes lcd;
        QString cid;
        // The IP_Account text of the accounts.
        QString IPAccount() const;
    };
    TNotificationValues NotificationValues(TDeviceActivationType type) const;
    // Version 13 and lower: User_Key and User_Key_Function of the point from UserKeyAssociation,
    // and the point added to the user key lists it names.
    void SplitUserKeyAssociation(TPropRelation* point);

    // Filled by reads of version 13 and lower; emptied by the caller before a read.
    QList<TPropBase*> UserKey1ObjectList;
    QList<TPropBase*> UserKey2ObjectList;


private:
    bool Inside(int offset, int width) const { return offset >= 0 && offset + width <= fBytes.size(); }

    int fPanelDatabaseVersion = 0;
    bool fUseCorrelationConfigData = false;
    QByteArray fBytes;
    QByteArray fBytePool;
    std::array<std::unique_ptr<TReportingConfig>, DeviceActivationTypeCount> fReportingConfigs;
};

// The record that removes the device at address from the loop.
QByteArray BuildDeletedDeviceRecord(int loop, int address);

} // namespace zel
