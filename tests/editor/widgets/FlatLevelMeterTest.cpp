/*
 * Tests FlatLevelMeter. It covers the geometry of the clip box, trough and label strip, and the
 * bar height for rising and hanging fills. It also covers the scale's tick choice and tick text,
 * the clip latch and its clearing by a mouse release, the minimum size and empty ranges. The
 * fixture sizes a meter 50 by 280 with a red bar on a blue trough, paints it into a transparent
 * image and classifies pixels by colour. At that size the bar spans rows 14 to 259, a 246-pixel
 * scale, and the label strip spans rows 264 to 279. Tick marks sit at column 21, with their text
 * in columns 0 to 18.
 */
#include "editor/widgets/FlatLevelMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Contrasting bar and trough colours let a pixel be classified even where a
    // faint grid line crosses it.
    const juce::Colour bar (0xffff0000);
    const juce::Colour trough (0xff0000ff);
    // Exact colour of a tick mark at column 21; tickRows looks for it.
    const juce::Colour tickMark (0xff445566);
    // Middle of the trough's columns 24 to 49, used to read bar and trough rows.
    constexpr int centreColumn = 37;

    struct Range
    {
        float minDb;
        float maxDb;
    };

    class FlatLevelMeterTest : public ::testing::Test
    {
    protected:
        // The row numbers expected below assume this 50 by 280 size.
        FlatLevelMeterTest()
        {
            meter.setBarColour (bar);
            meter.setBackgroundColour (trough);
            meter.setSize (50, 280);
        }

        juce::Image render()
        {
            juce::Image image (juce::Image::ARGB, meter.getWidth(), meter.getHeight(), true, juce::SoftwareImageType());
            juce::Graphics g (image);
            meter.paint (g);
            return image;
        }

        // Delivers a mouse-up at (x, y) straight to mouseUp, with the meter as both event
        // component and originator, without going through the desktop's mouse dispatch.
        void release (int x, int y)
        {
            const juce::Point<float> position ((float) x, (float) y);
            const auto now = juce::Time::getCurrentTime();
            meter.mouseUp (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f,
                                             0.0f, 0.0f, 0.0f, 0.0f, &meter, &meter, now, position, now, 1, false));
        }

        // The rounded rectangles leave their straight edges a few steps short of opaque.
        static bool isOpaque (juce::Colour pixel) { return pixel.getAlpha() >= 250; }
        // Blue outweighing red tells the trough apart from the red bar.
        static bool isTrough (juce::Colour pixel) { return isOpaque (pixel) && pixel.getBlue() > pixel.getRed(); }

        // A grid line shifts a covered pixel only slightly; a partly covered
        // edge row mixes in much more of the trough's blue.
        static bool isFullyBar (juce::Colour pixel) { return isOpaque (pixel) && pixel.getRed() > 200 && pixel.getBlue() < 40; }

        // Matches the latched or unlatched clip box colour within 2 per channel, so a slightly
        // blended edge pixel still counts.
        static bool isClipBox (juce::Colour pixel, bool latched)
        {
            const auto expected = latched ? juce::Colour (0xffd04040) : juce::Colour (0xffb08080);
            return isOpaque (pixel) && std::abs (pixel.getRed() - expected.getRed()) <= 2
                   && std::abs (pixel.getGreen() - expected.getGreen()) <= 2
                   && std::abs (pixel.getBlue() - expected.getBlue()) <= 2;
        }

        // Rows of the centre column fully covered by the bar, as (first, count).
        static std::pair<int, int> barRows (const juce::Image& image)
        {
            // first stays -1 when no row is covered, which is what the empty cases expect.
            int first = -1, count = 0;
            for (int y = 0; y < image.getHeight(); ++y)
            {
                if (isFullyBar (image.getPixelAt (centreColumn, y)))
                {
                    first = first < 0 ? y : first;
                    ++count;
                }
            }
            return { first, count };
        }

        // Rows where column 21 holds exactly the tick colour.
        static std::vector<int> tickRows (const juce::Image& image)
        {
            std::vector<int> rows;
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (21, y) == tickMark)
                    rows.push_back (y);
            return rows;
        }

        juce::ScopedJuceInitialiser_GUI framework;
        FlatLevelMeter meter;
    };
}

