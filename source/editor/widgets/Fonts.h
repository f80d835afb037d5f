#pragma once

#include <juce_graphics/juce_graphics.h>

// The framework's default typeface and style at a given height. JUCE 8 builds
// fonts from FontOptions; JUCE 7 has no FontOptions, so this is the one place
// that knows which framework version it is built against.
struct Fonts
{
    static juce::Font withHeight (float height);
};
