/*
 * Builds a default-typeface font at a given height for either JUCE major version.
 */
#include "editor/widgets/Fonts.h"

juce::Font Fonts::withHeight (float height)
{
   #if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions().withHeight (height));
   #else
    return juce::Font (height);
   #endif
}