TEST_F (FlatLevelMeterTest, TroughSpansFromBelowTheClipBoxToAboveTheLabelStrip)
{
    const auto image = render();

    EXPECT_EQ (0, image.getPixelAt (centreColumn, 13).getAlpha());
    EXPECT_TRUE (isTrough (image.getPixelAt (centreColumn, 14)));
    EXPECT_TRUE (isTrough (image.getPixelAt (centreColumn, 259)));
    for (int y = 261; y < 264; ++y)
        EXPECT_EQ (0, image.getPixelAt (centreColumn, y).getAlpha()) << y;

    // Column 23 is transparent and column 24 is trough, so the trough starts at x = 24 and reaches
    // the right edge.
    EXPECT_EQ (0, image.getPixelAt (23, 100).getAlpha());
    EXPECT_TRUE (isTrough (image.getPixelAt (24, 100)));
    EXPECT_TRUE (isTrough (image.getPixelAt (49, 100)));
}

TEST_F (FlatLevelMeterTest, BarHeightFollowsTheLevelAndFillDirection)
{
    struct Case
    {
        const char* name;
        Range range;
        bool fromTop;
        float level;
        int firstRow;
        int rows;
    };

    // A rising bar grows up from row 260 by (level - min) / (max - min) of 246 rows, so -30 in
    // -60..0 gives 123 rows starting at 137. A hanging bar grows down from row 14 by (max - level)
    // / (max - min), so -9 in -18..0 also gives 123 rows. Levels are clamped, so beyond either end
    // the bar is full or empty.
    const std::vector<Case> cases {
        { "half of -60..0", { -60.0f, 0.0f }, false, -30.0f, 137, 123 },
        { "full at the top", { -60.0f, 0.0f }, false, 0.0f, 14, 246 },
        { "above the range is full", { -60.0f, 0.0f }, false, 12.0f, 14, 246 },
        { "below the range is empty", { -60.0f, 0.0f }, false, -90.0f, -1, 0 },
        { "hanging half of -18..0", { -18.0f, 0.0f }, true, -9.0f, 14, 123 },
        { "hanging at the top of its range is empty", { -18.0f, 0.0f }, true, 0.0f, -1, 0 },
        { "hanging below its range is full", { -18.0f, 0.0f }, true, -40.0f, 14, 246 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setFillFromTop (c.fromTop);
        meter.setRange (c.range.minDb, c.range.maxDb);
        meter.setLevel (c.level);
        const auto rows = barRows (render());
        EXPECT_EQ (c.firstRow, rows.first);
        EXPECT_EQ (c.rows, rows.second);
    }
}

TEST_F (FlatLevelMeterTest, BarOfHalfAPixelOrLessIsNotDrawn)
{
    struct Case
    {
        float level;
        bool drawn;
    };

    // -59.9 gives a 0.41-pixel bar, -59.8 one of 0.82 pixel.
    for (const auto& c : std::vector<Case> { { -60.0f, false }, { -59.9f, false }, { -59.8f, true } })
    {
        SCOPED_TRACE (c.level);
        meter.setLevel (c.level);
        // Row 259 is the trough's lowest row and the first one a rising bar covers.
        const auto lowestRow = render().getPixelAt (centreColumn, 259);
        EXPECT_EQ (c.drawn, lowestRow != trough);
    }
}

TEST_F (FlatLevelMeterTest, RangeChangeClampsTheShownLevel)
{
    meter.setRange (-18.0f, 0.0f);
    // The shown level is clamped to -18, the new bottom, so no bar appears.
    EXPECT_EQ (0, barRows (render()).second);

    // Widening the range again shows the clamped -18, not the -60 set before.
    meter.setRange (-60.0f, 0.0f);
    // -18 in -60..0 gives 42 / 60 × 246 = 172.2 rows, drawn as 172 rows starting at 260 - 172 =
    // 88.
    EXPECT_EQ (std::make_pair (88, 172), barRows (render()));
}

TEST (FlatLevelMeterScale, ChoosesTheDensestStepThatKeepsTicksTenPixelsApart)
{
    struct Case
    {
        const char* name;
        Range range;
        float troughHeight;
        std::vector<float> ticks;
    };

    // troughHeight is the scale length: 246 for a 280-pixel meter. Ticks must be at least 10
    // pixels apart. At 200 pixels 3 dB spans 3 / 60 × 200 = 10 pixels and passes, while at 199 it
    // spans 9.95 and the choice falls to 6 dB steps. At 66 pixels 6 dB spans only 6.6, so 12 dB
    // steps are used. Ends off the step pattern are added, and with no fitting step or with min
    // above max only the two ends remain, in the given order.
    const std::vector<Case> cases {
        { "-60..0 at 280", { -60.0f, 0.0f }, 246.0f,
          { -60, -54, -48, -42, -36, -30, -24, -18, -15, -12, -9, -6, -3, 0 } },
        { "0..18 at 280", { 0.0f, 18.0f }, 246.0f, { 0, 3, 6, 9, 12, 15, 18 } },
        { "-18..0 at 280", { -18.0f, 0.0f }, 246.0f, { -18, -15, -12, -9, -6, -3, 0 } },
        { "3 dB gaps of exactly 10 pixels pass", { -60.0f, 0.0f }, 200.0f,
          { -60, -54, -48, -42, -36, -30, -24, -18, -15, -12, -9, -6, -3, 0 } },
        { "3 dB gaps just under 10 pixels fall to step 6", { -60.0f, 0.0f }, 199.0f,
          { -60, -54, -48, -42, -36, -30, -24, -18, -12, -6, 0 } },
        { "-60..0 at 100", { -60.0f, 0.0f }, 66.0f, { -60, -48, -36, -24, -12, 0 } },
        { "an end between table values is added", { -20.0f, 0.0f }, 246.0f,
          { -20, -18, -15, -12, -9, -6, -3, 0 } },
        { "an added end can push the step up", { -60.5f, 0.0f }, 246.0f, { -60.5f, -54, -36, -18, -9, 0 } },
        { "no step fits a tiny range", { -0.005f, 0.0f }, 246.0f, { -0.005f, 0.0f } },
        { "an upside-down range falls back to its ends", { 0.0f, -60.0f }, 246.0f, { 0.0f, -60.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.ticks, FlatLevelMeter::chooseTicks (c.range.minDb, c.range.maxDb, c.troughHeight));
    }
}

TEST (FlatLevelMeterScale, TickTextRoundsHalfAwayFromZeroAndSignsPositives)
{
    struct Case
    {
        float value;
        const char* text;
    };

    // -60.5 rounds to -61 and 2.5 to +3, away from zero, while -0.4 and -0.005 round to 0 and show
    // as "0" with no sign.
    const std::vector<Case> cases { { -60.0f, "-60" }, { -12.0f, "-12" }, { 0.0f, "0" }, { 3.0f, "+3" },
                                    { 18.0f, "+18" }, { -60.5f, "-61" }, { -0.4f, "0" }, { -0.005f, "0" },
                                    { 2.5f, "+3" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (juce::String (c.text), FlatLevelMeter::tickText (c.value));
    }
}

TEST_F (FlatLevelMeterTest, TicksLandAtTheirTruncatedRowsWithTheirTextBesideThem)
{
    struct Case
    {
        const char* name;
        Range range;
        int height;
        std::vector<int> rows;
    };

    // A tick's row is 14 + (max - value) / (max - min) × (height - 34), truncated: -3 dB in -60..0
    // at 280 gives 14 + 12.3, so 26. At height 233 the scale is 199 pixels, so 6 dB steps are
    // chosen and -6 lands at 14 + 19.9, so 33.
    const std::vector<Case> cases {
        { "-60..0", { -60.0f, 0.0f }, 280, { 14, 26, 38, 50, 63, 75, 87, 112, 137, 161, 186, 210, 235, 260 } },
        { "0..18", { 0.0f, 18.0f }, 280, { 14, 55, 96, 137, 178, 219, 260 } },
        { "-18..0", { -18.0f, 0.0f }, 280, { 14, 55, 96, 137, 178, 219, 260 } },
        { "-60..0 at step 6", { -60.0f, 0.0f }, 233, { 14, 33, 53, 73, 93, 113, 133, 153, 173, 193, 213 } },
        { "tiny range falls back to its ends", { -0.005f, 0.0f }, 280, { 14, 260 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setSize (50, c.height);
        meter.setRange (c.range.minDb, c.range.maxDb);
        const auto image = render();
        const auto rows = tickRows (image);
        EXPECT_EQ (c.rows, rows);

        for (auto y : rows)
        {
            bool hasText = false;
            // The text must appear somewhere in a 14-row box centred on the tick, within columns 0
            // to 18.
            for (int ty = juce::jmax (0, y - 7); ty < y + 7; ++ty)
                for (int tx = 0; tx < 19; ++tx)
                    hasText = hasText || image.getPixelAt (tx, ty).getAlpha() > 0;
            EXPECT_TRUE (hasText) << "tick text at row " << y;
        }

        // Nothing is drawn left of the trough outside the tick text boxes.
        for (int y = 0; y < c.height - 16; ++y)
            EXPECT_EQ (0, image.getPixelAt (19, y).getAlpha()) << y;
    }
}

TEST_F (FlatLevelMeterTest, ClipLatchesOnlyAboveTheTopAndOnlyWhereEnabled)
{
    struct Case
    {
        const char* name;
        bool fromTop;
        bool showClip;
        float level;
        bool boxDrawn;
        bool latched;
    };

    // A latch needs a level strictly above the top, a rising bar and a shown clip box: 0 dB
    // exactly does not latch but 0.001 does. With the box hidden or with a hanging fill, 6 dB does
    // not latch.
    const std::vector<Case> cases {
        { "at the top", false, true, 0.0f, true, false },
        { "just above the top", false, true, 0.001f, true, true },
        { "below the range", false, true, -100.0f, true, false },
        { "clip box hidden", false, false, 6.0f, false, false },
        { "filled from the top", true, true, 6.0f, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a fresh meter because a latch, once set, persists.
        FlatLevelMeter fresh;
        fresh.setSize (50, 280);
        fresh.setFillFromTop (c.fromTop);
        fresh.setShowClip (c.showClip);
        fresh.setLevel (c.level);

        // Showing the box afterwards reveals whether a latch was made.
        fresh.setFillFromTop (false);
        fresh.setShowClip (true);

        juce::Image image (juce::Image::ARGB, 50, 280, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        fresh.paint (g);
        EXPECT_EQ (c.latched ? juce::Colour (0xffd04040) : juce::Colour (0xffb08080), image.getPixelAt (24, 6));
    }

    // The shared meter never gets a loud level, so this loop shows only that the box is drawn when
    // it is shown and the bar rises.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.setFillFromTop (c.fromTop);
        meter.setShowClip (c.showClip);
        const auto image = render();
        EXPECT_EQ (c.boxDrawn, image.getPixelAt (24, 6).getAlpha() > 0);
    }
}

TEST_F (FlatLevelMeterTest, ClipBoxColoursAndTextFollowTheLatch)
{
    auto image = render();
    EXPECT_EQ (juce::Colour (0xffb08080), image.getPixelAt (24, 6));
    EXPECT_TRUE (isClipBox (image.getPixelAt (49, 6), false));
    bool hasText = false;
    // Some pixel of row 6 differs from the plain box colour, which shows that the box carries
    // text.
    for (int x = 24; x < 50; ++x)
        hasText = hasText || image.getPixelAt (x, 6) != juce::Colour (0xffb08080);
    EXPECT_TRUE (hasText);

    meter.setLevel (3.0f);
    image = render();
    EXPECT_EQ (juce::Colour (0xffd04040), image.getPixelAt (24, 6));
    EXPECT_TRUE (isClipBox (image.getPixelAt (49, 6), true));
}

TEST_F (FlatLevelMeterTest, OnlyAReleaseInTheClipAreaClearsTheLatch)
{
    struct Case
    {
        int x;
        int y;
        bool clears;
    };

    // The clip area spans columns 24 to 49 and rows 0 to 13 inclusive, and each case sits on or
    // just beyond one of its edges.
    const std::vector<Case> cases { { 24, 13, true }, { 49, 0, true }, { 37, 6, true },
                                    { 23, 5, false }, { 50, 0, false }, { 24, 14, false }, { 30, -1, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + ", " + juce::String (c.y));
        // Latches again before every release, so each case starts from a set latch.
        meter.setLevel (1.0f);
        release (c.x, c.y);
        EXPECT_EQ (c.clears ? juce::Colour (0xffb08080) : juce::Colour (0xffd04040), render().getPixelAt (24, 6));
    }
}

TEST_F (FlatLevelMeterTest, LatchSurvivesHidingTheBoxAndIgnoresClicksMeanwhile)
{
    meter.setLevel (1.0f);
    meter.setShowClip (false);
    // A release in the clip area while the box is hidden leaves the latch set, and neither the
    // lower level nor the range change clears it afterwards.
    release (30, 5);
    meter.setLevel (-10.0f);
    meter.setRange (-40.0f, 0.0f);
    meter.setShowClip (true);
    EXPECT_EQ (juce::Colour (0xffd04040), render().getPixelAt (24, 6));
}

TEST_F (FlatLevelMeterTest, LabelStripFillsTheFootWithTheLabelCentred)
{
    meter.setLabel ("IN");
    const auto image = render();

    EXPECT_EQ (juce::Colour (0xff111111), image.getPixelAt (0, 264));
    EXPECT_EQ (juce::Colour (0xff111111), image.getPixelAt (49, 279));

    // Tracks the leftmost and rightmost columns in the strip that differ from its fill, which are
    // the label's ink.
    int left = 50, right = -1;
    for (int y = 264; y < 280; ++y)
    {
        for (int x = 0; x < 50; ++x)
        {
            if (image.getPixelAt (x, y) != juce::Colour (0xff111111))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }
        }
    }
    ASSERT_LE (left, right) << "the label is drawn";
    // (left + right + 1) / 2 is the ink's horizontal centre, and it must lie within 1.5 pixels of
    // the meter's centre at 25.
    EXPECT_NEAR (25.0f, (float) (left + right + 1) * 0.5f, 1.5f);
}

TEST_F (FlatLevelMeterTest, ShortSizesAreRaisedToTheMinimumInPlace)
{
    struct Case
    {
        juce::Rectangle<int> requested;
        juce::Rectangle<int> result;
    };

    // Width is raised to at least 40 and height to at least 100, each on its own, while position
    // and larger sizes stay as requested.
    const std::vector<Case> cases {
        { { 10, 20, 30, 80 }, { 10, 20, 40, 100 } },
        { { 5, 6, 30, 300 }, { 5, 6, 40, 300 } },
        { { 5, 6, 60, 99 }, { 5, 6, 60, 100 } },
        { { 7, 8, 50, 280 }, { 7, 8, 50, 280 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.requested.toString());
        meter.setBounds (c.requested);
        EXPECT_EQ (c.result, meter.getBounds());
    }
}

TEST_F (FlatLevelMeterTest, EmptyOrUpsideDownRangeDrawsNothing)
{
    // A zero-width range and one whose min exceeds max both leave the whole image transparent,
    // clip box and label strip included.
    for (const auto& range : std::vector<Range> { { 0.0f, 0.0f }, { 0.0f, -60.0f } })
    {
        SCOPED_TRACE (range.maxDb);
        meter.setRange (range.minDb, range.maxDb);
        meter.setLevel (-30.0f);
        const auto image = render();
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                ASSERT_EQ (0, image.getPixelAt (x, y).getAlpha()) << x << ", " << y;
    }
}
