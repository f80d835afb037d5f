/*
 * Paints vertical linear sliders. The background pass draws a 4-pixel rounded slot centred across
 * the slider's width and spanning its full height. The thumb pass draws a cached image centred
 * horizontally on that slot and vertically on sliderPos. drawLinearSlider runs them in that order
 * so the thumb covers the track.
 */
#include "editor/widgets/FaderLookAndFeel.h"

namespace
{
    constexpr float trackWidth = 4.0f;
    constexpr float trackCornerSize = 2.0f;
}

FaderLookAndFeel::FaderLookAndFeel (const void* thumbImageData, int thumbImageDataSize)
{
    // ImageCache returns a null image when the bytes cannot be decoded, which the thumb pass
    // checks for.
    thumbImage = juce::ImageCache::getFromMemory (thumbImageData, thumbImageDataSize);
}

void FaderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                         float sliderPos, float minSliderPos, float maxSliderPos,
                                         juce::Slider::SliderStyle style, juce::Slider& slider)
{
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void FaderLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                   float, float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    // Centres the slot across the width; for example, x 0 and width 40 give left 18, so the slot
    // spans 18 to 22.
    const auto left = (float) x + (float) width * 0.5f - trackWidth * 0.5f;
    const auto top = (float) y;
    const auto trackHeight = (float) height;

    g.setColour (juce::Colour (0xff0a0f18));
    g.fillRoundedRectangle (left, top, trackWidth, trackHeight, trackCornerSize);

    // A darker left edge and a lighter right edge make the slot look recessed.
    g.setColour (juce::Colour (0xff050a10));
    g.fillRect (left, top, 1.0f, trackHeight);
    g.setColour (juce::Colour (0xff2a3a4a));
    g.fillRect (left + trackWidth - 1.0f, top, 1.0f, trackHeight);
}

// Only x, width and sliderPos are needed: sliderPos is already a pixel position within the slider,
// so y and height play no part.
void FaderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int, int width, int,
                                              float sliderPos, float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    // With no decodable image the fader shows only its track.
    if (thumbImage.isNull())
        return;

    const auto left = (int) ((float) x + (float) width * 0.5f - (float) thumbImage.getWidth() * 0.5f);
    // Subtracting half the image height centres the thumb on the value; sliderPos 100 with a
    // 30-pixel image gives top 85.
    const auto top = (int) (sliderPos - (float) thumbImage.getHeight() * 0.5f);
    g.drawImageAt (thumbImage, left, top);
}
