/*
 * Tests the rotary knob look-and-feel by rendering it into an off-screen ARGB image and checking
 * pixels. render draws the fixture slider at a chosen position, with a margin all round so drawing
 * outside the area is kept. dotCentre finds the indicator dot from the alpha-weighted centroid.
 * pixelAt reads pixels in the area's own coordinates. Most tests use a look-and-feel built from
 * bytes that are not an image, so only the dot appears; one test loads the knob face from
 * BinaryData.
 */
#include "editor/widgets/KnobLookAndFeel.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Dot colour; the glow tests build their expected pixels by blending it at set alphas.
    const juce::Colour indicator (0xff1a9a8a);
    // Bytes no image format decodes; sizeof counts the terminating null as well.
    const char notAnImage[] = "not an image";
    // Angles are passed straight to drawRotarySlider, giving a sweep of 1.6 pi between position 0
    // and position 1.
    constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
    constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

    // Room around the knob's area, so a dot that pokes out of it is still seen whole.
    constexpr int margin = 40;

    class KnobLookAndFeelTest : public ::testing::Test
    {
    protected:
        // The image spans area.getRight() and area.getBottom() plus a margin on each side, so a
        // dot drawn above or left of the area is still kept.
        juce::Image render (KnobLookAndFeel& lookAndFeel, juce::Rectangle<int> area, float position,
                            juce::Colour background = juce::Colours::transparentBlack)
        {
            juce::Image image (juce::Image::ARGB, area.getRight() + 2 * margin, area.getBottom() + 2 * margin, true,
                               juce::SoftwareImageType());
            juce::Graphics g (image);
            g.fillAll (background);
            // Shifting the origin puts area coordinate (0, 0) at image pixel (margin, margin);
            // pixelAt and dotCentre undo the same shift.
            g.setOrigin (margin, margin);
            lookAndFeel.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), position,
                                          startAngle, endAngle, slider);
            return image;
        }

        // x and y are area coordinates and may be as low as -margin.
        static juce::Colour pixelAt (const juce::Image& image, int x, int y)
        {
            return image.getPixelAt (x + margin, y + margin);
        }

        // The glow and core are concentric circles, so their alpha-weighted
        // centroid is the dot's centre.
        static juce::Point<float> dotCentre (const juce::Image& image)
        {
            double sumX = 0, sumY = 0, total = 0;
            for (int y = 0; y < image.getHeight(); ++y)
            {
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto weight = (double) image.getPixelAt (x, y).getAlpha();
                    // Adding 0.5 weights each pixel at its centre, and subtracting margin returns
                    // the centroid in area coordinates.
                    sumX += weight * (x + 0.5 - margin);
                    sumY += weight * (y + 0.5 - margin);
                    total += weight;
                }
            }
            // An image with no alpha anywhere gives 0 / 0 here, which is NaN and fails every
            // comparison.
            return { (float) (sumX / total), (float) (sumY / total) };
        }

        // Blending rounds each channel, so alpha may differ by 1 and each colour channel by 2.
        static void expectNear (juce::Colour expected, juce::Colour actual)
        {
            EXPECT_NEAR (expected.getAlpha(), actual.getAlpha(), 1);
            EXPECT_NEAR (expected.getRed(), actual.getRed(), 2);
            EXPECT_NEAR (expected.getGreen(), actual.getGreen(), 2);
            EXPECT_NEAR (expected.getBlue(), actual.getBlue(), 2);
        }

        // Declared first so JUCE's GUI support is set up before the slider is built and torn down
        // after it.
        juce::ScopedJuceInitialiser_GUI framework;
        juce::Slider slider;
        KnobLookAndFeel imageless { notAnImage, (int) sizeof (notAnImage), indicator };
    };
}

