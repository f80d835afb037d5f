#pragma once

#include <juce_graphics/juce_graphics.h>

// Rendered images are compared pixel by pixel: a drawing that is off by one
// pixel or one colour step is a different drawing.
inline bool haveSamePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
