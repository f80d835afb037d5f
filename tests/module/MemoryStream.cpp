/*
 * Keeps a byte vector and one shared position for an in-memory IBStream. Reads and writes advance
 * the position, while seek and setStreamSize move it. The position may lie past the end until a
 * write fills the gap.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // A null buffer is accepted only for a zero-byte call.
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;

    // After a seek past the end, available is 0 and the read succeeds with 0 bytes; for example,
    // size 10 at position 12.
    const auto available = std::max<int64> (0, static_cast<int64> (bytes.size()) - position);
    const auto count = static_cast<int32> (std::min<int64> (numBytes, available));

    if (count > 0)
        std::memcpy (buffer, bytes.data() + position, static_cast<size_t> (count));

    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = count;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;

    // Writing past the end grows the vector and resize zero-fills any gap: at size 4 and position
    // 6, writing 2 bytes gives size 8 with bytes 4 and 5 zero.
    const auto end = static_cast<size_t> (position + numBytes);

    if (end > bytes.size())
        bytes.resize (end);

    if (numBytes > 0)
        std::memcpy (bytes.data() + position, buffer, static_cast<size_t> (numBytes));

    position += numBytes;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    const auto origin = mode == kIBSeekSet ? 0 : (mode == kIBSeekCur ? position : static_cast<int64> (bytes.size()));

    // Only a negative result is refused; seeking beyond the end is allowed.
    if (mode < kIBSeekSet || mode > kIBSeekEnd || origin + pos < 0)
        return kInvalidArgument;

    position = origin + pos;

    if (result != nullptr)
        *result = position;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;

    *pos = position;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize (int64& size)
{
    size = static_cast<int64> (bytes.size());
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize (int64 size)
{
    if (size < 0)
        return kInvalidArgument;

    bytes.resize (static_cast<size_t> (size));
    // A position beyond the new size is pulled back to it.
    position = std::min (position, size);
    return kResultOk;
}
