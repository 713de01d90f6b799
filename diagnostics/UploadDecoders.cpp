/*
 * Decodes four kinds of upload reply into their documents. Each decoder checks the length before
 * it reads a byte, writes the values at fixed offsets, and sets LastUpdate last. A refusal returns
 * before the first write, with the value that explains it. Loop progress overwrites an existing
 * item, mapping errors and message counters append, and analog status inserts at the front.
 */
#include "diagnostics/UploadDecoders.h"

namespace zel {

namespace {

// The index must lie inside the reply, which the callers ensure with IsShort. The cast keeps bytes
// from 0x80 up positive.
int Byte(const QByteArray& reply, int at) { return quint8(reply.at(at)); }

int Word(const QByteArray& reply, int at) { return (Byte(reply, at) << 8) | Byte(reply, at + 1); }

int SignedLong(const QByteArray& reply, int at)
{
    // Built unsigned so that shifting a high byte into the top bit is well defined; the cast then
    // gives the sign: FF FF FF FE becomes -2.
    const quint32 value = (quint32(Byte(reply, at)) << 24) | (quint32(Byte(reply, at + 1)) << 16) |
                          (quint32(Byte(reply, at + 2)) << 8) | quint32(Byte(reply, at + 3));
    return qint32(value);
}

TUploadDecodeResult Refuse(TUploadRefusal refusal, int value) { return {refusal, value}; }

bool IsShort(const QByteArray& reply, int size) { return reply.size() < size; }

} // namespace

TUploadDecodeResult DecodeLoopProgress(IXMLLoopProgressType root, const QByteArray& reply, const QString& now)
{
    if (IsShort(reply, kLoopProgressReplySize))
        return Refuse(TUploadRefusal::ShortReply, int(reply.size()));
    const int loop = Byte(reply, 0);
    if (loop < 1 || loop > kLoopProgressLoops)
        return Refuse(TUploadRefusal::LoopOutOfRange, loop);
    // Items are found by position, not by a stored loop number: loop 3 needs at least three items
    // and uses index 2.
    if (root.Count() < loop)
        return Refuse(TUploadRefusal::MissingItem, loop);
    IXMLLoopProgressItemType item = root.Get_LoopProgressItem(loop - 1);
    item.Set_DateTime(now);
    item.Set_ActDevices(Byte(reply, 5));
    item.Set_ActSerial(Byte(reply, 6));
    item.Set_actMapping(Byte(reply, 7));
    item.Set_ActEOL(Byte(reply, 8));
    item.Set_expDevices(Byte(reply, 9));
    item.Set_expMapping(Byte(reply, 10));
    item.Set_expEOL(Byte(reply, 11));
    root.Set_LastUpdate(now);
    return {};
}

TUploadDecodeResult DecodeMappingErrors(IXMLMappingErrorsType root, const QByteArray& reply, const QString& now)
{
    if (IsShort(reply, kMappingErrorsReplySize))
        return Refuse(TUploadRefusal::ShortReply, int(reply.size()));
    const int loop = Byte(reply, 0);
    for (int k = 0; k < kMappingErrorsPerReply; ++k) {
        IXMLMappingErrorType entry = root.Add();
        entry.Set_DateTime(now);
        entry.Set_Loop(loop);
        // Triples follow each other without gaps: k = 7 reads bytes 27 to 29, the last of the 30
        // required.
        entry.Set_Error(Byte(reply, 6 + 3 * k));
        entry.Set_Data1(Byte(reply, 7 + 3 * k));
        entry.Set_Data2(Byte(reply, 8 + 3 * k));
    }
    root.Set_LastUpdate(now);
    return {};
}

TUploadDecodeResult DecodeMessageCounters(IXMLMessageCountersType root, const QByteArray& reply,
                                          const QString& now)
{
    if (IsShort(reply, kMessageCountersReplySize))
        return Refuse(TUploadRefusal::ShortReply, int(reply.size()));
    const int loop = Byte(reply, 0);
    for (int k = 0; k < kMessageCountersPerReply; ++k) {
        IXMLMessageCounterType counter = root.Add();
        // Each counter takes 8 bytes: for k = 1 the ID is at 15, the count at 17 and the error at
        // 21.
        counter.Set_ID(Word(reply, 7 + 8 * k));
        counter.Set_Loop(loop);
        counter.Set_Count(SignedLong(reply, 9 + 8 * k));
        counter.Set_Error(Word(reply, 13 + 8 * k));
    }
    root.Set_LastUpdate(now);
    return {};
}

TUploadDecodeResult DecodeAnalogStatus(IXMLAnalogStatusType root, const QByteArray& reply, const QString& now)
{
    if (IsShort(reply, kAnalogStatusReplySize))
        return Refuse(TUploadRefusal::ShortReply, int(reply.size()));
    // New readings go in at index 0, so the last item is the oldest. With 14400 held nothing is
    // dropped and the history grows to 14401; from then on each reply drops one and adds one.
    const int count = root.Count();
    if (count > kAnalogStatusKeptItems)
        root.Delete(count - 1);
    IXMLAnalogStatusItemType item = root.Insert(0);
    item.Set_DateTime(now);
    item.Set_AC(Word(reply, 0));
    item.Set_BV(Word(reply, 2));
    item.Set_CC(Word(reply, 4));
    item.Set_GI(SignedLong(reply, 6));
    root.Set_LastUpdate(now);
    return {};
}

} // namespace zel
