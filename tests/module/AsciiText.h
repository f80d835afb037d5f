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
