#pragma once
// TConvDialerImage: the dialer memory of a conventional panel (destination 1 of the memory
// requests) for its three dialer kinds: the TORDACT module and the VOXDACT module of a plain
// panel (chosen by the panel object's Dialer_Model) and the built-in dialer of a Vox panel. It
// knows the address and layout of every block, builds the blocks of a write from the panel
// object's configuration objects and decodes the blocks of a read back into them.
//
// A write is built whole before anything is sent (BuildWrite): a value that does not fit its
// field stops it with one line naming the object and the property. Decoding checks the size
// of every block first; a code without a value in its enumeration leaves that property
// unchanged and adds a line.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <vector>

namespace zel {

class TConvFamilyPanel;
class TConvPanel;
class TVoxPanel;
class TPropAccount;
class TPropDialer;
class TPropDialerConfig;
class TPropVoxDialer;
enum class TAccountType;

enum class TConvDialerKind { TorDact, VoxDact, Vox };

enum class TConvDialerBlock {
    AccessCode,
    Account,        // number: account 1 or 2
    Settings,
    SystemEvents1,
    SystemEvents2,
    SystemEvents3,  // reads only
    IDCEvents,      // number: zone
    NACEvents,      // number: NAC
    RestoreCode,    // TORDACT only
    IDCText,        // Vox only; number: zone
    LCD,            // number: banner line 1 or 2
};

// One block of a write or a read: where it lives, its size and the step code of its request.
struct TConvDialerTransfer {
    TConvDialerBlock block = TConvDialerBlock::Account;
    int number = 0;
    quint16 address = 0;
    int size = 0;
    quint8 stepCode = 0;
    QByteArray data; // the bytes of a write
};

class TConvDialerImage {
public:
    explicit TConvDialerImage(TConvFamilyPanel& panel);

    TConvDialerKind Kind() const { return fKind; }

    // Every block of the dialer write in the order the panel takes them: accounts 1 and 2,
    // settings, system events parts 1 and 2, zone records 1..N, NAC records 1..M, the restore
    // code (TORDACT) or the zone texts (Vox), banner lines 1 and 2. False, with one line and no
    // block, when a value does not fit.
    bool BuildWrite(std::vector<TConvDialerTransfer>& blocks, QStringList& lines);
    // One block of a write (the access code too).
    bool Encode(TConvDialerBlock block, int number, TConvDialerTransfer& out, QStringList& lines);

    // Every block of the dialer read, in order (as BuildWrite, with system events parts 1-3).
    std::vector<TConvDialerTransfer> ReadPlan();
    // Where one block is read (address, size, step code).
    TConvDialerTransfer ReadOf(TConvDialerBlock block, int number) const;
    // Decodes the bytes read for a block (the reply data from byte 1). False, with a line and
    // nothing changed, when fewer bytes than the block's size came or when the settings block
    // holds a code without a value and without a rule for it (CheckDialerSettings).
    bool Decode(const TConvDialerTransfer& read, QByteArrayView data, QStringList& lines);

private:
    struct TEventCodes;
    bool FourByteRecords() const { return fKind != TConvDialerKind::TorDact; }
    int RecordSize() const { return FourByteRecords() ? 4 : 3; }

    // Whether the block's number is an account, zone, NAC or line the panel has (a line says
    // which when not).
    bool CheckNumber(TConvDialerBlock block, int number, QStringList& lines) const;
    TPropAccount* Account(int n) const;
    TPropDialer* Dialer() const;
    TPropVoxDialer* VoxDialer() const;
    TPropDialerConfig* DialerConfig() const;
    TAccountType ZoneAct(int zone) const;
    TAccountType ZoneTrbl(int zone) const;
    void SetZoneAct(int zone, TAccountType value) const;
    void SetZoneTrbl(int zone, TAccountType value) const;
    TAccountType NACTrbl(int nac) const;
    void SetNACTrbl(int nac, TAccountType value) const;

    bool EncodeAccessCode(QByteArray& data, QStringList& lines);
    bool EncodeAccount(int n, QByteArray& data, QStringList& lines);
    bool EncodeSettings(QByteArray& data, QStringList& lines);
    bool EncodeTorSettings(QByteArray& data, QStringList& lines);
    bool EncodeVoxSettings(QByteArray& data, QStringList& lines);
    bool EncodeSystemEvents(int firstSlot, int count, QByteArray& data, QStringList& lines);
    bool EncodeIDCEvents(int zone, QByteArray& data, QStringList& lines);
    bool EncodeNACEvents(int nac, QByteArray& data, QStringList& lines);
    bool EncodeRecord(const TEventCodes& codes, const QString& label, int zoneDigit, QByteArray& data,
                      QStringList& lines) const;
    bool EncodeText(const QString& text, const QString& label, const char* propName, QByteArray& data,
                    QStringList& lines) const;

    void DecodeAccount(int n, QByteArrayView data, QStringList& lines);
    void DecodeTorSettings(QByteArrayView data, QStringList& lines);
    void DecodeVoxSettings(QByteArrayView data, QStringList& lines);
    void DecodeSystemEvents(int firstSlot, int count, QByteArrayView data, QStringList& lines);
    void DecodeIDCEvents(int zone, QByteArrayView data, QStringList& lines);
    void DecodeNACEvents(int nac, QByteArrayView data, QStringList& lines);
    void DecodeRestoreCode(QByteArrayView data);
    static QString DecodeText(QByteArrayView data, QStringList& lines);

    TConvFamilyPanel& fPanel;
    TConvPanel* fConv = nullptr;
    TVoxPanel* fVox = nullptr;
    TConvDialerKind fKind = TConvDialerKind::TorDact;
};

} // namespace zel