TEST_F (KnobLookAndFeelTest, DotSweepsFromLowerLeftThroughTopToLowerRight)
{
    struct Case
    {
        juce::Rectangle<int> area;
        float position;
        juce::Point<float> centre;
    };

    // The dot sits 0.3 times the area's width from the area's centre. For the 100 square at
    // position 0, the angle is 1.2 pi: x = 50 + 30 sin(1.2 pi) = 32.37 and y = 50 - 30 cos(1.2 pi)
    // = 74.27. The 200-wide case gives radius 60 and y = 50 - 60 = -10, above the area.
    const std::vector<Case> cases {
        { { 0, 0, 100, 100 }, 0.0f, { 32.37f, 74.27f } },
        { { 0, 0, 100, 100 }, 0.5f, { 50.0f, 20.0f } },
        { { 0, 0, 100, 100 }, 1.0f, { 67.63f, 74.27f } },
        { { 10, 20, 100, 100 }, 0.5f, { 60.0f, 40.0f } },
        { { 0, 0, 100, 200 }, 0.5f, { 50.0f, 70.0f } },
        { { 0, 0, 200, 100 }, 0.5f, { 100.0f, -10.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.area.toString() + " at " + juce::String (c.position));
        const auto centre = dotCentre (render (imageless, c.area, c.position));
        EXPECT_NEAR (c.centre.x, centre.x, 0.05f);
        EXPECT_NEAR (c.centre.y, centre.y, 0.05f);
    }
}

TEST_F (KnobLookAndFeelTest, GlowRingsAndBrightCoreLayerOverTheFace)
{
    // At 400 pixels wide the radii are 28, 20 and 14 for the glow and 11 for
    // the core; the dot sits at (200, 80) in the middle of the range.
    const auto image = render (imageless, { 0, 0, 400, 400 }, 0.5f, juce::Colours::black);

    // Each ring is composited over the rings outside it, so the expected colours chain from black.
    const auto outer = juce::Colours::black.overlaidWith (indicator.withAlpha ((juce::uint8) 0x1f));
    const auto middle = outer.overlaidWith (indicator.withAlpha ((juce::uint8) 0x4c));
    const auto inner = middle.overlaidWith (indicator.withAlpha ((juce::uint8) 0xa6));

    struct Case
    {
        int x;
        juce::Colour expected;
    };

    // Distances from the centre at x = 200: 30 lies outside all rings, 24 lies in the outer ring
    // only, 16 in the middle ring, 12 in the inner ring, and 0 in the core.
    const std::vector<Case> cases {
        { 230, juce::Colours::black },
        { 224, outer },
        { 216, middle },
        { 212, inner },
        { 200, juce::Colour (107, 189, 179) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        expectNear (c.expected, pixelAt (image, c.x, 80));
    }
}

TEST_F (KnobLookAndFeelTest, GlowKeepsTheIndicatorHueAtLowAlpha)
{
    // On a transparent background the pixel holds only the outer glow, so its alpha is the ring's
    // own.
    const auto outerGlow = pixelAt (render (imageless, { 0, 0, 400, 400 }, 0.5f), 224, 80);
    EXPECT_NEAR (0x1f, outerGlow.getAlpha(), 1);
    EXPECT_GT (outerGlow.getGreen(), outerGlow.getRed());
    EXPECT_GT (outerGlow.getBlue(), outerGlow.getRed());
}

TEST_F (KnobLookAndFeelTest, WithoutAnImageOnlyTheDotIsDrawn)
{
    const auto image = render (imageless, { 0, 0, 100, 100 }, 0.5f);
    for (int y = -margin; y < 100 + margin; ++y)
    {
        for (int x = -margin; x < 100 + margin; ++x)
        {
            const auto distance = std::hypot ((float) x + 0.5f - 50.0f, (float) y + 0.5f - 20.0f);
            // Pixels in the band between 6.25 and 7.75 from the dot's centre hold the antialiased
            // edge and are not checked.
            if (distance > 7.75f)
            {
                ASSERT_EQ (0, pixelAt (image, x, y).getAlpha()) << x << ", " << y;
            }
            else if (distance < 6.25f)
            {
                ASSERT_GT (pixelAt (image, x, y).getAlpha(), 0) << x << ", " << y;
            }
        }
    }
}

TEST_F (KnobLookAndFeelTest, FaceIsStretchedOverTheWholeArea)
{
    KnobLookAndFeel knob (BinaryData::knob_low_gain_png, BinaryData::knob_low_gain_pngSize, indicator);
    // A 2:1 area shows whether the face is stretched to fill it or fitted inside it.
    const auto image = render (knob, { 0, 0, 256, 128 }, 0.0f);

    // The disc touches all four sides of a wide area, so it became an ellipse.
    for (const auto& edge : { juce::Point<int> (2, 64), juce::Point<int> (253, 64), juce::Point<int> (128, 1),
                              juce::Point<int> (128, 126) })
    {
        SCOPED_TRACE (edge.toString());
        EXPECT_GT (pixelAt (image, edge.x, edge.y).getAlpha(), 200);
    }

    // The corners lie outside an ellipse inscribed in the area, so a stretched face leaves them
    // empty.
    for (const auto& corner : { juce::Point<int> (4, 4), juce::Point<int> (251, 123) })
    {
        SCOPED_TRACE (corner.toString());
        EXPECT_EQ (0, pixelAt (image, corner.x, corner.y).getAlpha());
    }
}
