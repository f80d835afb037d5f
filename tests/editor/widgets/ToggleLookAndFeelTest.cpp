/*
 * Tests the strip-image toggle look-and-feel, which draws one frame of a vertical strip picked
 * from the slider's value. render sets the fixture slider's value and calls drawLinearSlider into
 * an 80 by 100 image. expected draws the chosen slice of the same strip directly, and
 * haveSamePixels compares the two images. Other tests check that no track or thumb is drawn, the
 * text box styling, and what happens with no strip.
 */
#include "editor/widgets/ToggleLookAndFeel.h"

#include "support/ImageComparison.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
    const char notAnImage[] = "not an image";
    // Size of one frame as drawn, and the height of one frame when the strip holds three.
    constexpr int frameSize = 50;

    class ToggleLookAndFeelTest : public ::testing::Test
    {
    protected:
        ToggleLookAndFeelTest()
        {
            slider.setSliderStyle (juce::Slider::LinearVertical);
            // The wide range lets values such as -3 and 7 reach the look-and-feel without the
            // slider clamping them first.
            slider.setRange (-10.0, 10.0);
        }

        // The position arguments are zero; only the slider's value can choose the frame. The 80 by
        // 100 image leaves room for the offset areas used in the centring test.
        juce::Image render (ToggleLookAndFeel& lookAndFeel, double value, juce::Rectangle<int> area = { 0, 0, 50, 50 })
        {
            slider.setValue (value, juce::dontSendNotification);
            juce::Image image (juce::Image::ARGB, 80, 100, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            lookAndFeel.drawLinearSlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0.0f, 0.0f,
                                          0.0f, juce::Slider::LinearVertical, slider);
            return image;
        }

        // The image the strip's slice (0, sourceTop, 50, sourceHeight) makes when drawn at (left, top, 50, 50).
        juce::Image expected (int sourceTop, int sourceHeight, juce::Point<int> topLeft = {}) const
        {
            juce::Image image (juce::Image::ARGB, 80, 100, true, juce::SoftwareImageType());
            juce::Graphics g (image);
            // The slice is scaled into 50 by 50, so a taller slice, such as 75 or the whole strip,
            // is squeezed.
            g.drawImage (strip, topLeft.x, topLeft.y, frameSize, frameSize, 0, sourceTop, strip.getWidth(), sourceHeight);
            return image;
        }

        static bool isEmpty (const juce::Image& image)
        {
            // A newly cleared image of the same size is the reference for blank.
            return haveSamePixels (image, juce::Image (juce::Image::ARGB, image.getWidth(), image.getHeight(), true));
        }

        juce::ScopedJuceInitialiser_GUI framework;
        juce::Slider slider;
        juce::Image strip = juce::ImageFileFormat::loadFrom (BinaryData::toggle_strip_png, (size_t) BinaryData::toggle_strip_pngSize);
    };
}

TEST_F (ToggleLookAndFeelTest, RoundedValueChoosesTheFrame)
{
    struct Case
    {
        int numStates;
        bool outerFrames;
        double value;
        int frame;
    };

    // With plain states the rounded value picks the frame: 2.4 rounds to 2, 0.6 rounds to 1, and 7
    // and -3 clamp to the last and first frames. With two states and outer frames, the states land
    // on frames 0 and 2.
    const std::vector<Case> cases {
        { 3, false, 0.0, 0 }, { 3, false, 1.0, 1 }, { 3, false, 2.0, 2 },
        { 3, false, 2.4, 2 }, { 3, false, 7.0, 2 }, { 3, false, -3.0, 0 }, { 3, false, 0.6, 1 },
        { 2, true, 0.0, 0 }, { 2, true, 0.4, 0 }, { 2, true, 1.0, 2 }, { 2, true, -1.0, 2 }, { 2, true, 7.0, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numStates) + (c.outerFrames ? " outer, " : " plain, ") + juce::String (c.value));
        ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, c.numStates, c.outerFrames);
        EXPECT_TRUE (haveSamePixels (expected (c.frame * frameSize, frameSize), render (toggle, c.value)));
    }
}

TEST_F (ToggleLookAndFeelTest, TwoPlainStatesSplitTheStripInHalves)
{
    ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 2, false);
    // Two plain states split the strip into two 75-pixel slices, one per state, rather than using
    // 50-pixel frames.
    EXPECT_TRUE (haveSamePixels (expected (0, 75), render (toggle, 0.0)));
    EXPECT_TRUE (haveSamePixels (expected (75, 75), render (toggle, 1.0)));
}

