#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws a 128 x 128 knob face: rim, bezel with a 28-segment LED ring whose lit
// arc is baked in, groove and a glossy dark cap.
class KnobFace
{
public:
    struct LedRing
    {
        juce::Colour lit;
        juce::Colour unlit;
        float firstLitDegrees;
        float lastLitDegrees;
        float farTickDegrees;
    };

    static constexpr int size = 128;

    explicit KnobFace (LedRing ring);

    juce::Image render() const;

private:
    void paintBody (juce::Graphics& g) const;
    void paintCap (juce::Graphics& g) const;
    void paintLedRing (juce::Graphics& g) const;

    LedRing ring;
};
