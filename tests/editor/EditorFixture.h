#pragma once

#include "editor/CorvelAudioProcessorEditor.h"
#include "processor/CorvelAudioProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// A processor with its editor open, held as the framework's VST 3 view holds
// them, on the test thread, which is also the message thread.
class EditorFixture : public ::testing::Test
{
protected:
    // The editor's children in the order the editor adds them.
    enum Child
    {
        inputGainSlider, inputGainLabel,
        lowGainSlider, lowGainLabel,
        lowThresholdSlider, lowThresholdLabel,
        compThresholdSlider, compThresholdLabel,
        ratioSlider, ratioLabel,
        attackSlider, attackLabel,
        releaseSlider, releaseLabel,
        makeupGainSlider, makeupGainLabel,
        inputMeter, lowBoostMeter, gainReductionMeter, outputMeter,
        titleLabel,
        numChildren
    };

    void SetUp() override;
    void TearDown() override;

    void openEditor();
    void closeEditor();

    template <typename ComponentType>
    ComponentType& child (int index)
    {
        auto* component = dynamic_cast<ComponentType*> (editor->getChildComponent (index));

        if (component == nullptr)
            throw std::logic_error ("editor child " + std::to_string (index) + " is not of the expected type");

        return *component;
    }

    // Calls the timer's callback directly, so each test decides when the editor ticks.
    void tick (int count = 1);

    // Sets a parameter the way a host does, through its normalised value.
    void setParameter (const char* id, float plainValue);
    float parameterValue (const char* id) const;

    // Runs the message loop, delivering whatever other threads have posted to it.
    static void pumpMessages (int milliseconds);

    juce::Image paintEditorSurface() const;
    static juce::Image snapshotOf (juce::Component& component);

    juce::ScopedJuceInitialiser_GUI gui;
    CorvelAudioProcessor processor;
    std::unique_ptr<CorvelAudioProcessorEditor> editor;
};
