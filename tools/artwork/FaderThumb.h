#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws the 14 x 35 fader cap: a ribbed silver face with a dark centre line
// that marks the fader's value.
class FaderThumb
{
public:
    static constexpr int width = 14;
    static constexpr int height = 35;

    static juce::Image render();
};
