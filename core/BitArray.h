#pragma once
// A plain fixed-size bit array over an owned byte buffer. Bit n is bit (n mod 8) of byte
// (n div 8). Faults raise std::runtime_error with the fixed texts below; callers that build
// masks from user input catch them.

#include <cstdint>
#include <QString>
#include <vector>

namespace zel {

class T_BitArray {
public:
    static constexpr int32_t MaxSizeInBits = 65528 * 8; // 524224

    // A size below 1 or above MaxSizeInBits raises "Attempting to allocate bit array on heap.".
    explicit T_BitArray(int32_t sizeInBits);

    // A negative offset stands for its absolute value; an offset not below the size raises
    // "Array access fault.".
    void SetBit(int32_t bitOffset, bool newValue);
    bool GetBit(int32_t bitOffset) const;
    // Every bit of the closed range; nothing when the end is below the start.
    void FillBits(int32_t startBitOffset, int32_t endBitOffset, bool newBitValue);

    // A byte offset outside the buffer raises "Array access fault.".
    uint8_t GetByte(int byteOffset) const;
    void SetByte(int byteOffset, uint8_t newValue);
    void ClearArray();

    int32_t GetBitArraySizeInBits() const { return m_sizeInBits; }
    uint16_t GetBitArraySizeInBytes() const { return m_sizeInBytes; }
    // Changes the size in bits without touching the buffer; never above the size the array
    // was created with (larger sizes are capped, sizes below 1 ignored).
    void SetBitArraySizeInBits(int32_t sizeInBits);

    // First offset at or after the start whose bit has the value; -1 when none, and for a
    // start below 0 or not below the size.
    int32_t FindFirstSetBitOffset(int32_t startBitOffset) const;
    int32_t FindFirstUnsetBitOffset(int32_t startBitOffset) const;
    int32_t FindFirstBitOfValue(int32_t startBitOffset, bool bitValue) const;

    // 1 + the number of the highest set bit among bits 0-30; 0 when none is set.
    static int MinNumberOfBits(int32_t value);
    static bool DoesItFit(int32_t value, int32_t start, int32_t stop);
    // Bit i of the value goes to offset start + i over the whole range; false (nothing
    // written) when the value does not fit.
    bool WriteValue(int32_t value, int32_t start, int32_t stop);
    // The number whose bit i is the bit at offset start + i (bits past 31 are dropped);
    // 0 when stop < start.
    int32_t ReadValue(int32_t start, int32_t stop) const;

    // Byte-wise OR / AND of the other array into this one; false and no change when the
    // sizes in bits differ.
    bool ORBits(const T_BitArray& other);
    bool ANDBits(const T_BitArray& other);
    // -1 / 1 by size first, then by the first differing byte from byte 0 up; 0 when equal.
    int IsEqual(const T_BitArray& other) const;

    // "1"/"0" per offset, followed by " * " after every 16th, " " after every 8th and "."
    // after every 4th offset.
    QString ShowAsString(int32_t start, int32_t stop) const;
    QString ShowAsString() const;

private:
    int32_t checkedOffset(int32_t bitOffset) const;
    void checkByte(int byteOffset) const;

    std::vector<uint8_t> m_bytes;
    int32_t m_createdSizeInBits = 0;
    int32_t m_sizeInBits = 0;
    uint16_t m_sizeInBytes = 0;
};

} // namespace zel
