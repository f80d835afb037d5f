#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The framework's XML reader and number reader are not safe on every input a
// host may hand back as our state. These checks find what they cannot read
// safely; none of it is ever in a block we write ourselves.
namespace StateBlockChecks
{
// False for a block whose text the XML reader would read past the end of, read
// differently from one load to the next, loop over for ever, or recurse through
// until the stack runs out; true for anything read safely or not read at all.
bool isReadableText (const void* data, int sizeInBytes);

// The value tree reads an attribute named "base64:..." as binary data of
// whatever size its text states, a negative one included.
bool hasBinaryAttribute (const juce::XmlElement& element);

// An attribute given twice is read as its first value but saved as its last.
bool hasRepeatedProperty (const juce::ValueTree& tree);

// "nan", which slips through every range clamp, or a number whose exponent
// overflows the reader.
bool isUnreadableNumber (const juce::var& value);
} // namespace StateBlockChecks
