/*
 * Runs each stereo block through input gain, the low lift stage, a compressor and makeup gain,
 * storing meter levels in atomics between stages. Parameter values are read through raw pointers
 * taken in the constructor, once per block. prepareToPlay must run first: it sets the sample rate,
 * clears the lift state and prepares the compressor and gain. The state is saved as the parameter
 * tree's XML, and a loaded block must pass the StateBlockChecks before it replaces the parameters.
 */
#include "processor/CorvelAudioProcessor.h"

#include "editor/CorvelAudioProcessorEditor.h"
#include "processor/LowLiftStage.h"
#include "processor/ParameterIds.h"
#include "processor/StateBlockChecks.h"

namespace
{
// A non-finite sample leaves the compressor's envelope of its channel at NaN,
// and from then on every sample of that channel comes out as NaN. The envelope
// runs to the end of the block, so the last sample shows whether that happened.
bool endsWithNonFiniteSample (const juce::AudioBuffer<float>& buffer)
{
    // An empty block gives -1 here, and the loop condition then skips the check entirely.
    const auto lastSample = buffer.getNumSamples() - 1;

    for (int channel = 0; channel < buffer.getNumChannels() && lastSample >= 0; ++channel)
        if (! std::isfinite (buffer.getSample (channel, lastSample)))
            return true;

    return false;
}
} // namespace

CorvelAudioProcessor::CorvelAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier ("PARAMS"), createParameterLayout())
{
    // Taken once so the audio thread never looks a parameter up by its ID.
    inputGainParam = parameters.getRawParameterValue (ParameterIds::inputGain);
    lowGainParam = parameters.getRawParameterValue (ParameterIds::lowGain);
    lowThresholdParam = parameters.getRawParameterValue (ParameterIds::lowThreshold);
    compThresholdParam = parameters.getRawParameterValue (ParameterIds::compThreshold);
    compRatioParam = parameters.getRawParameterValue (ParameterIds::compRatio);
    compAttackParam = parameters.getRawParameterValue (ParameterIds::compAttack);
    compReleaseParam = parameters.getRawParameterValue (ParameterIds::compRelease);
    makeupGainParam = parameters.getRawParameterValue (ParameterIds::makeupGain);
}

CorvelAudioProcessor::~CorvelAudioProcessor() = default;

const juce::String CorvelAudioProcessor::getName() const
{
    return "Corvel-One";
}

void CorvelAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    setLatencySamples (0);
    // Handed to the lift stage each block, which turns its time constants into coefficients from
    // it.
    currentSampleRate = sampleRate;

    // The buffer carries the larger of the two channel counts, and the
    // compressor keeps one envelope for each channel it is handed.
    const auto numChannels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels());
    const juce::dsp::ProcessSpec spec { sampleRate,
                                        static_cast<juce::uint32> (maximumExpectedSamplesPerBlock),
                                        static_cast<juce::uint32> (numChannels) };

    // Clearing the lift's envelope and smoothed boost here is the only reset they get, so no lift
    // carries over into a new playback.
    lowBoostState = 0.0f;
    lowEnvelope = 0.0f;

    compressor.prepare (spec);
    // A 0 dB threshold with the first ratio, attack and release choices, until processBlock sets
    // the real values.
    updateCompressorSettings (0.0f, 0, 0, 0);

    makeupGain.prepare (spec);
    makeupGain.reset();
}

void CorvelAudioProcessor::releaseResources()
{
}

void CorvelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Each parameter is loaded once, so the whole block runs with one consistent set of values
    // even if the host changes them partway through.
    const auto inputGainDb = inputGainParam->load();
    const auto lowGainDb = lowGainParam->load();
    const auto lowThresholdDb = lowThresholdParam->load();
    const auto compThresholdDb = compThresholdParam->load();
    // Choice parameters hold their index as a float, which the cast truncates, so 2.0 selects the
    // third choice.
    const auto ratioIndex = static_cast<int> (compRatioParam->load());
    const auto attackIndex = static_cast<int> (compAttackParam->load());
    const auto releaseIndex = static_cast<int> (compReleaseParam->load());
    const auto makeupGainDb = makeupGainParam->load();

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // The framework hands over output channels without an input uninitialised.
    for (auto channel = getTotalNumInputChannels(); channel < numChannels; ++channel)
        buffer.clear (channel, 0, numSamples);

    // For example, 6 dB of input gain multiplies every sample by about 1.995.
    buffer.applyGain (juce::Decibels::decibelsToGain (inputGainDb));
    inputLevelDb.store (blockLevelDb (buffer));

    LowLiftStage::process (buffer, lowGainDb, lowThresholdDb, currentSampleRate, lowEnvelope, lowBoostState);
    // The boost in dB as the block's last sample left it.
    lowBoostDb.store (lowBoostState);

    updateCompressorSettings (compThresholdDb, ratioIndex, attackIndex, releaseIndex);
    // Measured before and after the compressor, so the difference is the compressor's reduction
    // alone.
    const auto levelBeforeCompressor = blockLevelDb (buffer);

    juce::dsp::AudioBlock<float> block (buffer);
    compressor.process (juce::dsp::ProcessContextReplacing<float> (block));

    // Resetting clears the NaN envelopes so that later blocks recover. This block's output stays
    // as the compressor left it.
    if (endsWithNonFiniteSample (buffer))
        compressor.reset();

    // For example, -10 dB before and -16 dB after gives -6. A positive difference reads as 0, and
    // more than 18 dB of reduction shows as -18.
    gainReductionDb.store (juce::jlimit (-18.0f, 0.0f, blockLevelDb (buffer) - levelBeforeCompressor));

    // Applied after the reduction is measured, so makeup never moves the gain-reduction meter.
    makeupGain.setGainLinear (juce::Decibels::decibelsToGain (makeupGainDb));
    makeupGain.process (juce::dsp::ProcessContextReplacing<float> (block));
    outputLevelDb.store (blockLevelDb (buffer));
}

