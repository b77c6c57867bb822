#pragma once
// What the Access reader (orvalog-access-reader, a child process) writes on its standard output, and
// AccessFile reads: a run of frames, each a tag byte, a payload length (4 bytes, little-endian) and the
// payload. Nothing but the C++ library here: the reader has no Qt.
//
// Catalogue (reader <memory MiB> <cpu s> <file>):  Format, one Table per user table, End.
// Table     (reader <memory MiB> <cpu s> <file> <table>):  one Column per column, then per row a Row
//           followed by one value frame (Null, Raw or Days) per column, End.
// Either may end instead with Failure (a message in the reader's words) in place of End.

#include <cstddef>
#include <cstdint>

namespace AccessFrames {

enum Tag : char {
    Format = 'F',  // 1 byte: 0 Jet 3, 1 Jet 4, 2 ACE
    Table = 'T',   // the table's name, UTF-8
    Column = 'C',  // 1 byte of AccessColumn::Kind, then the column's name, UTF-8
    Row = 'R',     // empty
    Null = 'N',    // empty: a NULL
    Raw = 'V',     // MDB Tools' own text of the value (the kind of its column says how to read it)
    Days = 'D',    // 8 bytes: a date-time as Access keeps it, a double of days (host byte order)
    End = 'E',     // empty: everything asked for was written
    Failure = 'X', // why the reader stopped, UTF-8
};

enum class Version : uint8_t { Jet3 = 0, Jet4 = 1, Ace = 2 };
// A column's kind, in the order of AccessColumn::Kind (AccessFile checks that they agree).
enum class Kind : uint8_t { Boolean, Integer, Real, Money, DateTime, Text, Binary };

constexpr size_t kHeaderSize = 5;
// The longest payload a sound reader writes: a memo is cut by MDB Tools at its bind size (64 KiB); a
// name or a message is far shorter.
constexpr uint32_t kMaxPayload = 1u << 20;

inline void putHeader(char* out, Tag tag, uint32_t length)
{
    out[0] = char(tag);
    for (int i = 0; i < 4; ++i)
        out[1 + i] = char((length >> (8 * i)) & 0xff);
}

inline uint32_t payloadLength(const char* header)
{
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= uint32_t(uint8_t(header[1 + i])) << (8 * i);
    return length;
}

} // namespace AccessFrames
