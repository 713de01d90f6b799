#pragma once
// The decoders of the diagnostics uploads of an addressable panel: each writes one reply into
// the bound root of its document and leaves saving to its holder. Multi-byte numbers are
// big-endian. Every decoder checks the reply first and changes nothing when it refuses it:
//
//   upload            reply bytes   refused when
//   loop progress     28            shorter; loop (byte 0) not 1 to 4; the document lacks its item
//   mapping errors    30            shorter
//   message counters  55            shorter
//   analog status     10            shorter
//
// Bytes beyond those are ignored. The date-time text (a day count) is taken by the caller, so
// one reply carries one time.

#include "schemas/AnalogStatusDocument.h"
#include "schemas/LoopProgressDocument.h"
#include "schemas/MappingErrorsDocument.h"
#include "schemas/MessageCountersDocument.h"

#include <QByteArray>
#include <QString>

namespace zel {

inline constexpr int kLoopProgressReplySize = 28;
inline constexpr int kMappingErrorsReplySize = 30;
inline constexpr int kMessageCountersReplySize = 55;
inline constexpr int kAnalogStatusReplySize = 10;
inline constexpr int kLoopProgressLoops = 4;
inline constexpr int kMappingErrorsPerReply = 8;
inline constexpr int kMessageCountersPerReply = 4;
// The analog history keeps at most this many readings before a new one is inserted, so it
// holds at most one more after it.
inline constexpr int kAnalogStatusKeptItems = 14400;

enum class TUploadRefusal {
    None,
    ShortReply,      // Value: the reply's length
    LoopOutOfRange,  // Value: the loop number of the reply
    MissingItem,     // Value: the loop whose item the document lacks
};

struct TUploadDecodeResult {
    TUploadRefusal Refusal = TUploadRefusal::None;
    int Value = 0;
    bool Accepted() const { return Refusal == TUploadRefusal::None; }
};

// Rewrites the item of the reply's loop (position loop - 1): its DateTime and the seven counts
// (bytes 5 to 11, unsigned); then the root's LastUpdate.
TUploadDecodeResult DecodeLoopProgress(IXMLLoopProgressType root, const QByteArray& reply, const QString& now);
// Appends eight MappingError entries, error codes 0 included: loop byte 0, Error, Data1 and
// Data2 bytes 6 + 3k to 8 + 3k; then the root's LastUpdate.
TUploadDecodeResult DecodeMappingErrors(IXMLMappingErrorsType root, const QByteArray& reply, const QString& now);
// Appends four MessageCounter entries: loop byte 0, ID (16 bits at 7 + 8k), Count (32 bits at
// 9 + 8k, stored signed) and Error (16 bits at 13 + 8k); then the root's LastUpdate.
TUploadDecodeResult DecodeMessageCounters(IXMLMessageCountersType root, const QByteArray& reply,
                                          const QString& now);
// Drops the oldest reading when more than kAnalogStatusKeptItems are held, then inserts the new
// one first: AC, BV, CC (16 bits each) and GI (32 bits, stored signed); then the root's
// LastUpdate. Every reply adds a reading, equal ones included.
TUploadDecodeResult DecodeAnalogStatus(IXMLAnalogStatusType root, const QByteArray& reply, const QString& now);

} // namespace zel
