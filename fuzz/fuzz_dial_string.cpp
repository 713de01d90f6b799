// Dial strings and correlation mask fields of the configuration blocks: unpacking any bytes and
// packing any text must stay inside their buffers, and packing what was unpacked gives the
// same digits back.

#include "panels/CorrelationMaskField.h"
#include "panels/DialString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = zel::UnpackDialString(bytes);
    const QByteArray packed = zel::PackDialString(text, int(size % 16));
    if (packed.size() != qsizetype(size % 16) + 1)
        std::abort();
    const QString mask = zel::FieldToMask(bytes);
    const QByteArray field = zel::MaskToField(mask);
    if (field.size() != zel::MaskFieldLength || zel::FieldToMask(field) != mask)
        std::abort();
    zel::MaskToField(QString::fromLatin1(bytes.toByteArray()));
    return 0;
}
