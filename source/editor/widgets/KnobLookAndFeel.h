#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a rotary slider as a knob image stretched over its area with a
// glowing dot whose angle shows the value.
class KnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    KnobLookAndFeel (const void* imageData, int imageDataSize, juce::Colour indicatorColourToUse);
    ~KnobLookAndFeel() override = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;

private:
    juce::Image knobImage;
    juce::Colour indicatorColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel)
};
