#pragma once

#include "HostObject.h"

#include <pluginterfaces/base/ibstream.h>

#include <utility>
#include <vector>

// The stream a host hands to getState and setState, held in memory. Like the
// streams of most hosts it also tells its size, which the plug-in may ask for.
class MemoryStream : public HostObject<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream (std::vector<char> initialBytes) : bytes (std::move (initialBytes)) {}

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
                                         Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode,
                                        Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    const std::vector<char>& getBytes() const { return bytes; }

private:
    std::vector<char> bytes;
    Steinberg::int64 position = 0;
};
