/*
 * Implements a vertical bar meter. Each setter stores its value and requests a repaint. paint then
 * layers the trough, bar, scale, optional CLIP box and label strip in that order, so later layers
 * sit on top. The level is always clamped into the range. A value above the maximum latches the
 * clip flag while clipping is enabled, and a click near the box clears it.
 */
#include "editor/widgets/FlatLevelMeter.h"

#include "editor/widgets/Fonts.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr int minimumWidth = 40;
    constexpr int minimumHeight = 100;
    constexpr int troughLeft = 24;
    constexpr int troughTop = 14;
    constexpr int troughBottomMargin = 20;
    constexpr int clipBoxHeight = 13;
    constexpr int labelStripOffset = 16;
    constexpr int labelStripHeight = 20;
    constexpr float cornerSize = 3.0f;
    // Slack for float comparisons of dB values, so that, for example, -60.004 counts as -60.
    constexpr float tolerance = 0.01f;
    constexpr float minimumTickSpacing = 10.0f;
    constexpr float smallestVisibleBar = 0.5f;

    bool containsNear (const std::vector<float>& values, float target)
    {
        // Lets chooseTicks skip adding an endpoint that is already on the candidate list.
        return std::any_of (values.begin(), values.end(), [target] (float v) { return std::abs (v - target) < tolerance; });
    }

    bool isMultipleOf (float value, float step)
    {
        // Also accepting a remainder just under step catches values such as 17.999, whose
        // remainder by 3 is 2.999; -15 with step 6 leaves 3 and is rejected.
        const auto remainder = std::fmod (std::abs (value), step);
        return remainder < tolerance || step - remainder < tolerance;
    }

    bool spacedApart (const std::vector<float>& ticks, float minDb, float maxDb, float troughHeight)
    {
        // A single tick occurs only when both ends lie within tolerance of each other; returning
        // false sends chooseTicks to its two-value fallback.
        if (ticks.size() < 2)
            return false;

        for (size_t j = 1; j < ticks.size(); ++j)
            if ((ticks[j] - ticks[j - 1]) / (maxDb - minDb) * troughHeight < minimumTickSpacing)
                return false;

        return true;
    }
}

FlatLevelMeter::FlatLevelMeter()
{
    // The trough has rounded corners and the area around it is left unpainted, so the parent must
    // draw behind this component.
    setOpaque (false);
}

void FlatLevelMeter::setRange (float newMinDb, float newMaxDb)
{
    minDb = newMinDb;
    maxDb = newMaxDb;
    // Re-clamps the stored level so it stays inside the new range.
    levelDb = limitToRange (levelDb);
    repaint();
}

void FlatLevelMeter::setLabel (const juce::String& newLabel)
{
    label = newLabel;
    repaint();
}

void FlatLevelMeter::setLevel (float newLevelDb)
{
    // Checked before clamping, which would hide the overshoot; the latch stays set through later
    // lower levels until a click clears it.
    if (clipEnabled() && newLevelDb > maxDb)
        clipLatched = true;

    levelDb = limitToRange (newLevelDb);
    repaint();
}

void FlatLevelMeter::setBarColour (juce::Colour newColour)
{
    barColour = newColour;
    repaint();
}

void FlatLevelMeter::setBackgroundColour (juce::Colour newColour)
{
    backgroundColour = newColour;
    repaint();
}

void FlatLevelMeter::setFillFromTop (bool shouldFillFromTop)
{
    fillFromTop = shouldFillFromTop;
    repaint();
}

void FlatLevelMeter::setShowClip (bool shouldShowClip)
{
    showClip = shouldShowClip;
    repaint();
}

void FlatLevelMeter::mouseUp (const juce::MouseEvent& e)
{
    // The hit area runs from the trough's left edge to the right side and covers the 13-pixel box
    // plus one pixel below it.
    if (clipEnabled() && e.x >= troughLeft && e.x < getWidth() && e.y >= 0 && e.y < troughTop)
    {
        clipLatched = false;
        repaint();
    }
}

void FlatLevelMeter::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w < minimumWidth || h < minimumHeight)
        setBounds (getX(), getY(), juce::jmax (w, minimumWidth), juce::jmax (h, minimumHeight));
}

void FlatLevelMeter::paint (juce::Graphics& g)
{
    // A range that is empty or upside down has no scale to draw against.
    if (getWidth() < minimumWidth || getHeight() < minimumHeight || ! (maxDb > minDb))
        return;

    // A 300-pixel-high meter gives a 266-pixel trough running from y 14 down to y 280.
    const auto troughHeight = (float) (getHeight() - troughTop - troughBottomMargin);

    g.setColour (backgroundColour);
    g.fillRoundedRectangle ((float) troughLeft, (float) troughTop, (float) (getWidth() - troughLeft), troughHeight, cornerSize);

    paintBar (g, troughHeight);
    paintScale (g, troughHeight);

    if (clipEnabled())
        paintClipBox (g);

    paintLabel (g);
}

