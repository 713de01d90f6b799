/*
 * Holds the communication part of the program's string table as constant data, each entry pairing
 * an identifier with its English wording, and hands it out without copying, filling or
 * translating, so placeholders leave this table as they are written.
 */
#include "core/CommTexts.h"

#include <iterator>

namespace zel {

namespace {

// Some templates mark gaps with "%s", as FillS expects, while SComm_051 uses the "%1" and "%2" of
// QString::arg, so the two kinds have to be filled by different routines. SComm_015 and SComm_016
// are pieces of a sentence and need their outer blanks. SComm_019 and SComm_052 are split into
// adjacent literals that the language joins, so the blank that ends the first piece separates two
// words.
const TStringEntry Entries[] = {
    // link errors and progress lines
    {"SComm_001", "Packet CRC Error"},
    {"SComm_002", "Packet Size Error"},
    {"SComm_003", "The write operation requires a\r\nuser to log on with a level 2 password at the panel"},
    {"SComm_004", "NACK A"},
    {"SComm_005", "NACK B"},
    {"SComm_006", "Write to panel failed!"},
    {"SComm_007", "Communication Time Out\rCheck your connection."},
    {"SComm_008", "Retransmitting . . ."},
    {"SComm_009", "Status Requested"},
    {"SComm_010", "Session initiated"},
    {"SComm_011", "Waiting for callback"},
    {"SComm_012", "Event History"},
    {"SComm_013", "Received:"},
    // panel checks
    {"SComm_014", "Panel Type Mismatch: Expecting \"%s\" panel but connected to \"%s\" panel."},
    {"SComm_015", "Do you wish to migrate from "},
    {"SComm_016", " To "},
    {"SComm_017", "Invalid Panel Type"},
    {"SComm_018", "Please set \"RS232 CU Enable\" option again after migration."},
    {"SComm_019", "This Version of CU is not compatible with %s firmware version. Please check the release notes "
                  "and CU help for compatible firmware versions."},
    // command names
    {"SComm_020", "Status Request"},
    {"SComm_021", "Event History Report"},
    {"SComm_022", "Configuration Download"},
    {"SComm_023", "Configuration Upload"},
    {"SComm_024", "Terminate Communications"},
    {"SComm_025", "Initiate Session"},
    {"SComm_026", "Walk Test Report"},
    {"SComm_027", "Device Status Report"},
    {"SComm_028", "Device Sensitivity/Maintenance Report"},
    {"SComm_029", "Analog System Status Report"},
    {"SComm_030", "Firmware Header Download"},
    {"SComm_031", "Firmware Download"},
    {"SComm_032", "Firmware Download Complete"},
    {"SComm_033", "Device Actual Configuration"},
    {"SComm_034", "Loop Progress Report"},
    {"SComm_035", "Mapping Errors Report"},
    {"SComm_036", "Message Counters Report"},
    {"SComm_037", "Valid Device List Report"},
    {"SComm_038", "Start CLI"},
    {"SComm_039", "Loop Device Status Report"},
    {"SComm_040", "Internal Point Range"},
    {"SComm_041", "Get Panel DB Version"},
    {"SComm_042", "Device Diagnostics Report"},
    {"SComm_043", "Unknown Command"},
    // firmware server
    {"SComm_044", "Listening..."},
    {"SComm_045", "Transferring: %s"},
    {"SComm_046", "The file \"%s\" cannot be found at the specified location."},
    {"SComm_047", "Unexpected error!"},
    {"SComm_048", "Transfer completed successfully"},
    {"SComm_049", "Transfer failed!!"},
    {"SComm_050", "A file transfer is in progress.  Are you sure that you want to exit?"},
    {"SComm_051", "The TFTP server cannot listen on UDP port %1: %2."},
    {"SComm_052", "Ports below 1024 need the CAP_NET_BIND_SERVICE capability (setcap cap_net_bind_service=+ep on "
                  "the program file)."},
};

} // namespace

// The span points into the static array, so it stays valid for the whole run and the caller must
// not free it. Its length comes from the array itself, so an added entry needs no change here.
std::span<const TStringEntry> CommTextStrings() { return {std::begin(Entries), std::end(Entries)}; }

} // namespace zel
