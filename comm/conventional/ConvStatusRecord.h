#pragma once
// The status record a conventional panel sends in reply to the status request, and the panel
// type codes it reports. Decoding writes the record into the panel's status document (through
// the process-wide status holder) and the versions into the panel object.

#include "comm/conventional/ConvLinkErrors.h"
#include "core/Enumerations.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zel {

class TConvFamilyPanel;

constexpr int ConvStatusRecordSize = 32; // length byte through system byte C

// What the session needs of a decoded record.
struct TConvStatusInfo {
    int panelCode = -1;        // byte 1
    int dialerGeneration = 0;  // byte 6
    bool jumperIn = false;
    bool unattendedDownload = false;
};

// The panel type code a project panel type expects (0 for every addressable type).
int ConvExpectedPanelCode(TPanelType projectType);
// The text of a reported code for the mismatch message: "TorA Panel" .. for the plain codes,
// the family's model of the project panel for the dialer-capable codes (for a plain project
// panel, the model of the dialer family the program's brand offers), "Invalid Panel" for any
// other code.
QString ConvPanelCodeText(int code, TPanelType projectType);
// The three version bytes as "01.02.0A".
QString ConvVersionText(quint8 a, quint8 b, quint8 c);

// Reads what the panel check needs of a status reply packet (length byte first, without the
// CRC), keeping nothing. False, with a line, when the packet is too short.
bool ReadConvStatusInfo(QByteArrayView packet, TConvStatusInfo& info, QStringList& lines);

// Whether a record comes from the project's panel: the panel code its type expects and, on a
// plain panel, a dialer of its module's generation (a VOXDACT module 2 and above, a TORDACT
// module 0 or 1). False, with the error that says so (5 or 10000), otherwise.
bool CheckConvStatusOrigin(TConvFamilyPanel& panel, const TConvStatusInfo& info, TConvLinkErrorInfo& refusal);

// Decodes a status reply packet (length byte first, without the CRC). The record is checked
// first: one from another panel or dialer (CheckConvStatusOrigin) gives false with its error in
// refusal and changes nothing. The status document of the panel is created or opened
// (NewStatus) and saved at the end (SaveStatus). False, with a line and nothing changed, when
// the packet is too short, no status holder is installed or the status document cannot be
// opened; a failed save adds a line and gives false too.
bool DecodeConvStatus(TConvFamilyPanel& panel, QByteArrayView packet, TConvStatusInfo& info, QStringList& lines,
                      TConvLinkErrorInfo& refusal);

} // namespace zel
