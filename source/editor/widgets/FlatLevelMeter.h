#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// A vertical bar meter: the last value set is drawn as a bar in a rounded
// trough, with a numeric scale whose spacing suits the meter's height, an
// optional latching CLIP box above and a label strip below.
class FlatLevelMeter : public juce::Component
{
public:
    FlatLevelMeter();
    ~FlatLevelMeter() override = default;

    void setRange (float newMinDb, float newMaxDb);
    void setLabel (const juce::String& newLabel);
    void setLevel (float newLevelDb);
    void setBarColour (juce::Colour newColour);
    void setBackgroundColour (juce::Colour newColour);
    void setFillFromTop (bool shouldFillFromTop);
    void setShowClip (bool shouldShowClip);

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The scale values for a range drawn over a trough of the given height:
    // the densest step whose ticks stay at least 10 pixels apart, always
    // including both ends of the range.
    static std::vector<float> chooseTicks (float rangeMinDb, float rangeMaxDb, float troughHeight);
    static juce::String tickText (float tickValue);

private:
    static constexpr std::array<float, 25> tickCandidates { -78.0f, -72.0f, -66.0f, -60.0f, -54.0f, -48.0f, -42.0f,
                                                            -36.0f, -30.0f, -24.0f, -18.0f, -15.0f, -12.0f, -9.0f,
                                                            -6.0f, -3.0f, 0.0f, 3.0f, 6.0f, 9.0f, 12.0f,
                                                            15.0f, 18.0f, 21.0f, 24.0f };
    static constexpr std::array<float, 6> tickSteps { 3.0f, 6.0f, 9.0f, 12.0f, 18.0f, 30.0f };

    bool clipEnabled() const;
    float normalise (float value) const;
    float limitToRange (float value) const;
    void paintBar (juce::Graphics& g, float troughHeight) const;
    void paintScale (juce::Graphics& g, float troughHeight) const;
    void paintClipBox (juce::Graphics& g) const;
    void paintLabel (juce::Graphics& g) const;

    float minDb = -60.0f;
    float maxDb = 0.0f;
    float levelDb = -60.0f;
    bool fillFromTop = false;
    bool showClip = true;
    bool clipLatched = false;
    juce::String label;
    juce::Colour barColour { 0xff1a9a8a };
    juce::Colour backgroundColour { 0xff0d1e2e };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlatLevelMeter)
};
