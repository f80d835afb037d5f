/*
 * Checks the images compiled into BinaryData against the PNG files in the resources directory and
 * against their expected artwork. Each entry of the resource table ties a BinaryData pointer and
 * size to its generated symbol name, its file name and its pixel size, and the tests walk the
 * table in order. Besides byte equality with the committed files, the tests read PNG header fields
 * directly. They also decode the images and probe pixels of the knob discs and LED rings, the
 * fader thumb and the three-frame switch strip.
 */
#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // One embedded image: its bytes and length as BinaryData exposes them, the names the name
    // tables must list for it, and its expected decoded width and height.
    struct Resource
    {
        const char* data;
        int size;
        const char* resourceName;
        const char* fileName;
        int width;
        int height;
    };

    // The order must match BinaryData's name tables, and later tests index this table by position:
    // entries 0 to 2 are the 128-pixel knob faces.
    const std::vector<Resource> resources {
        { BinaryData::knob_low_threshold_png, BinaryData::knob_low_threshold_pngSize, "knob_low_threshold_png", "knob_low_threshold.png", 128, 128 },
        { BinaryData::knob_low_gain_png, BinaryData::knob_low_gain_pngSize, "knob_low_gain_png", "knob_low_gain.png", 128, 128 },
        { BinaryData::knob_comp_threshold_png, BinaryData::knob_comp_threshold_pngSize, "knob_comp_threshold_png", "knob_comp_threshold.png", 128, 128 },
        { BinaryData::fader_knob_png, BinaryData::fader_knob_pngSize, "fader_knob_png", "fader_knob.png", 14, 35 },
        { BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, "toggle_strip_png", "toggle_strip.png", 50, 150 },
    };

    // Three parent steps from this source file reach the tests directory; its sibling named
    // resources holds the committed PNGs.
    juce::File resourcesDirectory()
    {
        return juce::File (__FILE__).getParentDirectory().getParentDirectory().getParentDirectory()
                   .getSiblingFile ("resources");
    }

    juce::Image decode (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    // Colour of an empty switch slot: a ball position counts as vacant where the slot's centre
    // column shows exactly this colour.
    const juce::Colour black (0xff010101);
}

TEST (EmbeddedImages, EachResourceIsItsCommittedFileAsEightBitRgbaWithoutInterlace)
{
    for (const auto& resource : resources)
    {
        SCOPED_TRACE (resource.fileName);
        const auto file = resourcesDirectory().getChildFile (resource.fileName);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ ((juce::int64) resource.size, file.getSize());

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        EXPECT_EQ (bytes, juce::MemoryBlock (resource.data, (size_t) resource.size));

        // IHDR follows the signature: width, height, bit depth, colour type, compression, filter, interlace.
        const auto* header = reinterpret_cast<const juce::uint8*> (resource.data);
        // In the PNG layout the 8 signature bytes and a 4-byte chunk length put the chunk type at
        // offset 12 and width and height at 16 to 23. Bit depth follows at 24, colour type at 25
        // (6 means RGBA) and interlace at 28, so at least 29 bytes must be present.
        ASSERT_GT (resource.size, 29);
        EXPECT_EQ (0, std::memcmp (header + 12, "IHDR", 4));
        EXPECT_EQ (8, header[24]);
        EXPECT_EQ (6, header[25]);
        EXPECT_EQ (0, header[28]);

        const auto image = decode (resource.data, resource.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (resource.width, image.getWidth());
        EXPECT_EQ (resource.height, image.getHeight());
        EXPECT_TRUE (image.hasAlphaChannel());
    }
}

TEST (EmbeddedImages, NameTablesListTheResourcesInOrder)
{
    // BinaryData's tables list names by position, so the counts must agree before indexing by i.
    ASSERT_EQ ((int) resources.size(), BinaryData::namedResourceListSize);
    for (size_t i = 0; i < resources.size(); ++i)
    {
        SCOPED_TRACE (resources[i].fileName);
        EXPECT_STREQ (resources[i].resourceName, BinaryData::namedResourceList[i]);
        EXPECT_STREQ (resources[i].fileName, BinaryData::originalFilenames[i]);
    }
}

TEST (EmbeddedImages, KnobFacesAreOpaqueDiscsOnTransparentCorners)
{
    // Only the first three entries are knob faces.
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (resources[i].fileName);
        const auto knob = decode (resources[i].data, resources[i].size);
        for (int y = 0; y < knob.getHeight(); ++y)
        {
            for (int x = 0; x < knob.getWidth(); ++x)
            {
                // Distance from the pixel centre to the disc centre at 63.5 on each axis, for a
                // disc of radius 64.
                const auto distance = std::hypot ((float) x - 63.5f, (float) y - 63.5f);
                const auto alpha = knob.getPixelAt (x, y).getAlpha();
                // Edge pixels are partly covered; one whose centre lies more than
                // half a diagonal beyond the disc cannot be.
                if (distance > 64.75f)
                {
                    ASSERT_EQ (0, alpha) << x << ", " << y;
                }
                else if (distance < 62.5f)
                {
                    // Pixels between 62.5 and 64.75 form the antialiased rim and are left
                    // unchecked.
                    ASSERT_EQ (255, alpha) << x << ", " << y;
                }
            }
        }
    }
}

