/*
 * Checks the byte format getStateInformation writes and the rules setStateInformation follows for
 * any block a host hands back. A block is a fixed header, the XML text and a terminating zero.
 * stateBlock builds blocks from text that stateXml assembles from Entry lists, and withValue,
 * withoutValue, without and plus derive variants of entriesBefore. Each load test starts from
 * valuesBefore and loads a block. It then compares the parameter values, the next saved block, and
 * a reload of that block into a new instance.
 */
#include "processor/CorvelAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What a new instance must hand the host, written out by hand rather than
// taken from our own output, so a change in the framework's writer shows up.
const std::string defaultStateXml =
    R"(<?xml version="1.0" encoding="UTF-8"?> <PARAMS>)"
    R"(<PARAM id="COMP_ATTACK" value="0.0"/>)"
    R"(<PARAM id="COMP_RATIO" value="0.0"/>)"
    R"(<PARAM id="COMP_RELEASE" value="0.0"/>)"
    R"(<PARAM id="COMP_THRESHOLD" value="0.0"/>)"
    R"(<PARAM id="INPUT_GAIN" value="0.0"/>)"
    R"(<PARAM id="LOW_GAIN" value="6.0"/>)"
    R"(<PARAM id="LOW_THRESHOLD" value="-24.0"/>)"
    R"(<PARAM id="MAKEUP_GAIN" value="0.0"/>)"
    R"(</PARAMS>)";

// One PARAM element; an empty value writes the element with no value attribute at all.
struct Entry
{
    std::string id;
    std::optional<std::string> value;
};

using Entries = std::vector<Entry>;

// Builds a whole document: declaration, a root element named by root, then one self-closing PARAM
// per entry, in the given order. For example, {{"A", "1"}, {"B", nullopt}} under PARAMS ends in
// <PARAMS><PARAM id="A" value="1"/><PARAM id="B"/></PARAMS>.
std::string stateXml (const std::string& root, const Entries& entries)
{
    auto text = R"(<?xml version="1.0" encoding="UTF-8"?> <)" + root + ">";

    for (const auto& entry : entries)
    {
        text += R"(<PARAM id=")" + entry.id + '"';

        if (entry.value.has_value())
            text += R"( value=")" + *entry.value + '"';

        text += "/>";
    }

    return text + "</" + root + ">";
}

std::string repeated (const std::string& piece, int times)
{
    std::string text;

    for (int i = 0; i < times; ++i)
        text += piece;

    return text;
}

juce::MemoryBlock blockOfBytes (std::initializer_list<juce::uint8> bytes)
{
    return { bytes.begin(), bytes.size() };
}

