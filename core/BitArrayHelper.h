#pragma once
// Membership masks kept as hexadecimal text (correlation groups, devices, user keys) handled
// as bit arrays, and the hexadecimal / binary text routines they rest on.
//
// Text order: bit 0 is the least significant bit; in a hexadecimal text the last character
// holds bits 0-3, in a binary text the last character is bit 0. Texts are written highest
// bit first with capital digits; lower-case digits are accepted on input.

#include "core/BitArray.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace zel {

enum class TLogicOperation { logOR, logAND };

// The four binary digits of one hexadecimal digit, highest first ("A" -> "1010"), matched
// without regard to case; empty text for any other character.
QString HexDigitBits(QChar digit);

// "Not a binary" for any character but "0" and "1"; zero-padded on the left to whole groups
// of four, each group becoming one capital hexadecimal digit. Empty text gives empty text.
QString BinaryToHexText(const QString& binary);
// Each character replaced by its four binary digits; non-hexadecimal characters give nothing.
QString HexToBinaryText(const QString& hex);
// Removes leading "0" characters but keeps at least one character.
QString StripLeadingZeros(const QString& text);

class TBitArrayHelper {
public:
    // bitSize 0: the size follows the text (4 bits per significant digit, at least 8).
    explicit TBitArrayHelper(const QString& hexStr, int32_t bitSize = 0);
    ~TBitArrayHelper();
    TBitArrayHelper(const TBitArrayHelper&) = delete;
    TBitArrayHelper& operator=(const TBitArrayHelper&) = delete;

    // Builds the array again, as the constructor does.
    void Reset(const QString& hexValue, int32_t bitSize);

    // The mask as last set, without leading zeros (at least one digit).
    QString HexValue() const;
    int32_t SizeInBits() const;
    // Never above the size the array was built with; the buffer is not touched.
    void SetSizeInBits(int32_t sizeInBits);
    uint16_t SizeInBytes() const;

    bool GetBit(int32_t bitOffset) const;
    // Changes one bit and refreshes the stored text from all bits; with automatic size the
    // size follows the new text.
    void SetBit(int32_t bitOffset, bool bitState);
    uint8_t GetByte(int byteOffset) const;

    // The stored text, leading zeros included, as binary digits.
    QString ToBinary() const;
    // The bits as an unsigned number; "Out of range" for an array of more than 32 bits.
    uint32_t ToInt() const;
    // The last 2 x numBytes digits of HexValue (fewer when it is shorter, and never more
    // digits than the array has bits); not padded.
    QString GetBytes(int numBytes) const;

    // Combines the other helper's bits into this one when both have the same size in bits
    // (else leaves them); returns this helper's bits as hexadecimal text, leading zeros
    // included. The stored text is not refreshed.
    QString LogicizeBits(const TBitArrayHelper& other, TLogicOperation operation);

    int32_t FindFirstSetBitOffset(int32_t startBitOffset) const;
    int32_t FindFirstUnsetBitOffset(int32_t startBitOffset) const;
    int32_t FindFirstBitOfValue(int32_t startBitOffset, bool bitValue) const;
    int32_t ReadValue(int32_t start, int32_t stop) const;
    bool WriteValue(int32_t value, int32_t start, int32_t stop);

    const T_BitArray& BitArray() const { return *m_bitArray; }

private:
    void build(const QString& hexStr, int32_t bitSize);
    void storeText(const QString& hex);
    void loadBits();
    QString bitsAsHex() const;

    std::unique_ptr<T_BitArray> m_bitArray;
    QString m_hexValue;
    bool m_autoBitSize = false;
};

} // namespace zel