std::vector<float> FlatLevelMeter::chooseTicks (float rangeMinDb, float rangeMaxDb, float troughHeight)
{
    for (const auto step : tickSteps)
    {
        std::vector<float> ticks;
        for (const auto candidate : tickCandidates)
            if (candidate >= rangeMinDb - tolerance && candidate <= rangeMaxDb + tolerance && isMultipleOf (candidate, step))
                ticks.push_back (candidate);

        // The endpoints are added even when they are off the candidate grid, such as -40, so both
        // ends are always labelled; over -60 to 0 on a 100-pixel trough, step 3 gives 5-pixel gaps
        // and fails, while step 6 yields eleven ticks 10 pixels apart.
        if (! containsNear (ticks, rangeMinDb))
            ticks.push_back (rangeMinDb);
        if (! containsNear (ticks, rangeMaxDb))
            ticks.push_back (rangeMaxDb);

        std::sort (ticks.begin(), ticks.end());

        if (spacedApart (ticks, rangeMinDb, rangeMaxDb, troughHeight))
            return ticks;
    }

    // Reached when no step fits, for example on a very short trough or when the ends nearly
    // coincide.
    return { rangeMinDb, rangeMaxDb };
}

juce::String FlatLevelMeter::tickText (float tickValue)
{
    const auto rounded = (int) std::round (tickValue);
    // Only positive values get a sign: 3 gives "+3", 0 gives "0" and -6 gives "-6".
    return rounded > 0 ? "+" + juce::String (rounded) : juce::String (rounded);
}

bool FlatLevelMeter::clipEnabled() const
{
    // A meter that fills from the top ignores showClip: it neither draws the box nor latches.
    return showClip && ! fillFromTop;
}

float FlatLevelMeter::normalise (float value) const
{
    // Gives the value's fraction of the range, clamped to 0 to 1; -30 dB over -60 to 0 gives 0.5.
    return juce::jlimit (0.0f, 1.0f, (value - minDb) / (maxDb - minDb));
}

float FlatLevelMeter::limitToRange (float value) const
{
    // Ordering the limits keeps an upside-down range from tripping jlimit.
    return juce::jlimit (juce::jmin (minDb, maxDb), juce::jmax (minDb, maxDb), value);
}

void FlatLevelMeter::paintBar (juce::Graphics& g, float troughHeight) const
{
    const auto level = normalise (levelDb);
    // When filling from the top, the bar shows the distance from the maximum, so a level at the
    // maximum draws no bar.
    const auto barHeight = troughHeight * (fillFromTop ? 1.0f - level : level);
    // Bars of half a pixel or less are skipped, so a level at the empty end draws nothing.
    if (barHeight <= smallestVisibleBar)
        return;

    const auto barTop = fillFromTop ? (float) troughTop : (float) (getHeight() - troughBottomMargin) - barHeight;
    g.setColour (barColour);
    g.fillRoundedRectangle ((float) troughLeft, barTop, (float) (getWidth() - troughLeft), barHeight, cornerSize);
}

void FlatLevelMeter::paintScale (juce::Graphics& g, float troughHeight) const
{
    g.setFont (Fonts::withHeight (11.0f));

    for (const auto tick : chooseTicks (minDb, maxDb, troughHeight))
    {
        // Uses the same mapping as the bar; 0 dB over -60 to 0 on a 266-pixel trough sits at y 14.
        const auto y = (int) ((float) (getHeight() - troughBottomMargin) - troughHeight * normalise (tick));

        g.setColour (juce::Colour (0xff445566));
        // The tick mark spans x 20 to 27, overlapping the trough's left edge at 24; the number is
        // right-aligned in the 19 pixels to its left.
        g.fillRect (20.0f, (float) y, 7.0f, 1.0f);
        g.setColour (juce::Colour (0x22aabbcc));
        g.fillRect ((float) troughLeft, (float) y, (float) (getWidth() - troughLeft), 1.0f);
        g.setColour (juce::Colour (0xffccddee));
        g.drawText (tickText (tick), 0, y - 7, 19, 14, juce::Justification::centredRight, false);
    }
}

void FlatLevelMeter::paintClipBox (juce::Graphics& g) const
{
    const juce::Rectangle<float> box ((float) troughLeft, 0.0f, (float) (getWidth() - troughLeft), (float) clipBoxHeight);

    g.setColour (clipLatched ? juce::Colour (0xffd04040) : juce::Colour (0xffb08080));
    g.fillRoundedRectangle (box, cornerSize);
    g.setFont (Fonts::withHeight (10.0f));
    g.setColour (clipLatched ? juce::Colour (0xffffffff) : juce::Colour (0xffeecccc));
    g.drawText ("CLIP", box, juce::Justification::centred, false);
}

void FlatLevelMeter::paintLabel (juce::Graphics& g) const
{
    const juce::Rectangle<int> strip (0, getHeight() - labelStripOffset, getWidth(), labelStripHeight);

    g.setColour (juce::Colour (0xff111111));
    g.fillRect (strip);
    g.setFont (Fonts::withHeight (11.0f));
    g.setColour (juce::Colours::white);
    g.drawText (label, strip, juce::Justification::centred, false);
}
