/*
 * Declares the plug-in's editor, a JUCE component that is also a juce::Timer. Its sliders are
 * bound to the processor's parameter tree through SliderAttachment objects. Each control group
 * pairs custom look-and-feel objects with its sliders, labels and attachments. Alongside these it
 * holds four FlatLevelMeter components, a title label, five float histories that outside code can
 * read but not change, and a tick counter.
 */
#pragma once

#include "editor/widgets/FaderLookAndFeel.h"
#include "editor/widgets/FlatLevelMeter.h"
#include "editor/widgets/KnobLookAndFeel.h"
#include "editor/widgets/ToggleLookAndFeel.h"
#include "processor/CorvelAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// The plug-in's fixed 800 x 600 window. Member order is load-bearing: every
// look-and-feel outlives the sliders drawn with it, and every attachment dies
// before the slider it binds.
class CorvelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Timer
{
public:
    explicit CorvelAudioProcessorEditor (CorvelAudioProcessor& p);
    ~CorvelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // juce::Timer calls this on the message thread at the rate given to startTimer; nothing fires
    // until the timer has been started.
    void timerCallback() override;

    // The level history the graph draws, oldest sample first.
    const std::vector<float>& getInputHistory() const noexcept { return inputHistory; }
    // Each getter returns a reference into the editor's own vector, so a caller sees later changes
    // and must not keep the reference past the editor's destruction.
    const std::vector<float>& getOutputHistory() const noexcept { return outputHistory; }
    const std::vector<float>& getLowBoostHistory() const noexcept { return lowBoostHistory; }
    const std::vector<float>& getLowThresholdHistory() const noexcept { return lowThresholdHistory; }
    const std::vector<float>& getCompThresholdHistory() const noexcept { return compThresholdHistory; }

    // Public and constexpr, so other code can read it without an editor instance.
    static constexpr size_t maxHistoryPoints = 240;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    void setupLabel (juce::Label& label, const juce::String& text);

    // Stored as a reference, so the processor must outlive this editor.
    CorvelAudioProcessor& audioProcessor;

    FaderLookAndFeel faderLookAndFeel;
    juce::Slider inputGainSlider;
    juce::Label inputGainLabel;
    // A unique_ptr lets the attachment be made in the constructor body, after its slider has been
    // set up, rather than in the initialiser list.
    std::unique_ptr<SliderAttachment> inputGainAttachment;

    // Each KnobLookAndFeel fixes one indicator colour at construction, so knobs with different
    // indicator colours need separate instances.
    KnobLookAndFeel lowThresholdKnobLookAndFeel;
    KnobLookAndFeel lowGainKnobLookAndFeel;
    juce::Slider lowGainSlider;
    juce::Slider lowThresholdSlider;
    juce::Label lowGainLabel;
    juce::Label lowThresholdLabel;
    std::unique_ptr<SliderAttachment> lowGainAttachment;
    std::unique_ptr<SliderAttachment> lowThresholdAttachment;

    // Kept separate from the two low-band knob styles for the same reason: one indicator colour
    // per instance.
    KnobLookAndFeel compThresholdKnobLookAndFeel;
    juce::Slider compThresholdSlider;
    juce::Label compThresholdLabel;
    std::unique_ptr<SliderAttachment> compThresholdAttachment;

    ToggleLookAndFeel ratioToggleLookAndFeel;
    ToggleLookAndFeel attackToggleLookAndFeel;
    ToggleLookAndFeel releaseToggleLookAndFeel;
    juce::Slider ratioSlider;
    juce::Label ratioLabel;
    std::unique_ptr<SliderAttachment> ratioAttachment;
    juce::Slider attackSlider;
    juce::Slider releaseSlider;
    juce::Label attackLabel;
    juce::Label releaseLabel;
    std::unique_ptr<SliderAttachment> attackAttachment;
    std::unique_ptr<SliderAttachment> releaseAttachment;

    juce::Slider makeupGainSlider;
    juce::Label makeupGainLabel;
    std::unique_ptr<SliderAttachment> makeupGainAttachment;

    FlatLevelMeter inputMeter;
    FlatLevelMeter lowBoostMeter;
    FlatLevelMeter gainReductionMeter;
    FlatLevelMeter outputMeter;

    juce::Label titleLabel;

    std::vector<float> inputHistory;
    std::vector<float> outputHistory;
    std::vector<float> lowBoostHistory;
    std::vector<float> lowThresholdHistory;
    std::vector<float> compThresholdHistory;
    // Starts at zero for each new editor.
    int historyTickCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CorvelAudioProcessorEditor)
};