void CorvelAudioProcessor::processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&)
{
}

bool CorvelAudioProcessor::supportsDoublePrecisionProcessing() const { return false; }
double CorvelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool CorvelAudioProcessor::acceptsMidi() const { return false; }
bool CorvelAudioProcessor::producesMidi() const { return false; }

juce::AudioProcessorEditor* CorvelAudioProcessor::createEditor()
{
    // The editor holds a reference to this processor.
    return new CorvelAudioProcessorEditor (*this);
}

bool CorvelAudioProcessor::hasEditor() const
{
    return true;
}

int CorvelAudioProcessor::getNumPrograms() { return 1; }
int CorvelAudioProcessor::getCurrentProgram() { return 0; }
void CorvelAudioProcessor::setCurrentProgram (int) {}
const juce::String CorvelAudioProcessor::getProgramName (int) { return {}; }
void CorvelAudioProcessor::changeProgramName (int, const juce::String&) {}

void CorvelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The XML root carries the tree's type, which setStateInformation checks on load.
    const auto state = parameters.copyState();
    const auto xml = state.createXml();
    copyXmlToBinary (*xml, destData);
}

void CorvelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The raw bytes are checked before getXmlFromBinary parses them, because the parse itself is
    // what these checks protect.
    if (! StateBlockChecks::isReadableText (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Blocks written by anything else are ignored, leaving the parameters as they are.
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    // Checked on the XML, before a value tree is built from it.
    if (StateBlockChecks::hasBinaryAttribute (*xml))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    if (StateBlockChecks::hasRepeatedProperty (state))
        return;

    // A value that cannot be read safely loads as if it were missing.
    for (auto entry : state)
        if (parameters.getParameter (entry.getProperty ("id").toString()) != nullptr
            && StateBlockChecks::isUnreadableNumber (entry.getProperty ("value")))
            entry.removeProperty ("value", nullptr);

    // Only reached once every check has passed, so a rejected block leaves every parameter
    // untouched.
    parameters.replaceState (state);
}

void CorvelAudioProcessor::updateCompressorSettings (float thresholdDb, int ratioIndex, int attackIndex, int releaseIndex)
{
    // Ratio index 0 gives 2, 1 gives 8 and 2 gives 20; any other index falls back to 2. An attack
    // index of 0 gives 10 ms and anything else 40 ms. A release index of 0 gives 100 ms and
    // anything else 200 ms.
    compressor.setThreshold (thresholdDb);
    compressor.setRatio (ratioIndex == 2 ? 20.0f : (ratioIndex == 1 ? 8.0f : 2.0f));
    compressor.setAttack (attackIndex != 0 ? 40.0f : 10.0f);
    compressor.setRelease (releaseIndex != 0 ? 200.0f : 100.0f);
}

// The mean of the channels' RMS values, so a silent channel halves the level
// rather than diluting the power.
float CorvelAudioProcessor::blockLevelDb (const juce::AudioBuffer<float>& buffer)
{
    // Returned for a buffer with no channels, and the floor that gainToDecibels clamps silence to.
    constexpr auto floorDb = -60.0f;
    const auto numChannels = buffer.getNumChannels();

    if (numChannels == 0)
        return floorDb;

    auto sum = 0.0f;

    for (int channel = 0; channel < numChannels; ++channel)
        sum += buffer.getRMSLevel (channel, 0, buffer.getNumSamples());

    // Two channels at RMS 0.5 and 0 average to 0.25, which is about -12 dB.
    return juce::Decibels::gainToDecibels (sum / static_cast<float> (numChannels), floorDb);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plugin wrapper calls this to create each instance.
    return new CorvelAudioProcessor();
}
