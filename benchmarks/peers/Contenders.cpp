/*
 * Builds the fixed list of plug-ins to compare, each with the format to load it through, where to
 * find it, and the settings to apply as pairs of parameter display name and value text.
 * HostedContender::load looks each name up and hands the text to that plug-in's own parser, so
 * both must match what the plug-in shows. Corvel-One is found by a bundle path passed in; each
 * peer is found by its LV2 URI.
 */
#include "Contenders.h"

namespace
{
// The bundle path given on the command line or at build time is the identifier, so a wrong path
// shows up at load time as "not found". The values are display texts, and "Soft" and "Fast" must
// be texts the plug-in's own parameters accept.
Contender corvelOne (const juce::String& bundlePath)
{
    // The lift stage stays at its defaults: it is part of the audio path users get.
    return { "Corvel-One",
             Contender::Format::vst3,
             bundlePath,
             { { "Input Gain", "0.0" },
               { "Low Gain", "6.0" },
               { "Low Threshold", "-24.0" },
               { "Comp Threshold", "-20.0" },
               { "Comp Ratio", "Soft" },
               { "Comp Attack", "Fast" },
               { "Comp Release", "Fast" },
               { "Makeup Gain", "0.0" } } };
}

// Gains are linear factors on this plug-in's ports: 0.1 is -20 dB, 1 is 0 dB.
// Its "Enabled" port becomes the host's bypass parameter, which stays off.
Contender lspCompressorStereo()
{
    // An attack threshold of 0.1 is the shared -20 dB threshold in this plug-in's linear terms. A
    // dry gain of 0 with a wet gain of 1 leaves only the processed signal in the output.
    return { "LSP Compressor Stereo",
             Contender::Format::lv2,
             "http://lsp-plug.in/plugins/lv2/compressor_stereo",
             { { "Input gain", "1" },
               { "Output gain", "1" },
               { "Pause graph analysis", "1" },
               { "Sidechain type", "Feed-forward" },
               { "Sidechain mode", "Peak" },
               { "Sidechain lookahead", "0" },
               { "Sidechain listen", "0" },
               { "Sidechain source", "Max" },
               { "Sidechain preamp", "1" },
               { "High-pass filter mode", "off" },
               { "Low-pass filter mode", "off" },
               { "Compression mode", "Down" },
               { "Attack threshold", "0.1" },
               { "Attack time", "10" },
               { "Release threshold", "0" },
               { "Release time", "100" },
               { "Ratio", "2" },
               { "Knee", "1" },
               { "Makeup gain", "1" },
               { "Dry gain", "0" },
               { "Wet gain", "1" },
               { "Sidechain level visibility", "0" },
               { "Envelope level visibility", "0" },
               { "Gain reduction visibility", "0" },
               { "Input level visibility Left", "0" },
               { "Output level visibility Left", "0" },
               { "Input level visibility Right", "0" },
               { "Output level visibility Right", "0" } } };
}

// Unlike the LSP and Calf entries, threshold and make-up here are given in dB, so -20 and 0 are
// the shared values as they stand.
Contender zamCompX2()
{
    return { "ZamCompX2",
             Contender::Format::lv2,
             "urn:zamaudio:ZamCompX2",
             { { "Attack", "10" },
               { "Release", "100" },
               { "Knee", "0" },
               { "Ratio", "2" },
               { "Threshold", "-20" },
               { "Makeup", "0" },
               { "Slew", "1" },
               { "Stereo Detection", "0" },
               { "Sidechain", "0" } } };
}

// Threshold and make-up are linear factors on this plug-in's ports; a knee of
// 1 is the hard knee.
Contender calfCompressor()
{
    // A threshold of 0.1 is -20 dB and a make-up of 1 is 0 dB, by the linear scale the comment
    // above describes.
    return { "Calf Compressor",
             Contender::Format::lv2,
             "http://calf.sourceforge.net/plugins/Compressor",
             { { "Bypass", "0" },
               { "Input", "1" },
               { "Threshold", "0.1" },
               { "Ratio", "2" },
               { "Attack", "10" },
               { "Release", "100" },
               { "Makeup Gain", "1" },
               { "Knee", "1" },
               { "Detection", "Peak" },
               { "Stereo Link", "Maximum" },
               { "Mix", "1" } } };
}
} // namespace

// The order is fixed: ResultTable and loadContenders in Main treat the first entry as the
// reference. No setting is checked here; a name the plug-in lacks is only reported when load
// applies it.
std::vector<Contender> Contenders::all (const juce::String& corvelBundlePath)
{
    return { corvelOne (corvelBundlePath), lspCompressorStereo(), zamCompX2(), calfCompressor() };
}
