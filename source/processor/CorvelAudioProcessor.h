/*
 * Declares the plugin's processor. It holds a parameter tree shared with the editor, four meter
 * values in dB, and private stage state that persists across blocks, which prepareToPlay alone
 * resets.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

class CorvelAudioProcessor : public juce::AudioProcessor
{
public:
    CorvelAudioProcessor();
    ~CorvelAudioProcessor() override;

    // Static, so the parameters member can be built from it in the constructor's initialiser list.
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midiMessages) override;
    bool supportsDoublePrecisionProcessing() const override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // Public so the editor can attach its controls to it. Its state tree is what
    // getStateInformation saves.
    juce::AudioProcessorValueTreeState parameters;

    // Written once per block by the audio thread, read by the editor's timer.
    std::atomic<float> inputLevelDb { -60.0f };
    // The smoothed lift in dB, 0 when there is none. gainReductionDb stays between -18 and 0.
    std::atomic<float> lowBoostDb { 0.0f };
    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<float> outputLevelDb { -60.0f };

private:
    void updateCompressorSettings (float thresholdDb, int ratioIndex, int attackIndex, int releaseIndex);
    static float blockLevelDb (const juce::AudioBuffer<float>& buffer);

    // Carried from block to block into LowLiftStage::process, which updates both by reference.
    float lowBoostState = 0.0f;
    float lowEnvelope = 0.0f;

    // Pointers to values owned by the parameter tree, set once in the constructor and only read
    // afterwards.
    std::atomic<float>* inputGainParam = nullptr;
    std::atomic<float>* lowGainParam = nullptr;
    std::atomic<float>* lowThresholdParam = nullptr;
    std::atomic<float>* compThresholdParam = nullptr;
    std::atomic<float>* compRatioParam = nullptr;
    std::atomic<float>* compAttackParam = nullptr;
    std::atomic<float>* compReleaseParam = nullptr;
    std::atomic<float>* makeupGainParam = nullptr;

    // A default until prepareToPlay stores the host's rate.
    double currentSampleRate = 44100.0;
    // Prepared for the larger of the input and output channel counts.
    juce::dsp::Compressor<float> compressor;
    juce::dsp::Gain<float> makeupGain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvelAudioProcessor)
};
