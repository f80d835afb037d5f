/*
 * Paints three frames of a slotted switch stacked in one 50 x 150 image. Each frame draws the same
 * slot, then a ball at the height taken from ballCentresY. The slot spans x 16 to 34 and the ball
 * is centred at x 25, on the slot's middle.
 */
#include "ToggleStrip.h"

namespace
{
    const juce::Rectangle<float> slot { 16.0f, 0.0f, 18.0f, 41.0f };
    // The slot is drawn as a 1-pixel dark outline, then a 2-pixel wall, then this dark channel at
    // x 19 to 31 and y 3 to 38.
    const juce::Rectangle<float> slotInside = slot.reduced (3.0f);
    constexpr float endStopDepth = 4.0f;
    constexpr float ballRadius = 8.0f;
    constexpr float ballCentreX = 25.0f;

    // Ball centres of frames 0, 1 and 2: a higher frame index raises the ball.
    constexpr float ballCentresY[ToggleStrip::numFrames] { 32.0f, 21.0f, 10.0f };

    juce::Path roundedSlot (juce::Rectangle<float> area)
    {
        juce::Path path;
        // A corner radius of half the width turns the rectangle into a stadium with fully round
        // ends.
        path.addRoundedRectangle (area, area.getWidth() * 0.5f);
        return path;
    }
}

juce::Image ToggleStrip::render()
{
    juce::Image image (juce::Image::ARGB, frameSize, frameSize * numFrames, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // setOrigin moves relative to the current origin, so the saved state must be restored on
        // each pass or the offsets would add up. The 50 x 50 clip keeps each frame's drawing out
        // of its neighbours.
        juce::Graphics::ScopedSaveState inFrame (g);
        g.setOrigin (0, frame * frameSize);
        g.reduceClipRegion (0, 0, frameSize, frameSize);
        paintSlot (g);
        paintBall (g, ballCentresY[frame]);
    }

    return image;
}

void ToggleStrip::paintSlot (juce::Graphics& g)
{
    const juce::Colour wall (0xffacacac);

    g.setColour (juce::Colour (0xff1f1f1f));
    g.fillPath (roundedSlot (slot));
    g.setColour (wall);
    g.fillPath (roundedSlot (slot.reduced (1.0f)));
    g.setColour (juce::Colour (0xff010101));
    g.fillPath (roundedSlot (slotInside));

    juce::Graphics::ScopedSaveState insideOnly (g);
    // Clipping to the rounded inside makes the 4-pixel end stops follow the round ends instead of
    // showing square corners.
    g.reduceClipRegion (roundedSlot (slotInside));
    g.setColour (wall);
    g.fillRect (slotInside.withHeight (endStopDepth));
    g.fillRect (slotInside.withTrimmedTop (slotInside.getHeight() - endStopDepth));
}

void ToggleStrip::paintBall (juce::Graphics& g, float centreY)
{
    const auto ball = juce::Rectangle<float> (ballRadius * 2.0f, ballRadius * 2.0f).withCentre ({ ballCentreX, centreY });
    // Shrinking the ball by 1.3 pixels leaves a light grey rim around the dark body.
    const auto body = ball.reduced (1.3f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb6b6b6), ball.getTopLeft(),
                                             juce::Colour (0xff949494), ball.getBottomRight(), false));
    g.fillEllipse (ball);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c2c), body.getTopLeft(),
                                             juce::Colour (0xff050505), body.getBottomRight(), false));
    g.fillEllipse (body);

    // Brushed metal: fine diagonal strokes, strongest along the ball's diagonal.
    juce::Path bodyPath;
    bodyPath.addEllipse (body);
    juce::Graphics::ScopedSaveState onBody (g);
    g.reduceClipRegion (bodyPath);

    for (int stroke = -4; stroke <= 4; ++stroke)
    {
        const auto offset = (float) stroke * 1.6f;
        // There are nine strokes, 1.6 pixels apart, and their alpha falls from 0.34 on the centre
        // stroke to 0.068 on strokes 4 and -4.
        const auto alpha = 0.34f * (1.0f - std::abs ((float) stroke) / 5.0f);
        g.setColour (juce::Colours::white.withAlpha (alpha));
        // Each line runs parallel to the top-left to bottom-right diagonal, shifted sideways by
        // offset, and the clip trims it to the body.
        g.drawLine (body.getX() + offset, body.getY() - offset, body.getRight() + offset, body.getBottom() - offset, 0.6f);
    }
}
