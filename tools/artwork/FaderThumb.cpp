#include "FaderThumb.h"

namespace
{
    enum class Row { light, dark, centreLine, foot };

    // One rib is a dark groove followed by two light rows; the centre line and
    // the foot break the pattern.
    Row rowKind (int row)
    {
        if (row == 17 || row == 18)
            return Row::centreLine;
        if (row == FaderThumb::height - 1)
            return Row::foot;
        const auto phase = row < 17 ? row % 3 : (row - 20) % 3;
        return (row == 19 || phase != 0) ? Row::light : Row::dark;
    }

    // The cap is lit from below, so each row is a little brighter than the one above.
    juce::Colour rowColour (int row)
    {
        const auto depth = (float) row / (float) (FaderThumb::height - 1);
        const auto lower = row > 18;
        switch (rowKind (row))
        {
            case Row::light:
                return lower ? juce::Colour (0xffe0e2e2).interpolatedWith (juce::Colour (0xfff8f9f9), depth)
                             : juce::Colour (0xffc0c2c2).interpolatedWith (juce::Colour (0xffdcdede), depth * 2.0f);
            case Row::dark:
                return lower ? juce::Colour (0xff909696).interpolatedWith (juce::Colour (0xffa6a7a8), depth)
                             : juce::Colour (0xff6f7777).interpolatedWith (juce::Colour (0xff8a9090), depth * 2.0f);
            case Row::centreLine:
                return row == 17 ? juce::Colour (0xff616b6b) : juce::Colour (0xff56605f);
            case Row::foot:
                return juce::Colour (0x92a94442);
        }
        return {};
    }

    // The face is a shallow cylinder: its middle columns are the brightest and
    // the dark centre line sinks to near black at both ends.
    juce::Colour edgeColour (juce::Colour body, int row)
    {
        return rowKind (row) == Row::centreLine ? juce::Colour (0xff222a29) : body.darker (0.35f);
    }
}

juce::Image FaderThumb::render()
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    for (int row = 0; row < height; ++row)
    {
        const auto body = rowColour (row);
        const auto rowTop = (float) row;

        if (rowKind (row) == Row::foot)
        {
            g.setColour (body);
            g.fillRect (0.0f, rowTop, (float) width, 1.0f);
            continue;
        }

        juce::ColourGradient shading (edgeColour (body, row), 1.0f, rowTop, edgeColour (body, row), (float) width - 1.0f, rowTop, false);
        shading.addColour (0.45, body);
        shading.addColour (0.55, body);
        g.setGradientFill (shading);
        g.fillRect (1.0f, rowTop, (float) width - 2.0f, 1.0f);

        const auto side = edgeColour (body, row).darker (0.2f);
        g.setColour (side.withAlpha ((juce::uint8) 0xc4));
        g.fillRect (0.0f, rowTop, 1.0f, 1.0f);
        g.setColour (side.withAlpha ((juce::uint8) 0xd4));
        g.fillRect ((float) width - 1.0f, rowTop, 1.0f, 1.0f);
    }

    return image;
}
