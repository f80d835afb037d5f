/*
 * Paints a knob face into a 128 x 128 image in three passes over one Graphics context: body rings,
 * then the cap, then the LED segments and their ticks. Every shape sits on a circle around the
 * image centre, placed with circle and onRadius. onRadius measures angles clockwise from straight
 * up, the same way juce::Path arcs do, so the LED wedges and the tick lines line up. The
 * constructor copies the LedRing into a member, and painting only reads it.
 */
#include "KnobFace.h"

namespace
{
    constexpr float centre = KnobFace::size * 0.5f;
    constexpr float capRadius = 47.4f;
    // The LED band, 52 to 57 pixels out, lies inside the 51.7 to 61.5 dark band that paintBody
    // leaves showing, so the segments sit on the bezel.
    constexpr float ledInnerRadius = 52.0f;
    constexpr float ledOuterRadius = 57.0f;
    // Each segment spans 4.5 degrees, which leaves 5.5 degrees of bezel between neighbours that
    // are 10 degrees apart.
    constexpr float ledHalfWidthDegrees = 2.25f;

    juce::Rectangle<float> circle (float radius)
    {
        return { centre - radius, centre - radius, radius * 2.0f, radius * 2.0f };
    }

    juce::Point<float> onRadius (float radius, float degrees)
    {
        const auto angle = juce::degreesToRadians (degrees);
        // Zero degrees gives the top point and 315 the upper left; for example, radius 10 at 90
        // degrees gives (74, 64).
        return { centre + std::sin (angle) * radius, centre - std::cos (angle) * radius };
    }

    juce::Path ledSegment (float centreDegrees)
    {
        const auto from = juce::degreesToRadians (centreDegrees - ledHalfWidthDegrees);
        const auto to = juce::degreesToRadians (centreDegrees + ledHalfWidthDegrees);
        juce::Path segment;
        // The outer arc starts a new subpath and the inner arc runs back and is appended to it, so
        // closing the path yields one annular wedge.
        segment.addCentredArc (centre, centre, ledOuterRadius, ledOuterRadius, 0.0f, from, to, true);
        segment.addCentredArc (centre, centre, ledInnerRadius, ledInnerRadius, 0.0f, to, from, false);
        segment.closeSubPath();
        return segment;
    }

    juce::Colour scaled (juce::Colour colour, float factor)
    {
        // Each channel is multiplied and rounded, so 254 at a factor of 0.3 becomes 76; the
        // three-channel Colour constructor makes the result opaque.
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) juce::roundToInt (c * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()));
    }
}

KnobFace::KnobFace (LedRing ringToDraw) : ring (ringToDraw) {}

juce::Image KnobFace::render() const
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // Each layer paints over the previous one, so the LED ring comes last to stay on top of the
    // bezel fills.
    paintBody (g);
    paintCap (g);
    paintLedRing (g);
    return image;
}

void KnobFace::paintBody (juce::Graphics& g) const
{
    g.setColour (juce::Colour (0xff121212));
    // Each smaller circle covers the centre of the one before, so only an annulus of each colour
    // stays visible: 62.6 to 64, 61.5 to 62.6, 51.7 to 61.5 and 49.6 to 51.7, with the 49.6 disk
    // left under the cap.
    g.fillEllipse (circle (64.0f));

    // The rim catches a little more light at the top than at the bottom.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff313131), centre - 62.0f,
                                                       juce::Colour (0xff262626), centre + 62.0f));
    g.fillEllipse (circle (62.6f));

    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillEllipse (circle (61.5f));

    g.setColour (juce::Colour (0xff373737));
    g.fillEllipse (circle (51.7f));

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff181818), centre - 49.0f,
                                                       juce::Colour (0xff000000), centre + 49.0f));
    g.fillEllipse (circle (49.6f));
}

void KnobFace::paintCap (juce::Graphics& g) const
{
    juce::ColourGradient dome (juce::Colour (0xff5c5c5c), centre, centre - capRadius,
                               juce::Colour (0xff000000), centre, centre + capRadius * 0.45f, false);
    dome.addColour (0.72, juce::Colour (0xff181818));
    g.setGradientFill (dome);
    g.fillEllipse (circle (capRadius));

    juce::Path cap;
    cap.addEllipse (circle (capRadius));
    // The clip is restored when this function returns, so paintLedRing draws without it.
    juce::Graphics::ScopedSaveState clipToCap (g);
    g.reduceClipRegion (cap);

    // A soft sheen toward the upper left gives the cap its rounded shape.
    const auto sheenCentre = onRadius (capRadius * 0.45f, 315.0f);
    // The sheen is centred about 21 pixels up and left of centre and fades to transparent over 0.9
    // of the cap radius, about 42.7 pixels.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), sheenCentre,
                                             juce::Colours::white.withAlpha (0.0f),
                                             sheenCentre.translated (capRadius * 0.9f, 0.0f), true));
    g.fillEllipse (circle (capRadius));

    // The glossy edge highlight is the crescent left over when the cap is
    // overlaid by a copy of itself shifted down and to the right.
    juce::Path crescent;
    // Even-odd filling leaves the overlap of the two ellipses empty. The clip to the cap then
    // removes the part of the shifted copy that lies outside the cap, so only the upper-left
    // crescent remains.
    crescent.setUsingNonZeroWinding (false);
    crescent.addEllipse (circle (capRadius));
    crescent.addEllipse (circle (capRadius).translated (2.6f, 2.6f));
    const auto glintCentre = onRadius (capRadius, 315.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffa4a4a4), glintCentre,
                                             juce::Colour (0x00a4a4a4), glintCentre.translated (40.0f, 0.0f), true));
    g.fillPath (crescent);
}

void KnobFace::paintLedRing (juce::Graphics& g) const
{
    constexpr int segmentsPerSide = 14;
    constexpr float firstRightDegrees = 6.0f;
    constexpr float firstLeftDegrees = 226.0f;
    constexpr float spacingDegrees = 10.0f;

    for (int i = 0; i < segmentsPerSide; ++i)
    {
        // Right-side segments sit at 6, 16, ..., 136 degrees and left-side ones at 226, ..., 356,
        // leaving a gap across the bottom.
        for (auto start : { firstRightDegrees, firstLeftDegrees })
        {
            const auto degrees = start + spacingDegrees * (float) i;
            // Both bounds are inclusive, so a firstLitDegrees of 6 and a lastLitDegrees of 66
            // light the seven right-hand segments from 6 to 66.
            const auto lit = degrees >= ring.firstLitDegrees && degrees <= ring.lastLitDegrees;
            g.setColour (lit ? ring.lit : ring.unlit);
            g.fillPath (ledSegment (degrees));
        }
    }

    g.setColour (scaled (ring.lit, 0.3f));
    // The dim ticks use 30 percent of the lit colour. One marks the top at 0 degrees, in the gap
    // between the 356 and 6 segments, and the other marks the angle the ring supplies.
    for (auto degrees : { 0.0f, ring.farTickDegrees })
        g.drawLine (juce::Line<float> (onRadius (ledInnerRadius, degrees), onRadius (ledOuterRadius, degrees)), 1.0f);
}
