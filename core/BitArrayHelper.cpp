/*
 * Keeps a mask in two forms, the hexadecimal text m_hexValue and the bits in m_bitArray, and
 * converts between them by way of binary text. Building goes from text to bits, while SetBit goes
 * from bits to text and then loads the bits again. WriteValue and LogicizeBits change the bits
 * alone, so HexValue, ToBinary and GetBytes go on showing the text stored before.
 */
#include "core/BitArrayHelper.h"

#include <algorithm>
#include <stdexcept>

namespace zel {

namespace {

// The table of the four bits of each hexadecimal digit, "0" to "9" then "A" to "F".
const char* const HexDigitTable[16] = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
};

// Only ASCII digits count; QChar's own digit test would also accept digits of other scripts.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Size in bits that an automatic-size mask takes from its text.
int32_t autoSizeOf(const QString& hex)
{
    // Leading zeros do not count: "001FF" has three significant digits and gives 12 bits, while
    // "1F" and "7" both give 8.
    const int64_t bits = 4 * static_cast<int64_t>(StripLeadingZeros(hex).size());
    if (bits <= 4)
        return 8;
    // Oversized texts are refused by the array itself.
    return static_cast<int32_t>(std::min<int64_t>(bits, T_BitArray::MaxSizeInBits + 1));
}

} // namespace

QString HexDigitBits(QChar digit)
{
    const int v = hexDigitValue(digit);
    return v < 0 ? QString() : QString::fromLatin1(HexDigitTable[v]);
}

QString BinaryToHexText(const QString& binary)
{
    for (QChar c : binary)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            throw std::runtime_error("Not a binary");
    if (binary.isEmpty())
        return QString();
    // The outer remainder avoids a whole extra group: 6 digits get 2 zeros, 8 digits get (4 - 0) %
    // 4 = 0.
    const qsizetype pad = (4 - binary.size() % 4) % 4;
    const QString padded = QString(pad, QLatin1Char('0')) + binary;
    QString hex;
    hex.reserve(padded.size() / 4);
    for (qsizetype i = 0; i < padded.size(); i += 4) {
        int v = 0;
        for (qsizetype j = 0; j < 4; ++j)
            v = v * 2 + (padded[i + j] == QLatin1Char('1') ? 1 : 0);
        hex += QLatin1Char("0123456789ABCDEF"[v]);
    }
    return hex;
}

QString HexToBinaryText(const QString& hex)
{
    QString binary;
    binary.reserve(hex.size() * 4);
    for (QChar c : hex)
        binary += HexDigitBits(c);
    return binary;
}

