#pragma once
// The memory image of a conventional panel's own configuration (panel memory address 0): 35
// bytes for a plain panel (TConvPanel), 47 for a Vox panel (TVoxPanel), and the two
// remote-module bytes that follow the image in the reply to an image write or read. Encoding
// reads the panel object's configuration objects; decoding sets them.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

namespace zel {

class TConvFamilyPanel;
enum class TZoneType;

constexpr int ConvPlainImageSize = 35;
constexpr int ConvVoxImageSize = 47;
constexpr int ConvRemoteModuleBytes = 2;

// The image size of the panel object's family.
int ConvPanelImageSize(TConvFamilyPanel& panel);

// Builds the image. False, with one line naming the property, when a value does not fit its
// field (Vox: AC_Fail_Delay, Matrix_RRM_Relay and the coders in 4 bits, Auto_NAC_Silence in
// 5); the image is then empty.
bool EncodeConvPanelImage(TConvFamilyPanel& panel, QByteArray& image, QStringList& lines);

// Decodes an image followed by the two remote-module bytes (an image read reply from its byte
// 1). False, with a line and nothing changed, when fewer bytes came; codes without a value in
// their enumeration leave that property unchanged and add a line each.
bool DecodeConvPanelImage(TConvFamilyPanel& panel, QByteArrayView data, QStringList& lines);

// Sets the remote modules from the two bytes (Present or Not_Present). False, with a line,
// when fewer than two bytes came.
bool DecodeConvRemoteModules(TConvFamilyPanel& panel, QByteArrayView data, QStringList& lines);

// The reply packet to an image write (length byte first, without the CRC): true when it echoes
// the image sent byte for byte; then its two remote-module bytes are decoded too.
bool CheckConvPanelWriteEcho(TConvFamilyPanel& panel, QByteArrayView sentImage, QByteArrayView replyPacket,
                             QStringList& lines);

// The code of a plain zone type in the image, and the type of a code (none for other bytes).
quint8 ConvZoneTypeCode(TZoneType type);
bool ConvZoneTypeOfCode(quint8 code, TZoneType& type);

} // namespace zel
