#include "processor/XmlNesting.h"

#include <algorithm>

namespace
{
// The steps read from position on and leave it just past what they read, or at
// it for skipTo; they return false when the text ends first, as when a comment
// or a quoted value never ends.
bool isAt (std::string_view text, size_t position, std::string_view piece)
{
    return text.substr (position, piece.size()) == piece;
}

bool skipTo (std::string_view text, size_t& position, std::string_view piece)
{
    position = text.find (piece, position);
    return position != std::string_view::npos;
}

bool skipPast (std::string_view text, size_t& position, size_t openingSize, std::string_view closing)
{
    position += openingSize;

    if (! skipTo (text, position, closing))
        return false;

    position += closing.size();
    return true;
}

// The reader's names: letters, digits and "_-:.", at least one of them.
bool skipName (std::string_view text, size_t& position)
{
    const auto isNameCharacter = [] (char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == ':' || c == '.';
    };

    const auto start = position;

    while (position < text.size() && isNameCharacter (text[position]))
        ++position;

    return position > start;
}

// What the reader steps over between pieces of markup: white space, comments
// and processing instructions.
bool skipSpaceAndComments (std::string_view text, size_t& position)
{
    for (;;)
    {
        while (position < text.size() && (text[position] == ' ' || (text[position] >= '\t' && text[position] <= '\r')))
            ++position;

        if (isAt (text, position, "<!--"))
        {
            if (! skipPast (text, position, 4, "-->"))
                return false;
        }
        else if (isAt (text, position, "<?"))
        {
            if (! skipPast (text, position, 2, "?>"))
                return false;
        }
        else
        {
            return true;
        }
    }
}

enum class StartTag
{
    empty,
    open,
    unclear
};

// From a start tag's '<' to just past its end, attribute by attribute as the
// reader takes them, so that a quoted '>' or "/>" ends nothing.
StartTag readStartTag (std::string_view text, size_t& position)
{
    if (! skipName (text, ++position))
        return StartTag::unclear;

    for (;;)
    {
        if (! skipSpaceAndComments (text, position))
            return StartTag::unclear;

        if (isAt (text, position, "/>"))
        {
            position += 2;
            return StartTag::empty;
        }

        if (isAt (text, position, ">"))
        {
            position += 1;
            return StartTag::open;
        }

        if (! skipName (text, position) || ! skipSpaceAndComments (text, position) || ! isAt (text, position, "=")
            || ! skipSpaceAndComments (text, ++position))
            return StartTag::unclear;

        // Unquoted, the reader ends the element there without a word and reads
        // what follows as its parent's content.
        if (! isAt (text, position, "\"") && ! isAt (text, position, "'"))
            return StartTag::unclear;

        const auto quote = text.substr (position, 1);

        if (! skipPast (text, position, 1, quote))
            return StartTag::unclear;
    }
}
} // namespace

namespace XmlNesting
{
std::optional<int> depthOf (std::string_view text)
{
    size_t position = 0;
    int depth = 0;
    int deepest = 0;

    if (! skipSpaceAndComments (text, position))
        return {};

    for (;;)
    {
        // Inside an element, text runs up to the next markup: the references it
        // may hold expand to markup only when a document type declares them.
        if (depth > 0 && ! skipTo (text, position, "<"))
            return {};

        if (depth > 0 && isAt (text, position, "<!--"))
        {
            if (! skipPast (text, position, 4, "-->"))
                return {};
        }
        else if (depth > 0 && isAt (text, position, "<![CDATA["))
        {
            if (! skipPast (text, position, 9, "]]>"))
                return {};
        }
        else if (depth > 0 && isAt (text, position, "</"))
        {
            // The reader takes whatever runs up to the next '>' as the end tag.
            if (! skipPast (text, position, 2, ">"))
                return {};

            if (--depth == 0)
                return deepest;
        }
        else
        {
            if (! isAt (text, position, "<"))
                return {};

            switch (readStartTag (text, position))
            {
                case StartTag::open:
                    deepest = std::max (deepest, ++depth);
                    break;
                case StartTag::empty:
                    if (depth == 0)
                        return deepest;
                    break;
                case StartTag::unclear:
                    return {};
            }
        }
    }
}
} // namespace XmlNesting