TEST (EmbeddedImages, KnobFacesDifferOnlyInTheirLedRing)
{
    // The low-threshold knob is the reference. The other two must match it pixel for pixel outside
    // the band of radius 50.5 to 58.5 that holds the LED ring.
    const auto reference = decode (resources[0].data, resources[0].size);
    for (size_t i = 1; i < 3; ++i)
    {
        SCOPED_TRACE (resources[i].fileName);
        const auto knob = decode (resources[i].data, resources[i].size);
        for (int y = 0; y < knob.getHeight(); ++y)
        {
            for (int x = 0; x < knob.getWidth(); ++x)
            {
                const auto distance = std::hypot ((float) x - 63.5f, (float) y - 63.5f);
                if (distance < 50.5f || distance > 58.5f)
                {
                    ASSERT_EQ (reference.getPixelAt (x, y), knob.getPixelAt (x, y)) << x << ", " << y;
                }
            }
        }
    }
}

TEST (EmbeddedImages, LedSegmentsAreLitOnlyAlongEachKnobsArc)
{
    // Per knob: its resource index, its lit and unlit segment colours, and the first and last
    // angles that must be lit, in degrees clockwise from the top.
    struct Ring
    {
        size_t resource;
        juce::Colour lit;
        juce::Colour unlit;
        float firstLit;
        float lastLit;
    };

    const std::vector<Ring> rings {
        { 0, juce::Colour (0xff02fe02), juce::Colour (0xff004400), 6.0f, 66.0f },
        { 1, juce::Colour (0xfffe0202), juce::Colour (0xff440000), 226.0f, 356.0f },
        { 2, juce::Colour (0xff0202fe), juce::Colour (0xff000044), 6.0f, 136.0f },
    };

    for (const auto& ring : rings)
    {
        SCOPED_TRACE (resources[ring.resource].fileName);
        const auto knob = decode (resources[ring.resource].data, resources[ring.resource].size);
        // The 28 segments sit 10 degrees apart: 14 on the right from 6 to 136 degrees and 14 on
        // the left from 226 to 356. This leaves a gap around 180 degrees at the bottom.
        for (int segment = 0; segment < 28; ++segment)
        {
            const auto degrees = segment < 14 ? 6.0f + 10.0f * (float) segment : 226.0f + 10.0f * (float) (segment - 14);
            SCOPED_TRACE (degrees);
            const auto angle = juce::degreesToRadians (degrees);
            // Samples the ring at radius 54.5 with angle 0 pointing up, so segment 0 at 6 degrees
            // lands at (69, 9).
            const auto x = juce::roundToInt (63.5f + std::sin (angle) * 54.5f);
            const auto y = juce::roundToInt (63.5f - std::cos (angle) * 54.5f);
            // For example, the low-threshold ring lights the seven segments from 6 to 66 degrees,
            // the low-gain ring its whole left half and the compressor ring its whole right half.
            const auto lit = degrees >= ring.firstLit && degrees <= ring.lastLit;
            EXPECT_EQ (lit ? ring.lit : ring.unlit, knob.getPixelAt (x, y));
        }

        // The bottom quarter of the ring carries no segment at all.
        EXPECT_EQ (juce::Colour (0xff1a1a1a), knob.getPixelAt (64, 64 + 54));
    }
}

