#pragma once
// The fixed-size configuration blocks of an addressable panel that are built from its
// configuration objects and taken apart into them: the panel block, the dialer block ("DACT"), the off-premise
// defaults block ("OP"), the
// IP receiver block of each IP index ("OH") and the block of each user key. Every block built or
// read is copied under Downloaded or Uploaded. A received block shorter than its size is read
// as if zero-filled (a configuration read refuses it first: RequireWholeBlock). A dialer block
// with a code its field has no value for is refused whole (EBlockError) before anything is set.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zel {

class TADXPanel;

// A received block that cannot be taken: its text (translated, UTF-8) names the block and why.
class EBlockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TADXPanelBlocks {
public:
    static constexpr int PanelSize = 120;
    static constexpr int DACTSize = 135;
    static constexpr int OPSize = 108;
    static constexpr int OHSize = 92;
    static constexpr int UserKeySize = 92;

    explicit TADXPanelBlocks(TADXPanel& panel) : fPanel(panel) {}

    // Each writer queues its copy and returns the block; EConvertError for a Byte_Pool text (or an OH Account_ID) that is not hexadecimal.
    // Also gives the TCP/IP link settings the panel's IP address and Password the
    // Level_2_Password. The copies hold zeros where the passwords are.
    QByteArray SavePanelConfig();
    QByteArray SaveDACTConfig();
    QByteArray SaveOPConfig();
    QByteArray SaveOHConfig(int index);
    QByteArray SaveUserKeyConfig(int userKeyIndex);
    // Each reader queues the copy of the block as received.
    void LoadPanelConfig(QByteArrayView data);
    // The bytes after the block become the dialer's Byte_Pool. EBlockError, with nothing set,
    // for a code that its enumeration field has no value for, or a test time that is no time.
    void LoadDACTConfig(QByteArrayView data);
    void LoadOPConfig(QByteArrayView data);
    // A code an IP receiver or user key block gives a field that has no value for it leaves the
    // field as it was; the reader notes it (IgnoredValues).
    void LoadOHConfig(QByteArrayView data, int index);
    void LoadUserKeyConfig(int userKeyIndex, QByteArrayView data);
    // What the readers left as it was because the block's code has no meaning, one translated
    // line each.
    const QStringList& IgnoredValues() const { return fIgnored; }

private:
    int DatabaseVersion() const;
    void NoteIgnored(const char* blockName, int number, const char* propName, quint32 code);
    TADXPanel& fPanel;
    QStringList fIgnored;
};

// Names of the blocks in the texts of EBlockError (English; translated when shown).
inline constexpr const char* PanelBlockName = "panel configuration";
inline constexpr const char* DACTBlockName = "DACT";
inline constexpr const char* OPBlockName = "OP notifier";
inline constexpr const char* OHBlockName = "OH receiver";
inline constexpr const char* UserKeyBlockName = "user key";

// EBlockError when a received block holds fewer bytes than its size.
void RequireWholeBlock(QByteArrayView data, int size, const char* blockName);

// The first size bytes of data, zero-filled when data is shorter.
QByteArray ZeroFilledBlock(QByteArrayView data, int size);
// The annunciator password a panel block gives when its digits are no decimal number (a
// setting, "1111" unless set).
QString AnnunciatorFallbackPassword();
// Bytes of a text of hexadecimal digit pairs; EConvertError for a pair that is not hexadecimal.
QByteArray BytePoolBytes(const QString& bytePool);

} // namespace zel
