#include "StateExerciser.h"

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

// The component's part of a host's saved block, without the framework's
// trailer: the framework trusts the length its trailer records and reads past
// the block when that is damaged, so damage is kept to the effect's own part.
juce::MemoryBlock ownPartOf (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize())))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    if (component.getSize() > 8)
    {
        const auto textSize = static_cast<size_t> (juce::ByteOrder::littleEndianInt (component.begin() + 4));
        component.setSize (juce::jmin (component.getSize(), 8 + textSize));
    }

    return component;
}
} // namespace

StateExerciser::StateExerciser (juce::AudioPluginInstance& instanceToUse, HostedParameters& parametersToRead,
                                FailureLog& failureLog, juce::String contextName)
    : instance (instanceToUse), parameters (parametersToRead), log (failureLog), context (std::move (contextName))
{
}

void StateExerciser::exercise (juce::Random& random)
{
    switch (random.nextInt (4))
    {
        case 0: saveSnapshot(); break;
        case 1: restoreSnapshot (random); break;
        case 2: loadForeignState (random); break;
        default: loadDamagedState (random); break;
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

    // A block saved after a damaged one was loaded keeps that one's text for
    // every value the load did not change, and a later restore that does
    // change it saves the value's own text instead: bytes are compared once
    // the restored values have been saved.
    const auto resaved = save();
    instance.setStateInformation (resaved.getData(), static_cast<int> (resaved.getSize()));
    log.expect (save() == resaved, context, "restored state, saved and restored again, saves as another block");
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
    auto block = random.nextBool() ? withWildValues (random) : ownPartOf (save());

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
