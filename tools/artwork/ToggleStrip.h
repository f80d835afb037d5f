#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws the 50 x 150 switch strip: three 50 x 50 frames of a slotted switch
// with its ball at the bottom, in the middle and at the top.
class ToggleStrip
{
public:
    static constexpr int frameSize = 50;
    static constexpr int numFrames = 3;

    static juce::Image render();

private:
    static void paintSlot (juce::Graphics& g);
    static void paintBall (juce::Graphics& g, float centreY);
};
