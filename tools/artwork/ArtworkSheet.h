#pragma once

#include <juce_graphics/juce_graphics.h>

// Lays the finished images side by side, enlarged without smoothing over a
// checkerboard, so a reviewer can inspect every pixel and the transparency.
class ArtworkSheet
{
public:
    void add (const juce::String& name, const juce::Image& image);

    juce::Image render() const;

private:
    struct Entry
    {
        juce::String name;
        juce::Image image;
    };

    static void paintCheckerboard (juce::Graphics& g, juce::Rectangle<int> area);

    std::vector<Entry> entries;
};
