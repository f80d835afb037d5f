#include "StateExerciser.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr size_t maxSnapshots = 8;

juce::MemoryBlock randomBytes (juce::Random& random, int maxSize)
{
    juce::MemoryBlock block (static_cast<size_t> (random.nextInt (maxSize + 1)));
    random.fillBitsRandomly (block.getData(), block.getSize());
    return block;
}

// The effect's own block layout: magic number, text length, text, zero byte.
juce::MemoryBlock withStateHeader (const juce::MemoryBlock& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (static_cast<int> (text.getSize()) + 1);
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

// A block of the effect's own kind whose values no host ever wrote.
juce::MemoryBlock withWildValues (juce::Random& random)
{
    static const juce::StringArray ids { "INPUT_GAIN", "LOW_GAIN", "LOW_THRESHOLD", "COMP_THRESHOLD",
                                         "COMP_RATIO", "COMP_ATTACK", "COMP_RELEASE", "MAKEUP_GAIN" };
    static const juce::StringArray wild { "nan", "-nan", "inf", "-inf", "1e38", "-1e38", "", "x", "3.5", "-7" };

    juce::XmlElement state ("PARAMS");

    for (const auto& id : ids)
    {
        auto* entry = state.createNewChildElement ("PARAM");
        entry->setAttribute ("id", id);
        entry->setAttribute ("value", wild[random.nextInt (wild.size())]);
    }

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

// The component's part of a host's saved block: the effect's own block
// followed by the framework's trailer.
juce::MemoryBlock componentPartOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

// The effect's own block out of a host's saved block, the trailer cut off.
juce::MemoryBlock ownPartOf (const juce::MemoryBlock& hostState)
{
    auto component = componentPartOf (hostState);

    if (component.getSize() > 8)
    {
        const auto textSize = static_cast<size_t> (juce::ByteOrder::littleEndianInt (component.begin() + 4));
        component.setSize (juce::jmin (component.getSize(), 8 + textSize));
    }

    return component;
}

// The framework's trailer behind the effect's block, as its getState writes
// it (eight zero bytes, the bypass record, the record's size, the marker),
// but stating a size a damaged project holds: each misses the record, most
// of them the stream.
juce::MemoryBlock withDamagedTrailer (const juce::MemoryBlock& ownPart, bool bypassed, juce::Random& random)
{
    juce::MemoryOutputStream record;
    juce::ValueTree ("JUCEPrivateData").setProperty ("Bypass", bypassed, nullptr).writeToStream (record);

    const auto recordSize = static_cast<juce::int64> (record.getDataSize());
    // The largest size that still leaves room for the eight zero bytes in front of the record.
    const auto roomForRecord = static_cast<juce::int64> (ownPart.getSize()) + recordSize;
    const juce::int64 statedSizes[] { 0,
                                      recordSize + 1,
                                      recordSize - 1,
                                      roomForRecord + 1,
                                      roomForRecord + 8 + 8 + 15,
                                      juce::int64 (1) << 31,
                                      std::numeric_limits<juce::int64>::max(),
                                      -1,
                                      std::numeric_limits<juce::int64>::min(),
                                      random.nextInt64() };

    juce::MemoryOutputStream out;
    out << ownPart;
    out.writeInt64 (0);
    out << record.getMemoryBlock();
    out.writeInt64 (statedSizes[random.nextInt (juce::numElementsInArray (statedSizes))]);
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}
} // namespace

StateExerciser::StateExerciser (juce::AudioPluginInstance& instanceToUse, HostedParameters& parametersToRead,
                                FailureLog& failureLog, juce::String contextName)
    : instance (instanceToUse), parameters (parametersToRead), log (failureLog), context (std::move (contextName))
{
}

void StateExerciser::exercise (juce::Random& random)
{
    switch (random.nextInt (5))
    {
        case 0: saveSnapshot(); break;
        case 1: restoreSnapshot (random); break;
        case 2: loadForeignState (random); break;
        case 3: loadDamagedState (random); break;
        default: loadDamagedTrailer (random); break;
    }
}

// Restoring a block at once brings the host's view of the parameters in line
// with what the effect made of them, so later restores compare exactly.
void StateExerciser::saveSnapshot()
{
    Snapshot snapshot { save(), {} };
    instance.setStateInformation (snapshot.block.getData(), static_cast<int> (snapshot.block.getSize()));
    snapshot.values = parameters.values();

    log.expect (save() == snapshot.block, context, "state saved, restored and saved again differs");

    if (snapshots.size() == maxSnapshots)
        snapshots.erase (snapshots.begin());

    snapshots.push_back (std::move (snapshot));
}

void StateExerciser::restoreSnapshot (juce::Random& random)
{
    if (snapshots.empty())
        return saveSnapshot();

    const auto& snapshot = snapshots[static_cast<size_t> (random.nextInt (static_cast<int> (snapshots.size())))];
    instance.setStateInformation (snapshot.block.getData(), static_cast<int> (snapshot.block.getSize()));

    log.expect (parameters.values() == snapshot.values, context, "restored state gives other parameter values");
    expectSavedStateRestoresItself ("restored state");
}

void StateExerciser::loadForeignState (juce::Random& random)
{
    const auto before = save();
    const auto bytes = randomBytes (random, 300);
    loadComponentState (random.nextBool() ? bytes : withStateHeader (bytes));

    log.expect (save() == before, context, "a foreign state block changed the state");
}

void StateExerciser::loadDamagedState (juce::Random& random)
{
    auto block = random.nextBool() ? withWildValues (random)
                                   : (random.nextBool() ? ownPartOf (save()) : componentPartOf (save()));

    for (auto flips = random.nextInt (4); --flips >= 0 && block.getSize() > 0;)
    {
        auto& byte = static_cast<char*> (block.getData())[random.nextInt (static_cast<int> (block.getSize()))];
        byte = static_cast<char> (byte ^ (1 << random.nextInt (8)));
    }

    if (random.nextBool())
        block.setSize (static_cast<size_t> (random.nextInt (static_cast<int> (block.getSize()) + 1)), true);

    loadComponentState (block);

    for (auto value : parameters.values())
        log.expect (value >= 0.0f && value <= 1.0f, context, "damaged state gave normalised value " + juce::String (value));
}

// A project whose trailer got damaged: the framework ignores the trailer as a
// whole, so the bypass stays as it was, whatever the record in it holds,
// while the effect's block in front of it still restores every other value.
void StateExerciser::loadDamagedTrailer (juce::Random& random)
{
    if (snapshots.empty())
        saveSnapshot();

    const auto& snapshot = snapshots[static_cast<size_t> (random.nextInt (static_cast<int> (snapshots.size())))];

    // Restoring the current state first brings the host's view of the bypass
    // in line with the effect's.
    const auto current = save();
    instance.setStateInformation (current.getData(), static_cast<int> (current.getSize()));
    const auto bypassBefore = parameters.values().back();

    loadComponentState (withDamagedTrailer (ownPartOf (snapshot.block), ! parameters.isBypassed(), random));

    const auto values = parameters.values();
    log.expect (values.back() == bypassBefore, context, "a damaged trailer changed the bypass");
    log.expect (std::equal (values.begin(), values.end() - 1, snapshot.values.begin()), context,
                "a block followed by a damaged trailer did not restore its values");
    expectSavedStateRestoresItself ("state loaded with a damaged trailer");
}

// A block saved after a damaged one was loaded keeps that one's text for
// every value the load did not change, and a later restore that does change
// it saves the value's own text instead: bytes are compared once the values
// have been saved.
void StateExerciser::expectSavedStateRestoresItself (const juce::String& what)
{
    const auto values = parameters.values();
    const auto resaved = save();
    instance.setStateInformation (resaved.getData(), static_cast<int> (resaved.getSize()));

    log.expect (parameters.values() == values, context, what + ", saved and restored again, gives other parameter values");
    log.expect (save() == resaved, context, what + ", saved and restored again, saves as another block");
}

void StateExerciser::loadComponentState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (hostState, block);
    instance.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

juce::MemoryBlock StateExerciser::save() const
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);
    return block;
}
