/*
 * Draws a slider as one frame cut from a vertical image strip, chosen by the slider's rounded
 * value, in place of a track and thumb, and restyles its text box. The constructor decodes the
 * strip once. drawLinearSlider then splits the strip's height into equal frames, asks
 * frameIndexFor which one to show, and scales it into a box centred in the slider's bounds.
 */
#include "editor/widgets/ToggleLookAndFeel.h"

#include "editor/widgets/Fonts.h"

namespace
{
    // How many frames a strip holds in outer-frames mode, where only the first and last are drawn.
    constexpr int outerFrameCount = 3;
}

ToggleLookAndFeel::ToggleLookAndFeel (const void* stripImageData, int stripImageDataSize, int numStatesToShow,
                                      bool useOuterFramesOnly)
    : numStates (juce::jmax (1, numStatesToShow)), // the strip's frame height is divided by it
      useOuterFrames (useOuterFramesOnly)
{
    // If the data cannot be decoded, the image is null and drawLinearSlider draws nothing.
    stripImage = juce::ImageCache::getFromMemory (stripImageData, stripImageDataSize);
}

void ToggleLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (stripImage.isNull())
        return;

    // Integer division: a strip 150 pixels tall with three states gives 50-pixel frames, and any
    // leftover rows are never drawn.
    const auto sourceFrameHeight = stripImage.getHeight() / (useOuterFrames ? outerFrameCount : numStates);
    const auto frameIndex = frameIndexFor (slider.getValue());

    g.drawImage (stripImage,
                 x + (width - frameWidth) / 2, y + (height - frameHeight) / 2, frameWidth, frameHeight,
                 0, frameIndex * sourceFrameHeight, stripImage.getWidth(), sourceFrameHeight);
}

juce::Label* ToggleLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* textBox = juce::LookAndFeel_V4::createSliderTextBox (slider);
    textBox->setFont (Fonts::withHeight (11.0f));
    textBox->setColour (juce::Label::textColourId, juce::Colour (0xffaabbcc));
    textBox->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    textBox->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    textBox->setJustificationType (juce::Justification::centred);
    return textBox;
}

int ToggleLookAndFeel::frameIndexFor (double value) const
{
    // Values round to the nearest integer, so 1.6 picks frame 2. Out-of-range values clamp: -1
    // gives 0 and 7 gives numStates - 1. In outer mode any nonzero position, such as 1, gives
    // frame 2, the last of three.
    const auto position = juce::roundToInt (value);
    if (useOuterFrames)
        return position != 0 ? outerFrameCount - 1 : 0;

    return juce::jlimit (0, numStates - 1, position);
}
