/*
 * Collects named images and renders them side by side in one row. Each image sits in a column as
 * wide as its zoomed width or the minimum caption width, centred at the top over a checkerboard.
 * Its caption goes beneath the tallest image. render makes one pass to size the sheet and a second
 * to paint it.
 */
#include "ArtworkSheet.h"

#include "editor/widgets/Fonts.h"

namespace
{
    constexpr int margin = 24;
    constexpr int captionHeight = 20;
    constexpr int minimumCaptionWidth = 150;

    // Small images get a larger zoom so their rows stay easy to count.
    int zoomFor (const juce::Image& image)
    {
        // Height 40 gives a zoom of 7. Height 100 gives 2, which is raised to 3.
        return juce::jmax (3, 280 / image.getHeight());
    }

    int columnWidth (const juce::Image& image)
    {
        // A 10-pixel-wide image at zoom 7 is 70 wide, so its column is 150.
        return juce::jmax (image.getWidth() * zoomFor (image), minimumCaptionWidth);
    }
}

void ArtworkSheet::add (const juce::String& name, const juce::Image& image)
{
    entries.push_back ({ name, image });
}

juce::Image ArtworkSheet::render() const
{
    int width = margin;
    int tallest = 0;
    for (const auto& entry : entries)
    {
        width += columnWidth (entry.image) + margin;
        tallest = juce::jmax (tallest, entry.image.getHeight() * zoomFor (entry.image));
    }

    // Top margin, tallest image, margin, caption, then two margins below.
    juce::Image sheet (juce::Image::RGB, width, tallest + captionHeight + margin * 3, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff20262e));
    // Low-quality resampling keeps each source pixel a hard-edged square when enlarged.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setFont (Fonts::withHeight (14.0f));

    int x = margin;
    for (const auto& entry : entries)
    {
        const auto zoom = zoomFor (entry.image);
        const auto column = columnWidth (entry.image);
        const auto area = juce::Rectangle<int> (entry.image.getWidth() * zoom, entry.image.getHeight() * zoom)
                              .withPosition (x + (column - entry.image.getWidth() * zoom) / 2, margin);
        paintCheckerboard (g, area);
        g.drawImage (entry.image, area.toFloat());

        g.setColour (juce::Colour (0xffaabbcc));
        // Every caption sits at the same height, below the tallest image, whatever its own image's
        // height.
        g.drawText (entry.name, x, tallest + margin * 2, column, captionHeight, juce::Justification::centredTop, false);
        x += column + margin;
    }

    return sheet;
}

void ArtworkSheet::paintCheckerboard (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.fillCheckerBoard (area.toFloat(), 6.0f, 6.0f, juce::Colour (0xff3a3f46), juce::Colour (0xff50555c));
}
