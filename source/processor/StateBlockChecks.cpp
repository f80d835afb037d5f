#include "processor/StateBlockChecks.h"
#include "processor/XmlNesting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace
{
// The writer escapes only these four characters by name and every other
// character outside plain ASCII by its decimal code. The reader, for its part,
// parses any other reference name as markup, and steps past the end of the
// text when a numeric reference is cut short.
bool isWrittenReference (std::string_view name)
{
    for (const auto* escaped : { "amp", "quot", "lt", "gt" })
        if (name == escaped)
            return true;

    const auto digits = name.substr (std::min<size_t> (1, name.size()));

    if (name.empty() || name.front() != '#' || digits.empty() || digits.size() > 7
        || ! std::all_of (digits.begin(), digits.end(), [] (char c) { return c >= '0' && c <= '9'; }))
        return false;

    const auto code = std::stol (std::string (digits));
    return code > 0 && code <= 0x10ffff;
}

bool hasOnlyWrittenReferences (std::string_view text)
{
    for (auto ampersand = text.find ('&'); ampersand != std::string_view::npos;
         ampersand = text.find ('&', ampersand + 1))
    {
        const auto semicolon = text.find (';', ampersand);

        if (semicolon == std::string_view::npos
            || ! isWrittenReference (text.substr (ampersand + 1, semicolon - ampersand - 1)))
            return false;
    }

    return true;
}

// The reader, the value tree and the writer each recurse once per level of
// nesting, and a host's thread may have as little as 1 MB of stack: a few
// thousand levels exhaust it. The block of a new instance nests one level deep,
// its entries being empty elements, and a block saved after a load nests no
// deeper than the block it loaded, however many entries either holds.
bool nestsShallowEnough (std::string_view text)
{
    constexpr int maxNestingDepth = 256;
    const auto depth = XmlNesting::depthOf (text);
    return depth.has_value() && *depth <= maxNestingDepth;
}
} // namespace

namespace StateBlockChecks
{
// The writer's escapes also leave a block of ours plain ASCII. The reader steps
// over the tail of a multi-byte character without looking for the end of the
// text, and reads an overlong one differently from one time to the next. It
// loops for ever on a processing instruction followed by text inside an
// element.
bool isReadableText (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;

    const auto* text = static_cast<const char*> (data) + 8;
    const auto declaredSize = static_cast<int> (juce::ByteOrder::littleEndianInt (text - 4));

    if (declaredSize <= 0)
        return true;

    const auto textSize = juce::jmin (sizeInBytes - 8, declaredSize);
    const auto* textEnd = std::find (text, text + textSize, '\0');
    const std::string_view declarationAndElements (text, static_cast<size_t> (textEnd - text));

    return std::all_of (text, textEnd, [] (char c) { return static_cast<unsigned char> (c) < 0x80; })
        && declarationAndElements.find ("<?", 1) == std::string_view::npos
        && hasOnlyWrittenReferences (declarationAndElements)
        && nestsShallowEnough (declarationAndElements);
}

bool hasBinaryAttribute (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).startsWith ("base64:"))
            return true;

    for (const auto* child : element.getChildIterator())
        if (hasBinaryAttribute (*child))
            return true;

    return false;
}

bool hasRepeatedProperty (const juce::ValueTree& tree)
{
    std::set<juce::String> names;

    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! names.insert (tree.getPropertyName (i).toString()).second)
            return true;

    for (const auto& child : tree)
        if (hasRepeatedProperty (child))
            return true;

    return false;
}

// The reader keeps an exponent in an int, which more than nine digits overflow.
bool isUnreadableNumber (const juce::var& value)
{
    if (! value.isString())
        return false;

    const auto text = value.toString();

    for (auto character = text.getCharPointer(); ! character.isEmpty();)
    {
        const auto c = character.getAndAdvance();

        if (c != 'e' && c != 'E')
            continue;

        if (*character == '+' || *character == '-')
            ++character;

        while (*character == '0')
            ++character;

        int exponentDigits = 0;

        for (; character.isDigit(); ++character)
            ++exponentDigits;

        if (exponentDigits > 9)
            return true;
    }

    return std::isnan (text.getDoubleValue());
}
} // namespace StateBlockChecks