// Magic number, little-endian text length, the text and its terminating zero.
juce::MemoryBlock stateBlock (const std::string& xmlText)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) xmlText.size());
    out.write (xmlText.data(), xmlText.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Overwrites bytes 4 to 7, the length field, least significant byte first, and leaves the text
// untouched; for example, 0x80000000 becomes 00 00 00 80.
juce::MemoryBlock withLengthField (juce::MemoryBlock block, juce::uint32 length)
{
    const juce::uint8 field[] = { (juce::uint8) length, (juce::uint8) (length >> 8),
                                  (juce::uint8) (length >> 16), (juce::uint8) (length >> 24) };
    block.copyFrom (field, 4, sizeof (field));
    return block;
}

juce::MemoryBlock saveState (CorvelAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The block size is narrowed to int, the type setStateInformation takes.
void loadState (CorvelAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// Skips the 8-byte header and drops the trailing zero; a block of 9 bytes or fewer holds no text
// and yields an empty string.
std::string xmlTextOf (const juce::MemoryBlock& block)
{
    return block.getSize() > 9 ? std::string (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9)
                               : std::string();
}

// All eight parameters, so that a whole instance can be compared at once.
const std::vector<juce::String> allParameterIds { ParameterIds::inputGain,     ParameterIds::lowGain,
                                                  ParameterIds::lowThreshold,  ParameterIds::compThreshold,
                                                  ParameterIds::compRatio,     ParameterIds::compAttack,
                                                  ParameterIds::compRelease,   ParameterIds::makeupGain };

using Values = std::map<juce::String, float>;

// Reads the raw atomics, which hold values in parameter units such as dB or a preset index, not
// the 0 to 1 range.
Values valuesOf (CorvelAudioProcessor& processor)
{
    Values values;

    for (const auto& id : allParameterIds)
        values[id] = processor.parameters.getRawParameterValue (id)->load();

    return values;
}

// Sets each value through the parameter object as a host would, converting it first to the
// normalised 0 to 1 form the call expects.
void setValues (CorvelAudioProcessor& processor, const Values& values)
{
    for (const auto& [id, value] : values)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

// Checks only the IDs listed in expected, allowing 1e-4 for float conversion.
void expectValues (CorvelAudioProcessor& processor, const Values& expected)
{
    const auto actual = valuesOf (processor);

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (actual.at (id), value, 1.0e-4f) << id;
}

// Settings away from every default, so that a load that resets a parameter,
// or one that wrongly leaves it alone, is visible.
const Values valuesBefore { { ParameterIds::inputGain, 3.0f },     { ParameterIds::lowGain, 9.0f },
                            { ParameterIds::lowThreshold, -30.0f }, { ParameterIds::compThreshold, -10.0f },
                            { ParameterIds::compRatio, 1.0f },      { ParameterIds::compAttack, 1.0f },
                            { ParameterIds::compRelease, 1.0f },    { ParameterIds::makeupGain, 2.0f } };

// The same settings as valuesBefore in XML form, in an order that differs from the ID order a new
// instance saves.
const Entries entriesBefore { { "INPUT_GAIN", "3.0" },      { "LOW_GAIN", "9.0" },
                              { "LOW_THRESHOLD", "-30.0" }, { "COMP_THRESHOLD", "-10.0" },
                              { "COMP_RATIO", "1.0" },      { "COMP_ATTACK", "1.0" },
                              { "COMP_RELEASE", "1.0" },    { "MAKEUP_GAIN", "2.0" } };

// Returns a copy with the value for that ID replaced; an ID not present changes nothing.
Entries withValue (Entries entries, const std::string& id, const std::string& value)
{
    for (auto& entry : entries)
        if (entry.id == id)
            entry.value = value;

    return entries;
}

// Keeps the element but drops its value attribute.
Entries withoutValue (Entries entries, const std::string& id)
{
    for (auto& entry : entries)
        if (entry.id == id)
            entry.value.reset();

    return entries;
}

// Drops every element with that ID.
Entries without (Entries entries, const std::string& id)
{
    entries.erase (std::remove_if (entries.begin(), entries.end(), [&] (const Entry& e) { return e.id == id; }),
                   entries.end());
    return entries;
}

// Appends after all existing entries, so it comes last in the text.
Entries plus (Entries entries, const Entry& extra)
{
    entries.push_back (extra);
    return entries;
}

// A block whose text lists the given entries under a PARAMS root, the way a saved state looks.
juce::MemoryBlock blockBefore (const Entries& entries) { return stateBlock (stateXml ("PARAMS", entries)); }
} // namespace

// The header's length must match the text: 355 characters plus 8 header bytes and the trailing
// zero make 364 bytes. The block starts as 1000 bytes of 0xaa, so an append or a partial overwrite
// would show as extra or stray bytes.
TEST (StateBlock, NewInstanceSavesTheDefaultBlock)
{
    ASSERT_EQ (defaultStateXml.size(), 355u);

    std::vector<juce::uint8> expected { 0x56, 0x43, 0x32, 0x21, 0x63, 0x01, 0x00, 0x00 };
    expected.insert (expected.end(), defaultStateXml.begin(), defaultStateXml.end());
    expected.push_back (0);

    CorvelAudioProcessor processor;

    // Whatever the host's block held before is replaced, not appended to.
    juce::MemoryBlock block (1000, true);
    block.fillWith (0xaa);
    processor.getStateInformation (block);

    ASSERT_EQ (block.getSize(), 364u);
    EXPECT_EQ (std::vector<juce::uint8> (block.begin(), block.end()), expected);
}

// After loading, the new instance must hold the same values and save the identical block. 3.3 is
// not exact in float, so widened to double it prints as 3.299999952316284, while -23.5 is exact
// and prints unchanged.
TEST (StateBlock, RoundTripsThroughANewInstance)
{
    CorvelAudioProcessor original;
    setValues (original, valuesBefore);
    setValues (original, { { ParameterIds::lowGain, 3.3f }, { ParameterIds::lowThreshold, -23.5f },
                           { ParameterIds::compRatio, 2.0f } });
    const auto saved = saveState (original);

    // Values are written as the widened float, not as the one-decimal text.
    EXPECT_NE (xmlTextOf (saved).find (R"(<PARAM id="LOW_GAIN" value="3.299999952316284"/>)"), std::string::npos);
    EXPECT_NE (xmlTextOf (saved).find (R"(<PARAM id="LOW_THRESHOLD" value="-23.5"/>)"), std::string::npos);

    CorvelAudioProcessor restored;
    loadState (restored, saved);

    EXPECT_EQ (valuesOf (restored), valuesOf (original));
    EXPECT_EQ (saveState (restored), saved);
}

// After loading entriesBefore, the instance must save exactly the same text back, entry order
// included.
TEST (StateBlock, ALoadedBlockIsSavedInItsOwnOrder)
{
    // Host order, unlike the ID order a new instance writes.
    const auto loaded = blockBefore (entriesBefore);

    CorvelAudioProcessor processor;
    loadState (processor, loaded);

    expectValues (processor, valuesBefore);
    EXPECT_EQ (xmlTextOf (saveState (processor)), xmlTextOf (loaded));
}

namespace
{
// ignored means the block must change nothing, so the next save equals the one before, byte for
// byte. changed lists only the parameters that must differ afterwards, and nextSaveContains lists
// text fragments the next save must hold.
struct LoadCase
{
    const char* name;
    juce::MemoryBlock block;
    bool ignored;
    Values changed = {}; // parameters expected to leave their value from before the load
    std::vector<std::string> nextSaveContains = {};
};

// Most cases derive from inputGainFive, entriesBefore with INPUT_GAIN at 5.0. An accepted load
// therefore shows as input gain moving from 3 to 5, and an ignored one leaves it at 3.
std::vector<LoadCase> loadCases()
{
    const auto inputGainFive = withValue (entriesBefore, "INPUT_GAIN", "5.0");
    const auto validText = stateXml ("PARAMS", inputGainFive);
    const auto valid = stateBlock (validText);

    // Inserts markup just before the closing root tag of an otherwise valid document.
    const auto withInsideRoot = [&validText] (const std::string& markup)
    {
        const std::string rootEnd = "</PARAMS>";
        return stateBlock (validText.substr (0, validText.size() - rootEnd.size()) + markup + rootEnd);
    };

    // Each level opened by a start tag of its own, followed by the end tags.
    const auto nested = [] (const std::string& startTag, int levels)
    { return repeated (startTag, levels) + repeated ("</a>", levels); };

    // Far past the 255 levels that the accepted nesting case uses.
    constexpr int tooDeep = 100000;

    // Cuts the text where INPUT_GAIN's value 5.0 begins and appends tail, leaving an unfinished
    // attribute and no closing tags.
    const auto cutOffInValueWith = [&validText] (const std::string& tail)
    {
        return stateBlock (validText.substr (0, validText.find ("5.0")) + tail);
    };

    // LOW_GAIN's 11-character value="9.0" becomes two value attributes on one element.
    auto withRepeatedValue = stateXml ("PARAMS", entriesBefore);
    withRepeatedValue.replace (withRepeatedValue.find (R"(value="9.0")"), 11, R"(value="3.0" value="-10.0")");

    // Adds one more attribute to INPUT_GAIN, placed after its value.
    const auto withAttributeAfterInputGain = [&validText] (const std::string& attribute)
    {
        auto text = validText;
        text.replace (text.find (R"(value="5.0")"), 11, R"(value="5.0" )" + attribute);
        return stateBlock (text);
    };

    // Three entries short, and with the unknown entries 256 '<' in all.
    auto fiveEntries = stateXml ("PARAMS", without (without (without (inputGainFive, "LOW_GAIN"), "COMP_RATIO"),
                                                    "MAKEUP_GAIN"));
    // Inserted before the root's end tag. Together with the 5 remaining PARAM elements, the root's
    // start and end tags and the XML declaration, the 248 X elements bring the '<' count to 256.
    fiveEntries.insert (fiveEntries.rfind ("</PARAMS>"), repeated ("<X/>", 248));

    // In the accepted cases, changed shows what the loader does with each value. It clamps to the
    // range (40 becomes 12, inf becomes 18) and rounds to the grid (3.14 becomes 3.1, ratio 1.6
    // becomes index 2). A missing, empty, NaN or unreadable value falls back to the default, and
    // of two entries for one ID the later wins. A length field larger than the data still loads,
    // but one with its top bit set does not.
    return {
        { "block of exactly 8 bytes", blockOfBytes ({ 0x56, 0x43, 0x32, 0x21, 0x63, 0x01, 0x00, 0x00 }), true },
        { "9-byte block with a zero length field",
          blockOfBytes ({ 0x56, 0x43, 0x32, 0x21, 0x00, 0x00, 0x00, 0x00, 0x3c }), true },
        { "length field with its top bit set", withLengthField (valid, 0x80000000u), true },
        { "other magic number", blockOfBytes ({ 0x57, 0x43, 0x32, 0x21, 0x01, 0x00, 0x00, 0x00, 0x3c }), true },
        { "empty block", {}, true },
        { "block cut off inside the text", juce::MemoryBlock (valid.getData(), valid.getSize() / 2), true },
        { "text that is not XML", stateBlock ("not a state block"), true },
        // Text cut off inside a character must not lead the reader past its end.
        { "text ending inside a multi-byte character", cutOffInValueWith ("\xdc"), true },
        { "element name with an overlong character", withInsideRoot ("<P\xc0\xad\x41M/>"), true },
        { "text ending inside a character reference", cutOffInValueWith ("&#x35"), true },
        { "reference to a name we never write", withInsideRoot (R"(&<PARAM id="INPUT_GAIN" value="7.0"/>;)"), true },
        { "attribute given twice", stateBlock (withRepeatedValue), true },
        { "binary attribute of a negative size", withAttributeAfterInputGain (R"(base64:data="-12.")"), true },
        { "processing instruction followed by text inside the root", withInsideRoot ("<?x?>text"), true },
        { "elements nested deeper than a thread's stack allows", withInsideRoot (nested ("<a>", tooDeep)), true },
        // Markup inside quotes, comments and character data neither opens nor closes an element.
        { "nesting behind quoted ends of empty elements", withInsideRoot (nested (R"(<a x="/>">)", tooDeep)), true },
        { "nesting behind end tags in quotes", withInsideRoot (nested (R"(<a x="</a>">)", tooDeep)), true },
        { "nesting behind end tags in comments", withInsideRoot (nested ("<a><!--</a>-->", tooDeep)), true },
        { "nesting behind end tags in character data", withInsideRoot (nested ("<a><![CDATA[</a>]]>", tooDeep)),
          true },
        { "markup in a comment, in quotes and in character data",
          withInsideRoot ("\n  <!-- </PARAMS> -->\n  <X note='a \"/>\" b'><![CDATA[</X>]]></X>\n"), false,
          { { ParameterIds::inputGain, 5.0f } }, { R"(<X note="a &quot;/&gt;&quot; b"/></PARAMS>)" } },
        { "elements nested as deep as a thread's stack allows", withInsideRoot (nested ("<a>", 255)), false,
          { { ParameterIds::inputGain, 5.0f } } },
        { "thousands of unknown entries", withInsideRoot (repeated ("<X/>", 5000)), false,
          { { ParameterIds::inputGain, 5.0f } },
          { R"(<PARAM id="MAKEUP_GAIN" value="2.0"/><X/><X/>)", "<X/><X/></PARAMS>" } },
        { "unknown entries and three entries missing", stateBlock (fiveEntries), false,
          { { ParameterIds::inputGain, 5.0f }, { ParameterIds::lowGain, 6.0f }, { ParameterIds::compRatio, 0.0f },
            { ParameterIds::makeupGain, 0.0f } } },
        { "root element STATE", stateBlock (stateXml ("STATE", inputGainFive)), true },
        { "length field past the end of the data", withLengthField (valid, 0x7fffffffu), false,
          { { ParameterIds::inputGain, 5.0f } } },
        { "root element in lower case", stateBlock (stateXml ("params", inputGainFive)), false,
          { { ParameterIds::inputGain, 5.0f } }, { "<params>", "</params>" } },
        { "values outside their ranges",
          blockBefore (withValue (withValue (withValue (withValue (entriesBefore, "INPUT_GAIN", "40"),
                                                        "LOW_THRESHOLD", "-100"),
                                             "COMP_RATIO", "1.6"),
                                  "LOW_GAIN", "inf")),
          false,
          { { ParameterIds::inputGain, 12.0f }, { ParameterIds::lowThreshold, -48.0f },
            { ParameterIds::compRatio, 2.0f }, { ParameterIds::lowGain, 18.0f } },
          { R"(<PARAM id="INPUT_GAIN" value="12.0"/>)" } },
        { "values off the grid",
          blockBefore (withValue (withValue (withValue (entriesBefore, "INPUT_GAIN", "3.14"), "LOW_GAIN", "7.06"),
                                  "COMP_ATTACK", "0.4")),
          false,
          { { ParameterIds::inputGain, 3.1f }, { ParameterIds::lowGain, 7.1f }, { ParameterIds::compAttack, 0.0f } } },
        { "entry for LOW_GAIN missing", blockBefore (without (entriesBefore, "LOW_GAIN")), false,
          { { ParameterIds::lowGain, 6.0f } }, { R"(<PARAM id="LOW_GAIN" value="6.0"/></PARAMS>)" } },
        { "entry for LOW_THRESHOLD without a value", blockBefore (withoutValue (entriesBefore, "LOW_THRESHOLD")),
          false, { { ParameterIds::lowThreshold, -24.0f } },
          { R"(<PARAM id="LOW_THRESHOLD" value="-24.0"/>)" } },
        { "entry for an unknown ID", blockBefore (plus (entriesBefore, { "SIDECHAIN", "1.0" })), false, {},
          { R"(<PARAM id="SIDECHAIN" value="1.0"/></PARAMS>)" } },
        { "value reading base64: through a character reference",
          withAttributeAfterInputGain (R"(note="base64&#58;x")"), false, { { ParameterIds::inputGain, 5.0f } },
          { R"(note="base64:x")" } },
        // Values that cannot be read safely count as no value at all.
        { "value that is not a number", blockBefore (withValue (entriesBefore, "INPUT_GAIN", "nan")), false,
          { { ParameterIds::inputGain, 0.0f } }, { R"(<PARAM id="INPUT_GAIN" value="0.0"/>)" } },
        { "value with a ten-digit exponent", blockBefore (withValue (entriesBefore, "LOW_GAIN", "1e-4552316284")),
          false, { { ParameterIds::lowGain, 6.0f } } },
        { "two entries for one ID", blockBefore (plus (entriesBefore, { "INPUT_GAIN", "-6.0" })), false,
          { { ParameterIds::inputGain, -6.0f } } },
    };
}
} // namespace

// Each case starts a fresh instance at valuesBefore, so earlier cases cannot leak in, and expects
// valuesBefore with the case's changes applied on top. The final reload into another new instance
// checks that whatever the load produced saves a block that loads back to the same values and
// saves the same text again.
TEST (StateBlock, LoadingFollowsTheLoadingRules)
{
    for (const auto& loadCase : loadCases())
    {
        SCOPED_TRACE (loadCase.name);

        CorvelAudioProcessor processor;
        setValues (processor, valuesBefore);
        const auto savedBefore = saveState (processor);

        loadState (processor, loadCase.block);

        auto expected = valuesBefore;

        for (const auto& [id, value] : loadCase.changed)
            expected[id] = value;

        expectValues (processor, expected);

        const auto savedAfter = saveState (processor);

        if (loadCase.ignored)
        {
            EXPECT_EQ (savedAfter, savedBefore);
        }

        for (const auto& fragment : loadCase.nextSaveContains)
        {
            EXPECT_NE (xmlTextOf (savedAfter).find (fragment), std::string::npos)
                << fragment << " not in " << xmlTextOf (savedAfter);
        }

        // As when the host reopens the project in a later session.
        CorvelAudioProcessor reloaded;
        loadState (reloaded, savedAfter);

        EXPECT_EQ (valuesOf (reloaded), valuesOf (processor));
        EXPECT_EQ (xmlTextOf (saveState (reloaded)), xmlTextOf (savedAfter));
    }
}
