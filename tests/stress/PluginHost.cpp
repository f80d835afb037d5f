/*
 * Registers the VST3 format and scans the bundle once, keeping its description only if exactly one
 * effect is found. createInstance builds new instances from that description, and the framework
 * writes any failure into error.
 */
#include "PluginHost.h"

PluginHost::PluginHost (const juce::File& bundle)
{
    formats.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> found;
    formats.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());

    // Zero or several effects leave loaded false and an error naming the count.
    if (found.size() != 1)
    {
        error = "expected one effect in " + bundle.getFullPathName() + ", found " + juce::String (found.size());
        return;
    }

    description = *found.getFirst();
    loaded = true;
}

std::unique_ptr<juce::AudioPluginInstance> PluginHost::createInstance (double sampleRate, int maxBlockSize)
{
    return formats.createPluginInstance (description, sampleRate, maxBlockSize, error);
}
