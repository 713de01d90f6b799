#pragma once
// Shared by the receive-path fuzz targets: warnings off (they would flood the run), and the
// input's first byte as the batch length, the rest as the byte stream.

#include <QByteArrayView>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>

namespace zel::fuzz {

// Calls feed(batch) for each batch of the stream; batches are 1 to 256 bytes long.
template <typename Feed>
void FeedInBatches(const uint8_t* data, size_t size, Feed&& feed)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.comm.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return;
    const qsizetype batch = qsizetype(data[0]) + 1;
    const QByteArrayView input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (qsizetype at = 0; at < input.size(); at += batch)
        feed(input.sliced(at, qMin(batch, input.size() - at)), batch);
}

} // namespace zel::fuzz