TEST_F (ToggleLookAndFeelTest, FrameIsCentredWithOddDifferencesTruncatedTowardZero)
{
    struct Case
    {
        juce::Rectangle<int> area;
        juce::Point<int> topLeft;
    };

    // The 50 by 50 frame is centred and each offset is truncated toward zero. For (3, 40, 61, 25):
    // x = 3 + 11 / 2 = 8, and y = 40 + (-25) / 2 = 40 - 12 = 28.
    const std::vector<Case> cases {
        { { 0, 0, 50, 50 }, { 0, 0 } },
        // The editor's switch: a 60-wide area above its text box, inset 12 at top and bottom.
        { { 0, 12, 60, 26 }, { 5, 0 } },
        { { 3, 40, 61, 25 }, { 8, 28 } },
        { { 10, 10, 51, 51 }, { 10, 10 } },
    };

    // Value 1 with three states selects frame 1, which starts at frameSize.
    ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 3, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.area.toString());
        EXPECT_TRUE (haveSamePixels (expected (frameSize, frameSize, c.topLeft), render (toggle, 1.0, c.area)));
    }
}

TEST_F (ToggleLookAndFeelTest, FewerThanOneStateCountsAsOne)
{
    for (const auto numStates : { 0, -2 })
    {
        SCOPED_TRACE (numStates);
        ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, numStates, false);
        // Zero or negative state counts make the whole strip a single frame, scaled into the 50
        // square.
        EXPECT_TRUE (haveSamePixels (expected (0, strip.getHeight()), render (toggle, 1.0)));
    }
}

TEST_F (ToggleLookAndFeelTest, ShowsNoTrackOrThumb)
{
    ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 3, false);
    juce::Image image (juce::Image::ARGB, 80, 100, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // The arguments describe a real slider layout, so an empty result means nothing was drawn, not
    // that it fell outside the image.
    toggle.drawLinearSliderBackground (g, 0, 12, 60, 26, 20.0f, 38.0f, 12.0f, juce::Slider::LinearVertical, slider);
    toggle.drawLinearSliderThumb (g, 0, 12, 60, 26, 20.0f, 38.0f, 12.0f, juce::Slider::LinearVertical, slider);
    EXPECT_TRUE (isEmpty (image));
}

TEST_F (ToggleLookAndFeelTest, TextBoxIsRestyledAndCentred)
{
    ToggleLookAndFeel toggle (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 3, false);
    std::unique_ptr<juce::Label> textBox (toggle.createSliderTextBox (slider));

    EXPECT_FLOAT_EQ (11.0f, textBox->getFont().getHeight());
    EXPECT_EQ (juce::Colour (0xffaabbcc), textBox->findColour (juce::Label::textColourId));
    EXPECT_EQ (juce::Colours::transparentBlack, textBox->findColour (juce::Label::backgroundColourId));
    EXPECT_EQ (juce::Colours::transparentBlack, textBox->findColour (juce::Label::outlineColourId));
    EXPECT_EQ (juce::Justification (juce::Justification::centred), textBox->getJustificationType());
}

// With no strip, drawing leaves the image blank. The text box must still show the value and the
// restyled colour once the look-and-feel is attached.
TEST_F (ToggleLookAndFeelTest, WithoutAStripOnlyTheTextBoxShows)
{
    ToggleLookAndFeel toggle (notAnImage, (int) sizeof (notAnImage), 3, false);
    EXPECT_TRUE (isEmpty (render (toggle, 1.0)));

    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 60, 18);
    slider.setLookAndFeel (&toggle);
    slider.setValue (2.0, juce::dontSendNotification);

    juce::Label* textBox = nullptr;
    for (auto* child : slider.getChildren())
        textBox = textBox != nullptr ? textBox : dynamic_cast<juce::Label*> (child);

    ASSERT_NE (nullptr, textBox);
    EXPECT_EQ (slider.getTextFromValue (2.0), textBox->getText());
    EXPECT_EQ (juce::Colour (0xffaabbcc), textBox->findColour (juce::Label::textColourId));
    // toggle is destroyed at the end of this body, before the fixture's slider, so the slider has
    // to drop its pointer to it first.
    slider.setLookAndFeel (nullptr);
}
