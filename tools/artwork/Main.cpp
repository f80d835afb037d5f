// Draws the editor's five images into the resources folder and an enlarged
// overview of them into a sheet for review. The drawing is deterministic, so
// running it again reproduces the committed files byte for byte.
//
// Usage: CorvelArtwork <resources directory> [<overview sheet file>]

#include "ArtworkSheet.h"
#include "FaderThumb.h"
#include "KnobFace.h"
#include "ToggleStrip.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }
}

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: CorvelArtwork <resources directory> [<overview sheet file>]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    const juce::File resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    resources.createDirectory();

    const juce::Colour green (0xff02fe02), red (0xfffe0202), blue (0xff0202fe);
    const std::pair<const char*, juce::Image> images[] {
        { "knob_low_threshold.png", KnobFace ({ green, juce::Colour (0xff004400), 6.0f, 66.0f, 70.0f }).render() },
        { "knob_low_gain.png", KnobFace ({ red, juce::Colour (0xff440000), 226.0f, 356.0f, 220.0f }).render() },
        { "knob_comp_threshold.png", KnobFace ({ blue, juce::Colour (0xff000044), 6.0f, 136.0f, 140.0f }).render() },
        { "fader_knob.png", FaderThumb::render() },
        { "toggle_strip.png", ToggleStrip::render() },
    };

    ArtworkSheet sheet;
    for (const auto& [name, image] : images)
    {
        if (! writePng (image, resources.getChildFile (name)))
        {
            std::cerr << "cannot write " << name << "\n";
            return 1;
        }
        sheet.add (name, image);
    }

    if (argc > 2 && ! writePng (sheet.render(), juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])))
    {
        std::cerr << "cannot write the overview sheet\n";
        return 1;
    }

    return 0;
}
