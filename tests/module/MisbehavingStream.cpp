/*
 * Bends MemoryStream's behaviour by its Quirks: it can hide the size interface, shorten reads and
 * writes, state a false size, fail reads from a position and stop writes at a capacity. Each
 * override decides what to allow and passes the rest to MemoryStream, reading the position through
 * tell.
 */
#include "MisbehavingStream.h"

#include <algorithm>

using namespace Steinberg;

namespace
{
// The bytes a read or write of numBytes moves when it may move at most
// perCall at once (0: no such limit) and must stop at the given end (-1: none).
int32 bytesToMove (int32 numBytes, int32 perCall, int64 position, int64 end)
{
    // Example: asking for 100 bytes with perCall 30, position 90 and end 100 gives min(100, 30) =
    // 30, which is then clamped to 10.
    auto count = perCall > 0 ? std::min (numBytes, perCall) : numBytes;

    if (end >= 0)
        count = static_cast<int32> (std::clamp<int64> (end - position, 0, count));

    return count;
}
} // namespace

tresult PLUGIN_API MisbehavingStream::queryInterface (const TUID interfaceId, void** obj)
{
    if (! quirks.tellsSize && FUnknownPrivate::iidEqual (interfaceId, ISizeableStream::iid))
    {
        *obj = nullptr;
        return kNoInterface;
    }

    return MemoryStream::queryInterface (interfaceId, obj);
}

tresult PLUGIN_API MisbehavingStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // A read starting at or past the failing position reports 0 bytes and kResultFalse; earlier
    // reads are cut off at that position by bytesToMove.
    if (numBytes > 0 && quirks.readsFailFrom >= 0 && position() >= quirks.readsFailFrom)
    {
        if (numBytesRead != nullptr)
            *numBytesRead = 0;

        return kResultFalse;
    }

    return MemoryStream::read (buffer, bytesToMove (numBytes, quirks.bytesPerRead, position(), quirks.readsFailFrom),
                               numBytesRead);
}

tresult PLUGIN_API MisbehavingStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    const auto count = bytesToMove (numBytes, quirks.bytesPerWrite, position(), quirks.capacity);

    // When nothing fits at the capacity, the stream either fails or claims success with 0 bytes,
    // depending on fullFailing.
    if (count == 0 && numBytes > 0)
    {
        if (numBytesWritten != nullptr)
            *numBytesWritten = 0;

        return quirks.fullFailing ? kResultFalse : kResultOk;
    }

    // Passing nullptr leaves the caller's count untouched when write counts are switched off.
    return MemoryStream::write (buffer, count, quirks.countsWrites ? numBytesWritten : nullptr);
}

tresult PLUGIN_API MisbehavingStream::getStreamSize (int64& size)
{
    if (quirks.statedSize < 0)
        return MemoryStream::getStreamSize (size);

    size = quirks.statedSize;
    return kResultOk;
}

int64 MisbehavingStream::position()
{
    int64 result = 0;
    tell (&result);
    return result;
}
