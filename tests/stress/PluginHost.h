#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The framework's own VST 3 hosting, pointed at one bundle: scans it once and
// then creates instances of its effect the way a DAW does.
class PluginHost
{
public:
    explicit PluginHost (const juce::File& bundle);

    bool isLoaded() const { return loaded; }
    const juce::String& getError() const { return error; }

    // Must be called on the message thread, as the VST 3 contract asks.
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate, int maxBlockSize);

private:
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    juce::String error;
    bool loaded = false;
};
