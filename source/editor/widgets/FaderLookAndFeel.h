/*
 * Declares a LookAndFeel_V4 subclass that overrides the three linear-slider drawing hooks. Its
 * only state is a thumb image decoded from caller-supplied bytes at construction. Every other
 * widget falls back to LookAndFeel_V4 drawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws a vertical slider as a thin dark track with an image thumb centred on
// the value's position.
class FaderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FaderLookAndFeel (const void* thumbImageData, int thumbImageDataSize);
    ~FaderLookAndFeel() override = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    // Null when decoding failed; the thumb is then not drawn.
    juce::Image thumbImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderLookAndFeel)
};
