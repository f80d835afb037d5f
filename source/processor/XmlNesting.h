#pragma once

#include <optional>
#include <string_view>

namespace XmlNesting
{
// How many elements deep the framework's XML reader nests while it reads the
// document element of a plain ASCII text whose references name only "amp",
// "quot", "lt", "gt" or a decimal code, found without recursing: markup in
// quoted values, comments and character data opens and closes nothing, as for
// the reader. Empty for a text that is not one well-formed element in the
// reader's terms; after such a mistake the reader carries on, and can still
// nest as deep as the rest of the text lets it.
std::optional<int> depthOf (std::string_view text);
} // namespace XmlNesting
