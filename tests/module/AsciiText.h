#pragma once

#include <pluginterfaces/base/ftypes.h>

#include <string>

// The plug-in's names and titles are plain ASCII held in UTF-16 fields;
// narrowed, they compare directly with the expected text.
inline std::string narrow (const Steinberg::char16* text)
{
    std::string result;
    for (; *text != 0; ++text)
        result += static_cast<char> (*text);
    return result;
}

// Plain ASCII widened into the UTF-16 text a host hands the plug-in.
inline std::basic_string<Steinberg::char16> widen (const std::string& text)
{
    return { text.begin(), text.end() };
}
