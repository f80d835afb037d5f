#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Turns a vertical slider into a multi-position switch: it draws the frame of
// an image strip that belongs to the slider's rounded value, in place of a
// track and thumb, and restyles the slider's text box.
class ToggleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // With useOuterFramesOnly the strip is read as three frames of which only
    // the top and bottom ones are shown, for a two-position switch.
    ToggleLookAndFeel (const void* stripImageData, int stripImageDataSize, int numStatesToShow, bool useOuterFramesOnly);
    ~ToggleLookAndFeel() override = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                juce::Slider::SliderStyle, juce::Slider&) override {}
    juce::Label* createSliderTextBox (juce::Slider& slider) override;

private:
    int frameIndexFor (double value) const;

    juce::Image stripImage;
    int numStates;
    bool useOuterFrames;
    int frameWidth = 50;
    int frameHeight = 50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleLookAndFeel)
};
