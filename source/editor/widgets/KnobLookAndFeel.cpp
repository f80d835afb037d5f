/*
 * Paints rotary sliders. The knob image, if it decoded, is stretched over the slider's bounds. An
 * indicator dot is then placed on a circle around the centre, at the angle interpolated between
 * the rotary start and end. The dot is drawn as three translucent rings shrinking toward a
 * brighter core, with every size scaled by the slider's width.
 */
#include "editor/widgets/KnobLookAndFeel.h"

namespace
{
    // Every length is in units of a 200-pixel-wide knob, so the dot keeps its
    // proportions at any knob size.
    constexpr float referenceWidth = 200.0f;
    constexpr float dotDistance = 60.0f;
    constexpr float coreRadius = 5.5f;
    constexpr float coreBrightening = 0.55f;

    struct GlowRing
    {
        float radius;
        float alpha;
    };

    // Drawn largest and faintest first, so the more opaque inner rings stack on top.
    constexpr GlowRing glowRings[] { { 14.0f, 0.12f }, { 10.0f, 0.30f }, { 7.0f, 0.65f } };

    juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
    }
}

KnobLookAndFeel::KnobLookAndFeel (const void* imageData, int imageDataSize, juce::Colour indicatorColourToUse)
    : indicatorColour (indicatorColourToUse)
{
    knobImage = juce::ImageCache::getFromMemory (imageData, imageDataSize);
}

void KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                        juce::Slider&)
{
    if (knobImage.isValid())
        g.drawImage (knobImage, x, y, width, height, 0, 0, knobImage.getWidth(), knobImage.getHeight());

    // Linear interpolation between the rotary limits; a proportion of 0.5 lands midway between
    // them.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    // Only the width sets the scale, so a non-square area still sizes the dot by its width.
    const auto scale = (float) width / referenceWidth;
    const auto centreX = (float) x + (float) width * 0.5f;
    const auto centreY = (float) y + (float) height * 0.5f;
    const auto distance = dotDistance * scale;
    // JUCE rotary angles start pointing up and grow clockwise, hence sin for x and minus cos for
    // y; at width 100 the scale is 0.5, and at angle 0 the dot sits 30 pixels straight above the
    // centre.
    const juce::Point<float> dot (centreX + std::sin (angle) * distance, centreY - std::cos (angle) * distance);

    for (const auto& ring : glowRings)
    {
        g.setColour (indicatorColour.withAlpha (ring.alpha));
        g.fillEllipse (circle (dot, ring.radius * scale));
    }

    g.setColour (indicatorColour.brighter (coreBrightening));
    g.fillEllipse (circle (dot, coreRadius * scale));
}
