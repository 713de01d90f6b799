/*
 * Stores bits in a byte buffer that is sized once by the constructor. Bit access goes through
 * checkedOffset, and filling, searching, number transfer and text output are built on GetBit and
 * SetBit. The size in bits can later shrink and grow back up to the created size while the buffer
 * stays as it is, so bits beyond a reduced size keep their values. OR, AND and comparison work on
 * whole bytes of the current size.
 */
#include "core/BitArray.h"

#include <algorithm>
#include <stdexcept>

namespace zel {

namespace {
const char* const AllocFault = "Attempting to allocate bit array on heap.";
const char* const AccessFault = "Array access fault.";

// Rounds up to whole bytes: 12 bits give 19 / 8 = 2. MaxSizeInBits gives 65528, which still fits
// the 16-bit result.
uint16_t bytesFor(int32_t bits) { return static_cast<uint16_t>((bits + 7) / 8); }
} // namespace

T_BitArray::T_BitArray(int32_t sizeInBits)
{
    if (sizeInBits < 1 || sizeInBits > MaxSizeInBits)
        throw std::runtime_error(AllocFault);
    m_createdSizeInBits = sizeInBits;
    m_sizeInBits = sizeInBits;
    m_sizeInBytes = bytesFor(sizeInBits);
    m_bytes.assign(m_sizeInBytes, 0);
}

int32_t T_BitArray::checkedOffset(int32_t bitOffset) const
{
    // Widening before the negation matters for the lowest int32_t value, whose absolute value does
    // not fit 32 bits.
    const int64_t offset = bitOffset < 0 ? -static_cast<int64_t>(bitOffset) : bitOffset;
    if (offset >= m_sizeInBits)
        throw std::runtime_error(AccessFault);
    return static_cast<int32_t>(offset);
}

void T_BitArray::checkByte(int byteOffset) const
{
    if (byteOffset < 0 || byteOffset >= static_cast<int>(m_bytes.size()))
        throw std::runtime_error(AccessFault);
}

void T_BitArray::SetBit(int32_t bitOffset, bool newValue)
{
    const int32_t n = checkedOffset(bitOffset);
    const uint8_t mask = static_cast<uint8_t>(1u << (n % 8));
    if (newValue)
        m_bytes[n / 8] |= mask;
    else
        m_bytes[n / 8] &= static_cast<uint8_t>(~mask);
}

bool T_BitArray::GetBit(int32_t bitOffset) const
{
    const int32_t n = checkedOffset(bitOffset);
    return (m_bytes[n / 8] >> (n % 8)) & 1u;
}

void T_BitArray::FillBits(int32_t startBitOffset, int32_t endBitOffset, bool newBitValue)
{
    // The 64-bit counter lets the loop end when endBitOffset is the largest int32_t; a 32-bit one
    // would overflow.
    for (int64_t n = startBitOffset; n <= endBitOffset; ++n)
        SetBit(static_cast<int32_t>(n), newBitValue);
}

uint8_t T_BitArray::GetByte(int byteOffset) const
{
    checkByte(byteOffset);
    return m_bytes[byteOffset];
}

void T_BitArray::SetByte(int byteOffset, uint8_t newValue)
{
    checkByte(byteOffset);
    m_bytes[byteOffset] = newValue;
}

void T_BitArray::ClearArray() { std::fill(m_bytes.begin(), m_bytes.end(), 0); }

void T_BitArray::SetBitArraySizeInBits(int32_t sizeInBits)
{
    if (sizeInBits < 1)
        return;
    m_sizeInBits = std::min(sizeInBits, m_createdSizeInBits);
    m_sizeInBytes = bytesFor(m_sizeInBits);
}

int32_t T_BitArray::FindFirstBitOfValue(int32_t startBitOffset, bool bitValue) const
{
    if (startBitOffset < 0 || startBitOffset >= m_sizeInBits)
        return -1;
    for (int32_t n = startBitOffset; n < m_sizeInBits; ++n)
        if (GetBit(n) == bitValue)
            return n;
    return -1;
}

int32_t T_BitArray::FindFirstSetBitOffset(int32_t startBitOffset) const
{
    return FindFirstBitOfValue(startBitOffset, true);
}

int32_t T_BitArray::FindFirstUnsetBitOffset(int32_t startBitOffset) const
{
    return FindFirstBitOfValue(startBitOffset, false);
}

int T_BitArray::MinNumberOfBits(int32_t value)
{
    // Scans down from bit 30: 5 (binary 101) first meets a set bit at bit 2 and gives 3.
    for (int bit = 30; bit >= 0; --bit)
        if ((static_cast<uint32_t>(value) >> bit) & 1u)
            return bit + 1;
    return 0;
}

bool T_BitArray::DoesItFit(int32_t value, int32_t start, int32_t stop)
{
    return stop >= start && static_cast<int64_t>(stop) - start + 1 >= MinNumberOfBits(value);
}

bool T_BitArray::WriteValue(int32_t value, int32_t start, int32_t stop)
{
    if (!DoesItFit(value, start, stop))
        return false;
    const uint32_t bits = static_cast<uint32_t>(value);
    // The range is written to its end, which clears old bits above the value: 5 into offsets 8 to
    // 12 sets 8 and 10 and clears 9, 11 and 12. The test i < 32 comes before the shift, which is
    // undefined from 32 on.
    for (int64_t i = 0; start + i <= stop; ++i)
        SetBit(static_cast<int32_t>(start + i), i < 32 && ((bits >> i) & 1u));
    return true;
}

int32_t T_BitArray::ReadValue(int32_t start, int32_t stop) const
{
    uint32_t result = 0;
    for (int64_t i = 0; start + i <= stop; ++i)
        if (GetBit(static_cast<int32_t>(start + i)) && i < 32)
            result |= 1u << i;
    return static_cast<int32_t>(result);
}

bool T_BitArray::ORBits(const T_BitArray& other)
{
    if (other.m_sizeInBits != m_sizeInBits)
        return false;
    for (int i = 0; i < m_sizeInBytes; ++i)
        m_bytes[i] |= other.m_bytes[i];
    return true;
}

bool T_BitArray::ANDBits(const T_BitArray& other)
{
    if (other.m_sizeInBits != m_sizeInBits)
        return false;
    for (int i = 0; i < m_sizeInBytes; ++i)
        m_bytes[i] &= other.m_bytes[i];
    return true;
}

int T_BitArray::IsEqual(const T_BitArray& other) const
{
    if (m_sizeInBits < other.m_sizeInBits)
        return -1;
    if (m_sizeInBits > other.m_sizeInBits)
        return 1;
    // Byte 0 decides first although it holds the lowest bits, so this is an ordering and not a
    // numeric comparison: 0x0001 ranks above 0x0100.
    for (int i = 0; i < m_sizeInBytes; ++i) {
        if (m_bytes[i] < other.m_bytes[i])
            return -1;
        if (m_bytes[i] > other.m_bytes[i])
            return 1;
    }
    return 0;
}

QString T_BitArray::ShowAsString(int32_t start, int32_t stop) const
{
    QString text;
    for (int64_t n = start; n <= stop; ++n) {
        text += GetBit(static_cast<int32_t>(n)) ? QLatin1Char('1') : QLatin1Char('0');
        const int64_t next = n + 1;
        // The widest group is tested first because a multiple of 16 is also one of 8 and of 4.
        // Groups follow the absolute offset, not start: offsets 2 to 5 print two digits, ".", then
        // two digits.
        if (next % 16 == 0)
            text += QLatin1String(" * ");
        else if (next % 8 == 0)
            text += QLatin1Char(' ');
        else if (next % 4 == 0)
            text += QLatin1Char('.');
    }
    return text;
}

QString T_BitArray::ShowAsString() const { return ShowAsString(0, m_sizeInBits - 1); }

} // namespace zel
