#pragma once
// TConvFrameSplitter: cuts the byte stream of a conventional panel link into frames, each
// from its opening 0x7E to its closing 0x7E with both flags kept. Bytes outside a frame are
// dropped; of two flags in a row the second opens a frame (the pair is no frame). A frame that
// grows beyond the largest frame a packet can give is dropped and collecting starts again at
// the next flag.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace zel {

class TConvFrameSplitter {
public:
    // The frames that the bytes complete, in order; a frame may span several calls.
    QList<QByteArray> Feed(QByteArrayView bytes);
    // Forgets a frame being collected.
    void Reset();
    bool InsideFrame() const { return fInside; }

private:
    QByteArray fFrame;
    bool fInside = false;
};

} // namespace zel
