#include "processor/CorvelAudioProcessor.h"

#include "processor/ParameterIds.h"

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

void CorvelAudioProcessor::prepareToPlay (double, int)
{
}

void CorvelAudioProcessor::releaseResources()
{
}

void CorvelAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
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
    return nullptr;
}

bool CorvelAudioProcessor::hasEditor() const
{
    return false;
}

int CorvelAudioProcessor::getNumPrograms() { return 1; }
int CorvelAudioProcessor::getCurrentProgram() { return 0; }
void CorvelAudioProcessor::setCurrentProgram (int) {}
const juce::String CorvelAudioProcessor::getProgramName (int) { return {}; }
void CorvelAudioProcessor::changeProgramName (int, const juce::String&) {}

void CorvelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const auto xml = state.createXml();
    copyXmlToBinary (*xml, destData);
}

void CorvelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Blocks written by anything else are ignored, leaving the parameters as they are.
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    // "nan" reads as a number but slips through every range clamp, and would
    // reach the audio thread as is: such a value loads as if it were missing.
    for (auto entry : state)
        if (parameters.getParameter (entry.getProperty ("id").toString()) != nullptr
            && std::isnan (static_cast<double> (entry.getProperty ("value"))))
            entry.removeProperty ("value", nullptr);

    parameters.replaceState (state);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CorvelAudioProcessor();
}
