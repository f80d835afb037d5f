/*
 * Tests FaderLookAndFeel's drawing of a vertical linear slider: the track slot, the placement of
 * the thumb image and the two combined. Each part is rendered into a fresh transparent 50 by 240
 * image. The fixture builds the look-and-feel from the embedded fader thumb PNG and also decodes
 * that PNG itself, so thumb placement can be compared pixel for pixel with the source image. A
 * look-and-feel built from undecodable bytes has no thumb, and its whole slider must equal the
 * track alone.
 */
#include "editor/widgets/FaderLookAndFeel.h"

#include "support/ImageComparison.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
    // Bytes that no image format decodes, used to build a look-and-feel without a thumb.
    const char notAnImage[] = "not an image";

    // A fader area as the editor's 50-pixel-wide faders get it: inset by the
    // 12-pixel thumb radius at the top.
    constexpr int areaX = 0;
    constexpr int areaY = 12;
    constexpr int areaWidth = 50;
    constexpr int areaHeight = 200;
    constexpr int imageHeight = 240;

    class FaderLookAndFeelTest : public ::testing::Test
    {
    protected:
        enum class Part { track, thumb, both };

        // Draws one part of a vertical slider over rows 12 to 211. The minimum position is the
        // bottom (212) and the maximum the top (12), as for a vertical JUCE slider.
        juce::Image render (FaderLookAndFeel& lookAndFeel, Part part, float sliderPos)
        {
            juce::Image image (juce::Image::ARGB, areaWidth, imageHeight, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            const auto style = juce::Slider::LinearVertical;
            const auto minPos = (float) (areaY + areaHeight);
            const auto maxPos = (float) areaY;

            if (part == Part::track)
                lookAndFeel.drawLinearSliderBackground (g, areaX, areaY, areaWidth, areaHeight, sliderPos, minPos, maxPos, style, slider);
            else if (part == Part::thumb)
                lookAndFeel.drawLinearSliderThumb (g, areaX, areaY, areaWidth, areaHeight, sliderPos, minPos, maxPos, style, slider);
            else
                lookAndFeel.drawLinearSlider (g, areaX, areaY, areaWidth, areaHeight, sliderPos, minPos, maxPos, style, slider);

            return image;
        }

        // Declared first so that it is destroyed last, after the slider and look-and-feel that
        // need the GUI subsystem.
        juce::ScopedJuceInitialiser_GUI framework;
        juce::Slider slider;
        FaderLookAndFeel fader { BinaryData::fader_knob_png, BinaryData::fader_knob_pngSize };
        juce::Image thumb = juce::ImageFileFormat::loadFrom (BinaryData::fader_knob_png, (size_t) BinaryData::fader_knob_pngSize);
    };
}

TEST_F (FaderLookAndFeelTest, TrackIsAFourPixelSlotWithShadedEdgesAlongTheWholeArea)
{
    struct Case
    {
        int column;
        juce::Colour colour;
    };

    // Across the slot at mid-height: transparent at columns 22 and 27, a dark edge at 23, two fill
    // columns at 24 and 25, and a lighter edge at 26.
    const std::vector<Case> cases {
        { 22, juce::Colours::transparentBlack },
        { 23, juce::Colour (0xff050a10) },
        { 24, juce::Colour (0xff0a0f18) },
        { 25, juce::Colour (0xff0a0f18) },
        { 26, juce::Colour (0xff2a3a4a) },
        { 27, juce::Colours::transparentBlack },
    };

    const auto image = render (fader, Part::track, 100.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.column);
        EXPECT_EQ (c.colour, image.getPixelAt (c.column, areaY + areaHeight / 2));
    }

    // The slot must stop exactly at the area, so row 11 just above and row 212 just below stay
    // transparent across the whole width.
    for (int x = 0; x < areaWidth; ++x)
    {
        EXPECT_EQ (0, image.getPixelAt (x, areaY - 1).getAlpha()) << x;
        EXPECT_EQ (0, image.getPixelAt (x, areaY + areaHeight).getAlpha()) << x;
    }
}

TEST_F (FaderLookAndFeelTest, TrackLooksTheSameAtEveryValue)
{
    // The track does not depend on the value, so renders at the top, the bottom and positions in
    // between must all match.
    const auto reference = render (fader, Part::track, (float) areaY);
    for (const auto sliderPos : { 50.0f, 112.5f, (float) (areaY + areaHeight) })
    {
        SCOPED_TRACE (sliderPos);
        EXPECT_TRUE (haveSamePixels (reference, render (fader, Part::track, sliderPos)));
    }
}

TEST_F (FaderLookAndFeelTest, ThumbIsCentredOnTheValueWithItsTopTruncatedTowardZero)
{
    struct Case
    {
        float sliderPos;
        int top;
    };

    // 12 gives -5.5, truncated to -5 rather than floored to -6.
    const std::vector<Case> cases { { 12.0f, -5 }, { 100.8f, 83 }, { 17.5f, 0 }, { 212.0f, 194 } };

    // The expected top is sliderPos minus 17.5 (half the 35-pixel thumb), truncated. 100.8 gives
    // 83.3, so 83; 17.5 gives 0; and 212 gives 194.5, so 194.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sliderPos);
        const auto image = render (fader, Part::thumb, c.sliderPos);

        // When top is negative the thumb's upper rows fall above the image, so the comparison
        // starts at the first visible row.
        for (int row = juce::jmax (0, -c.top); row < thumb.getHeight(); ++row)
        {
            for (int column = 0; column < thumb.getWidth(); ++column)
            {
                // Column 18 centres the 14-pixel thumb in the 50-pixel area: (50 - 14) / 2 = 18.
                ASSERT_EQ (thumb.getPixelAt (column, row), image.getPixelAt (18 + column, c.top + row)) << column << ", " << row;
            }
        }

        if (c.top > 0)
        {
            EXPECT_EQ (0, image.getPixelAt (25, c.top - 1).getAlpha());
        }
        // Columns 17 and 32, just beside the thumb's columns 18 to 31, and the row just after its
        // last row must stay transparent.
        EXPECT_EQ (0, image.getPixelAt (17, c.top + 17).getAlpha());
        EXPECT_EQ (0, image.getPixelAt (32, c.top + 17).getAlpha());
        EXPECT_EQ (0, image.getPixelAt (25, c.top + thumb.getHeight()).getAlpha());
    }
}

TEST_F (FaderLookAndFeelTest, WholeSliderIsTheTrackWithTheThumbOnTop)
{
    const auto sliderPos = 80.0f;
    // The expectation draws the thumb render over the track render, so drawLinearSlider must paint
    // the track first and the thumb above it.
    auto expected = render (fader, Part::track, sliderPos);
    {
        juce::Graphics g (expected);
        g.drawImageAt (render (fader, Part::thumb, sliderPos), 0, 0);
    }

    EXPECT_TRUE (haveSamePixels (expected, render (fader, Part::both, sliderPos)));
}

TEST_F (FaderLookAndFeelTest, WithoutAThumbImageOnlyTheTrackIsDrawn)
{
    // sizeof counts the terminating null, so all 13 bytes are passed.
    FaderLookAndFeel thumbless (notAnImage, (int) sizeof (notAnImage));
    EXPECT_TRUE (haveSamePixels (render (fader, Part::track, 80.0f), render (thumbless, Part::both, 80.0f)));
}
