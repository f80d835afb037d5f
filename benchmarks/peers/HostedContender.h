#pragma once

#include "Contender.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// A contender loaded into this process, set up and ready to time.
class HostedContender
{
public:
    // Null, with the reason in errorMessage, when the plug-in is not installed
    // or does not offer one of the parameters its settings name.
    static std::unique_ptr<HostedContender> load (const Contender& contender,
                                                  double sampleRate,
                                                  int blockSize,
                                                  juce::String& errorMessage);

    const juce::String& getName() const { return name; }
    const juce::String& getFormatName() const { return formatName; }

    // Each setting as the plug-in itself now shows it.
    juce::StringArray describeSettings() const;

    // Runs the material through in blocks and returns the nanoseconds spent
    // inside the plug-in's processing, the copying in of each block excluded.
    double timePass (const juce::AudioBuffer<float>& material);

    // The RMS level of everything the last pass put out, over both channels:
    // shows that each contender did comparable work on the material.
    double getLastOutputLevelDb() const { return lastOutputLevelDb; }

private:
    HostedContender (const juce::String& name,
                     const juce::String& formatName,
                     std::unique_ptr<juce::AudioPluginInstance> instance,
                     int blockSize);

    bool applySettings (const std::vector<Contender::Setting>& settings, juce::String& errorMessage);

    juce::String name;
    juce::String formatName;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::vector<juce::AudioProcessorParameter*> setParameters;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double lastOutputLevelDb = 0.0;
};
