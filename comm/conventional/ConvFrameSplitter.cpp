/*
 * Runs a two-state machine over the stream: outside a frame it waits for a flag, inside it
 * collects into fFrame until the closing flag. Both fields persist between calls.
 */
#include "comm/conventional/ConvFrameSplitter.h"

#include "comm/conventional/ConvFrame.h"
#include "comm/CommLog.h"

namespace zel {

QList<QByteArray> TConvFrameSplitter::Feed(QByteArrayView bytes)
{
    QList<QByteArray> frames;
    for (const char c : bytes) {
        const bool flag = quint8(c) == ConvFlagByte;
        if (!fInside) {
            if (flag) {
                fFrame = QByteArray(1, c);
                fInside = true;
            }
            continue;
        }
        if (flag) {
            if (fFrame.size() == 1)
                continue; // two flags in a row: the second opens the frame
            fFrame.append(c);
            frames.append(fFrame);
            // The closing flag does not open the next frame, which needs its own.
            fFrame.clear();
            fInside = false;
            continue;
        }
        fFrame.append(c);
        // A full-size frame includes its closing flag, so this many bytes without one cannot be a
        // frame.
        if (fFrame.size() >= ConvMaxFrameSize) {
            qCWarning(lcComm) << "Dropped" << fFrame.size() << "bytes without a closing flag";
            Reset();
        }
    }
    return frames;
}

void TConvFrameSplitter::Reset()
{
    fFrame.clear();
    fInside = false;
}

} // namespace zel