TEST (EmbeddedImages, FaderThumbHasTranslucentSidesADarkCentreLineAndAReddishFoot)
{
    // The thumb is 14 by 35 pixels: columns 0 and 13 are translucent sides, columns 1 to 12 are
    // opaque, and row 34 is the foot.
    const auto thumb = decode (BinaryData::fader_knob_png, BinaryData::fader_knob_pngSize);
    const auto brightness = [&] (int x, int y) { return thumb.getPixelAt (x, y).getPerceivedBrightness(); };

    for (int row = 0; row < 34; ++row)
    {
        SCOPED_TRACE (row);
        EXPECT_NEAR (0xc4, thumb.getPixelAt (0, row).getAlpha(), 4);
        EXPECT_NEAR (0xd4, thumb.getPixelAt (13, row).getAlpha(), 4);
        for (int column = 1; column < 13; ++column)
            EXPECT_EQ (255, thumb.getPixelAt (column, row).getAlpha());
        // Each side column must be darker than centre column 7 on every row above the foot.
        EXPECT_LT (brightness (0, row), brightness (7, row));
    }

    for (int row : { 17, 18 })
    {
        SCOPED_TRACE (row);
        // Rows 17 and 18 form the centre line. At column 7 they are darker than rows 16 and 19,
        // and just inside the left side they are nearly black, with brightness under 0.2.
        EXPECT_LT (brightness (7, row), brightness (7, 16));
        EXPECT_LT (brightness (7, row), brightness (7, 19));
        EXPECT_LT (brightness (1, row), 0.2f);
    }

    const auto foot = thumb.getPixelAt (7, 34);
    EXPECT_NEAR (0x92, foot.getAlpha(), 2);
    EXPECT_GT (foot.getRed(), foot.getGreen());
}

TEST (EmbeddedImages, SwitchStripShowsTheBallLowMiddleAndHighInItsThreeFrames)
{
    // The strip stacks three 50 by 50 frames vertically. Frame f starts at row 50 × f and shows
    // the ball at position f, with 0 being low.
    const auto strip = decode (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize);

    // Rows of the slot's centre column that only the ball at that position covers.
    struct BallRows { int first; int last; };
    const BallRows exclusiveRows[] { { 29, 33 }, { 18, 23 }, { 7, 12 } };

    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE (frame);
        const auto top = frame * 50;

        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
            {
                // Everything outside the slot, which spans columns 16 to 33 and rows 0 to 40, must
                // be transparent.
                if (y > 40 || x < 16 || x > 33)
                {
                    ASSERT_EQ (0, strip.getPixelAt (x, top + y).getAlpha()) << x << ", " << y;
                }
            }

        for (int position = 0; position < 3; ++position)
        {
            SCOPED_TRACE (position);
            int emptyRows = 0;
            for (int y = exclusiveRows[position].first; y <= exclusiveRows[position].last; ++y)
                emptyRows += strip.getPixelAt (25, top + y) == black ? 1 : 0;
            const auto rows = exclusiveRows[position].last - exclusiveRows[position].first + 1;
            // In its exclusive rows, the ball's own position has no black pixel, while the other
            // two positions are entirely black. For example, frame 0 must show all 6 rows of 18 to
            // 23 and all 6 rows of 7 to 12 black.
            EXPECT_EQ (position == frame ? 0 : rows, emptyRows);
        }
    }
}
