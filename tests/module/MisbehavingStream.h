#pragma once

#include "MemoryStream.h"

// A host's stream that uses the freedom the interface leaves it: reads and
// writes that move fewer bytes than asked, a size that is wrong or not told at
// all, reads that fail partway and a store that fills up.
class MisbehavingStream : public MemoryStream
{
public:
    struct Quirks
    {
        Quirks& readingAtMost (Steinberg::int32 bytes) { return set (bytesPerRead, bytes); }
        Quirks& withoutSize() { return set (tellsSize, false); }
        Quirks& statingSize (Steinberg::int64 size) { return set (statedSize, size); }
        // Reads deliver the bytes before this position; one that starts there fails.
        Quirks& failingReadsFrom (Steinberg::int64 position) { return set (readsFailFrom, position); }

        Quirks& writingAtMost (Steinberg::int32 bytes) { return set (bytesPerWrite, bytes); }
        // Writes leave numBytesWritten as it is, as the interface allows a stream to.
        Quirks& withoutWriteCounts() { return set (countsWrites, false); }
        // Writes store the bytes before this position; one that starts there
        // fails, or says it succeeded having stored nothing.
        Quirks& fullFrom (Steinberg::int64 position, bool failing)
        {
            fullFailing = failing;
            return set (capacity, position);
        }

        Steinberg::int32 bytesPerRead = 0;
        bool tellsSize = true;
        Steinberg::int64 statedSize = -1;
        Steinberg::int64 readsFailFrom = -1;
        Steinberg::int32 bytesPerWrite = 0;
        bool countsWrites = true;
        Steinberg::int64 capacity = -1;
        bool fullFailing = true;

    private:
        template <typename Value>
        Quirks& set (Value& field, Value value)
        {
            field = value;
            return *this;
        }
    };

    MisbehavingStream (std::vector<char> initialBytes, Quirks streamQuirks)
        : MemoryStream (std::move (initialBytes)), quirks (streamQuirks)
    {
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) override;

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;

private:
    Steinberg::int64 position();

    Quirks quirks;
};