QString StripLeadingZeros(const QString& text)
{
    qsizetype i = 0;
    // Stopping one short of the end keeps the last "0" of "000"; for empty text the signed bound
    // is -1 and the loop does not run.
    while (i < text.size() - 1 && text[i] == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}

TBitArrayHelper::TBitArrayHelper(const QString& hexStr, int32_t bitSize) { build(hexStr, bitSize); }

TBitArrayHelper::~TBitArrayHelper() = default;

void TBitArrayHelper::Reset(const QString& hexValue, int32_t bitSize)
{
    m_bitArray.reset();
    build(hexValue, bitSize);
}

void TBitArrayHelper::build(const QString& hexStr, int32_t bitSize)
{
    m_autoBitSize = bitSize == 0;
    // The array has to exist before storeText, which resizes it in automatic mode, and the text
    // has to be stored before loadBits reads it.
    m_bitArray = std::make_unique<T_BitArray>(m_autoBitSize ? autoSizeOf(hexStr) : bitSize);
    storeText(hexStr);
    loadBits();
}

void TBitArrayHelper::storeText(const QString& hex)
{
    m_hexValue = hex.trimmed();
    if (m_hexValue.isEmpty())
        m_hexValue = QStringLiteral("0");
    // Blanks counted when the array was created are gone after trimming, and SetBit may have
    // changed the text: clearing bit 8 of "100" leaves "000", so the size drops from 12 to 8 bits.
    if (m_autoBitSize)
        m_bitArray->SetBitArraySizeInBits(autoSizeOf(m_hexValue));
}

void TBitArrayHelper::loadBits()
{
    // Clearing first leaves 0 in the positions the text does not reach; digits beyond the size are
    // ignored. For "1F", bit 0 is read from index 7 of "00011111" and bit 5 from index 2.
    m_bitArray->ClearArray();
    const QString binary = HexToBinaryText(m_hexValue);
    const int32_t size = m_bitArray->GetBitArraySizeInBits();
    for (int32_t i = 0; i < size && i < binary.size(); ++i)
        m_bitArray->SetBit(i, binary[binary.size() - 1 - i] == QLatin1Char('1'));
}

QString TBitArrayHelper::bitsAsHex() const
{
    const int32_t size = m_bitArray->GetBitArraySizeInBits();
    QString binary(size, QLatin1Char('0'));
    for (int32_t n = 0; n < size; ++n)
        if (m_bitArray->GetBit(n))
            binary[size - 1 - n] = QLatin1Char('1');
    return BinaryToHexText(binary);
}

QString TBitArrayHelper::HexValue() const { return StripLeadingZeros(m_hexValue); }

int32_t TBitArrayHelper::SizeInBits() const { return m_bitArray->GetBitArraySizeInBits(); }

void TBitArrayHelper::SetSizeInBits(int32_t sizeInBits) { m_bitArray->SetBitArraySizeInBits(sizeInBits); }

uint16_t TBitArrayHelper::SizeInBytes() const { return m_bitArray->GetBitArraySizeInBytes(); }

bool TBitArrayHelper::GetBit(int32_t bitOffset) const { return m_bitArray->GetBit(bitOffset); }

void TBitArrayHelper::SetBit(int32_t bitOffset, bool bitState)
{
    m_bitArray->SetBit(bitOffset, bitState);
    storeText(bitsAsHex());
    loadBits();
}

uint8_t TBitArrayHelper::GetByte(int byteOffset) const { return m_bitArray->GetByte(byteOffset); }

QString TBitArrayHelper::ToBinary() const { return HexToBinaryText(m_hexValue); }

uint32_t TBitArrayHelper::ToInt() const
{
    const int32_t size = m_bitArray->GetBitArraySizeInBits();
    if (size > 32)
        throw std::runtime_error("Out of range");
    uint32_t value = 0;
    for (int32_t n = size - 1; n >= 0; --n)
        value = (value << 1) | (m_bitArray->GetBit(n) ? 1u : 0u);
    return value;
}

QString TBitArrayHelper::GetBytes(int numBytes) const
{
    const QString hex = HexValue();
    // With numBytes 2 up to 4 digits are taken: "12345" gives "2345" and "1F" stays "1F". A
    // negative count is raised to 0 and gives empty text.
    const int64_t count = std::min<int64_t>({2 * static_cast<int64_t>(std::max(numBytes, 0)),
                                             hex.size(), m_bitArray->GetBitArraySizeInBits()});
    return hex.right(count);
}

QString TBitArrayHelper::LogicizeBits(const TBitArrayHelper& other, TLogicOperation operation)
{
    // The success flag is dropped on purpose of the contract: on different sizes nothing changes
    // and the text returned is that of this mask alone.
    if (operation == TLogicOperation::logOR)
        m_bitArray->ORBits(*other.m_bitArray);
    else
        m_bitArray->ANDBits(*other.m_bitArray);
    return bitsAsHex();
}

int32_t TBitArrayHelper::FindFirstSetBitOffset(int32_t startBitOffset) const
{
    return m_bitArray->FindFirstSetBitOffset(startBitOffset);
}

int32_t TBitArrayHelper::FindFirstUnsetBitOffset(int32_t startBitOffset) const
{
    return m_bitArray->FindFirstUnsetBitOffset(startBitOffset);
}

int32_t TBitArrayHelper::FindFirstBitOfValue(int32_t startBitOffset, bool bitValue) const
{
    return m_bitArray->FindFirstBitOfValue(startBitOffset, bitValue);
}

int32_t TBitArrayHelper::ReadValue(int32_t start, int32_t stop) const { return m_bitArray->ReadValue(start, stop); }

bool TBitArrayHelper::WriteValue(int32_t value, int32_t start, int32_t stop)
{
    return m_bitArray->WriteValue(value, start, stop);
}

} // namespace zel
