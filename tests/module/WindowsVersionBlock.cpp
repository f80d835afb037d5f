/*
 * Parses a raw version resource into a tree of VersionBlock nodes by recursion. Each node's header
 * gives its total length, its value length and whether the value is text. The UTF-16 key follows
 * the header, then the value and the children, each starting on a 4-byte boundary. Each child's
 * length moves the walk to the next sibling.
 */
#include "WindowsVersionBlock.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr uint16_t textType = 1;

// Rounds up to a multiple of 4: 6 becomes 8, and 8 stays 8.
size_t alignedTo32Bits (size_t offset) { return (offset + 3) & ~size_t (3); }

uint16_t wordAt (const unsigned char* data, size_t offset)
{
    uint16_t word = 0;
    // memcpy reads the word whatever the pointer's alignment.
    std::memcpy (&word, data + offset, sizeof (word));
    return word;
}

// Reads UTF-16 characters up to a zero or the limit; returns how many were read.
size_t readText (const unsigned char* data, size_t offset, size_t limit, std::wstring& text)
{
    size_t count = 0;
    for (; count < limit; ++count)
    {
        const auto character = wordAt (data, offset + 2 * count);
        if (character == 0)
            break;
        text += static_cast<wchar_t> (character);
    }
    return count;
}

// Every node: length, value length, type, key, padding, value, padding, children.
VersionBlock parseNode (const unsigned char* data, size_t start)
{
    VersionBlock node;
    const size_t length = wordAt (data, start);
    const size_t valueLength = wordAt (data, start + 2);
    const bool isText = wordAt (data, start + 4) == textType;

    const size_t keyOffset = start + 6;
    // The key can be no longer than the node's bytes after the 6-byte header, counted in
    // characters.
    const size_t keyLength = readText (data, keyOffset, (length - 6) / 2, node.key);
    // Steps past the key's terminating zero and padding. A 15-character key ends at 6 + 2 × 16 =
    // 38, so the value starts at 40.
    size_t offset = alignedTo32Bits (keyOffset + 2 * (keyLength + 1));

    if (isText)
    {
        // For text nodes the value length counts UTF-16 characters, so the offset moves by twice
        // that. For binary nodes it counts bytes.
        readText (data, offset, valueLength, node.text);
        offset += 2 * valueLength;
    }
    else
    {
        node.bytes.assign (data + offset, data + offset + valueLength);
        offset += valueLength;
    }

    // Children fill the rest of the node up to start + length. A zero child length ends the walk,
    // since the offset would otherwise never advance.
    for (offset = alignedTo32Bits (offset); offset < start + length; offset = alignedTo32Bits (offset))
    {
        const size_t childLength = wordAt (data, offset);
        if (childLength == 0)
            break;
        node.children.push_back (parseNode (data, offset));
        offset += childLength;
    }
    return node;
}
} // namespace

VersionBlock parseVersionBlock (const void* data)
{
    return parseNode (static_cast<const unsigned char*> (data), 0);
}
