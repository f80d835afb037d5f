/*
 * Shows the processor in a fixed 800 by 600 window: sliders tied to its parameters through
 * attachments, four level meters, and a graph of input, output and low boost with dashed lines at
 * both thresholds. A 33 ms timer copies the processor's atomic levels into the meters on each
 * tick. Every second tick it appends to five histories kept at most maxHistoryPoints long and
 * repaints. paint draws only from those histories and never reads the processor. The look-and-feel
 * objects are members that each slider points at, so the destructor detaches them all.
 */
#include "editor/CorvelAudioProcessorEditor.h"

#include "editor/widgets/Fonts.h"
#include "processor/ParameterIds.h"

#include <BinaryData.h>

namespace
{
// Plain ARGB words and a function rather than juce::Colour and juce::Rectangle
// objects, whose constructors would run when the host loads the module.
constexpr juce::uint32 inputColour = 0xff4cc96a;
constexpr juce::uint32 outputColour = 0xffd4c84a;
constexpr juce::uint32 lowBoostColour = 0xffe05a5a;
constexpr juce::uint32 lowThresholdColour = 0xffe8e8e8;
constexpr juce::uint32 compThresholdColour = 0xffe8a84a;
// The one text colour for every label made through setupLabel.
constexpr juce::uint32 labelTextColour = 0xffaabbcc;

// The graph has a fixed place in the window; it does not follow the editor's size.
juce::Rectangle<float> graphPanel()
{
    // The panel spans x 56 to 744 and y 320 to 560, leaving room on its left for the dB scale
    // drawn from x 20 to 54.
    return { 56.0f, 320.0f, 688.0f, 240.0f };
}

void trimHistory (std::vector<float>& history)
{
    // Drops one oldest point per call. Each tick adds one point to every history, so a full
    // history stays exactly at maxHistoryPoints.
    if (history.size() > CorvelAudioProcessorEditor::maxHistoryPoints)
        history.erase (history.begin());
}

float valueToPanelY (float value, float bottomValue, float topValue)
{
    // bottomValue maps to the panel's bottom and topValue to its top, and anything outside is held
    // at the edge. For example, -30 on the -60 to 0 scale gives a proportion of 0.5, so y is 320 +
    // 120 = 440.
    const auto proportion = juce::jlimit (0.0f, 1.0f, 1.0f - (value - bottomValue) / (topValue - bottomValue));
    const auto panel = graphPanel();
    return panel.getY() + panel.getHeight() * proportion;
}

void drawDashedThresholdLine (juce::Graphics& g, const std::vector<float>& history,
                              juce::uint32 argb, float alpha, float thickness)
{
    if (history.empty())
        return;

    // The newest sample, so the line moves with the graph rather than ahead of it.
    const auto y = valueToPanelY (history.back(), -60.0f, 0.0f);
    const auto panel = graphPanel();
    g.setColour (juce::Colour (argb).withAlpha (alpha));

    // Dashes are 6 px long every 10 px, and the last one is cut at the panel's right edge.
    for (auto x = panel.getX(); x < panel.getRight(); x += 10.0f)
        g.drawLine (x, y, juce::jmin (x + 6.0f, panel.getRight()), y, thickness);
}
} // namespace

CorvelAudioProcessorEditor::CorvelAudioProcessorEditor (CorvelAudioProcessor& p)
    : AudioProcessorEditor (p),
      audioProcessor (p),
      faderLookAndFeel (BinaryData::fader_knob_png, BinaryData::fader_knob_pngSize),
      lowThresholdKnobLookAndFeel (BinaryData::knob_low_threshold_png, BinaryData::knob_low_threshold_pngSize,
                                   juce::Colour (0xff1a9a8a)),
      lowGainKnobLookAndFeel (BinaryData::knob_low_gain_png, BinaryData::knob_low_gain_pngSize,
                              juce::Colour (0xffd4822a)),
      compThresholdKnobLookAndFeel (BinaryData::knob_comp_threshold_png, BinaryData::knob_comp_threshold_pngSize,
                                    juce::Colour (0xff2a6a9a)),
      ratioToggleLookAndFeel (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 3, false),
      attackToggleLookAndFeel (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 2, true),
      releaseToggleLookAndFeel (BinaryData::toggle_strip_png, BinaryData::toggle_strip_pngSize, 2, true)
{
    // Lays the children out before any of them is configured.
    setSize (800, 600);

    // The attachment is made after the style and look-and-feel are set, and it brings the slider
    // to the parameter's current value. readOnly stops typing into the text box, which the three
    // toggles use.
    const auto setupControl = [this] (juce::Slider& slider, juce::Slider::SliderStyle style,
                                      bool readOnly, int textBoxWidth, int textBoxHeight,
                                      juce::LookAndFeel& controlLookAndFeel, const char* parameterId,
                                      std::unique_ptr<SliderAttachment>& attachment,
                                      juce::Label& label, const juce::String& labelText)
    {
        slider.setSliderStyle (style);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, readOnly, textBoxWidth, textBoxHeight);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setLookAndFeel (&controlLookAndFeel);
        addAndMakeVisible (slider);
        attachment = std::make_unique<SliderAttachment> (audioProcessor.parameters, parameterId, slider);
        setupLabel (label, labelText);
    };

    constexpr auto fader = juce::Slider::LinearVertical;
    constexpr auto knob = juce::Slider::Rotary;
    // A toggle is the same slider style as a fader; only its look-and-feel draws it as a switch.
    constexpr auto toggle = juce::Slider::LinearVertical;

    setupControl (inputGainSlider, fader, false, 60, 20, faderLookAndFeel,
                  ParameterIds::inputGain, inputGainAttachment, inputGainLabel, "Input Gain");
    setupControl (lowGainSlider, knob, false, 100, 20, lowGainKnobLookAndFeel,
                  ParameterIds::lowGain, lowGainAttachment, lowGainLabel, "Low Gain");
    setupControl (lowThresholdSlider, knob, false, 100, 20, lowThresholdKnobLookAndFeel,
                  ParameterIds::lowThreshold, lowThresholdAttachment, lowThresholdLabel, "Low Threshold");
    setupControl (compThresholdSlider, knob, false, 100, 20, compThresholdKnobLookAndFeel,
                  ParameterIds::compThreshold, compThresholdAttachment, compThresholdLabel, "Threshold");
    setupControl (ratioSlider, toggle, true, 60, 18, ratioToggleLookAndFeel,
                  ParameterIds::compRatio, ratioAttachment, ratioLabel, "Ratio");
    setupControl (attackSlider, toggle, true, 60, 18, attackToggleLookAndFeel,
                  ParameterIds::compAttack, attackAttachment, attackLabel, "Attack");
    setupControl (releaseSlider, toggle, true, 60, 18, releaseToggleLookAndFeel,
                  ParameterIds::compRelease, releaseAttachment, releaseLabel, "Release");
    setupControl (makeupGainSlider, fader, false, 60, 20, faderLookAndFeel,
                  ParameterIds::makeupGain, makeupGainAttachment, makeupGainLabel, "Makeup Gain");

    const auto setupMeter = [this] (FlatLevelMeter& meter, float minDb, float maxDb, bool fillFromTop,
                                    juce::uint32 barColour, juce::uint32 backgroundColour,
                                    const juce::String& label, bool showClip)
    {
        meter.setRange (minDb, maxDb);
        // The call is made only when true, so the other meters keep the meter's own default fill
        // direction.
        if (fillFromTop)
            meter.setFillFromTop (true);
        meter.setBarColour (juce::Colour (barColour));
        meter.setBackgroundColour (juce::Colour (backgroundColour));
        meter.setLabel (label);
        meter.setShowClip (showClip);
        addAndMakeVisible (meter);
    };

    constexpr juce::uint32 levelTrough = 0xff0d1e2e;
    constexpr juce::uint32 gainTrough = 0xff1e1208;

    setupMeter (inputMeter, -60.0f, 0.0f, false, inputColour, levelTrough, "Input", true);
    setupMeter (lowBoostMeter, 0.0f, 18.0f, false, lowBoostColour, gainTrough, "Gain", false);
    // The bar colour is the same one the compressor threshold knob is tinted with.
    setupMeter (gainReductionMeter, -18.0f, 0.0f, true, 0xff2a6a9a, gainTrough, "GR", false);
    setupMeter (outputMeter, -60.0f, 0.0f, false, outputColour, levelTrough, "Output", true);

    // The name and version macros are string literals, joined at compile time.
    setupLabel (titleLabel, JucePlugin_Name " " JucePlugin_VersionString);

    // About 30 meter updates a second, and so about 15 graph steps a second.
    startTimer (33);
}

CorvelAudioProcessorEditor::~CorvelAudioProcessorEditor()
{
    // The look-and-feel objects are members too; no slider may still point at one.
    for (auto* slider : { &inputGainSlider, &makeupGainSlider, &lowGainSlider, &lowThresholdSlider,
                          &compThresholdSlider, &ratioSlider, &attackSlider, &releaseSlider })
        slider->setLookAndFeel (nullptr);

    stopTimer();
}

void CorvelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    const auto panel = graphPanel();
    g.setColour (juce::Colour (0xff0d1117));
    g.fillRoundedRectangle (panel, 6.0f);

    g.setFont (Fonts::withHeight (9.0f));

    for (int db = -60; db <= 0; db += 10)
    {
        // The same mapping as valueToPanelY on -60 to 0: -60 dB lands on y 560, 0 dB on y 320, and
        // each 10 dB step is 40 px.
        const auto y = juce::roundToInt (panel.getY() + panel.getHeight() * (1.0f - (float) (db + 60) / 60.0f));
        g.setColour (juce::Colour (0xff1e2a3a));
        g.drawHorizontalLine (y, panel.getX(), panel.getRight());
        g.setColour (juce::Colour (0xff4a5a6a));
        g.drawText (juce::String (db) + " dB", 20, y - 6, 34, 12, juce::Justification::centredRight, false);
    }

    // The threshold lines are drawn before the traces, so the traces lie on top. Both sit on the
    // -60 to 0 scale.
    drawDashedThresholdLine (g, compThresholdHistory, compThresholdColour, 0.75f, 1.5f);
    drawDashedThresholdLine (g, lowThresholdHistory, lowThresholdColour, 0.55f, 1.0f);

    const auto drawTrace = [&g, &panel] (const std::vector<float>& history, juce::uint32 argb, float lo, float hi)
    {
        if (history.empty())
            return;

        // A fixed step per sample: a filling history grows from the left edge and a full one
        // spans the panel exactly.
        const auto xAt = [&panel] (size_t index)
        {
            // Index 0 sits on the left edge and index maxHistoryPoints - 1 on the right, whatever
            // the history's current length.
            return panel.getX() + ((float) index / (float) (maxHistoryPoints - 1)) * panel.getWidth();
        };

        juce::Path trace;
        trace.startNewSubPath (xAt (0), valueToPanelY (history.front(), lo, hi));
        for (size_t i = 1; i < history.size(); ++i)
            trace.lineTo (xAt (i), valueToPanelY (history[i], lo, hi));

        // A copy of the trace, closed down to the bottom of the panel, gives the faint area filled
        // under the line.
        auto area = trace;
        area.lineTo (xAt (history.size() - 1), panel.getBottom());
        area.lineTo (panel.getX(), panel.getBottom());
        area.closeSubPath();

        const juce::Colour colour (argb);
        g.setColour (colour.withAlpha (0.07f));
        g.fillPath (area);
        g.setColour (colour.withAlpha (0.85f));
        g.strokePath (trace, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
    };

    drawTrace (inputHistory, inputColour, -60.0f, 0.0f);
    drawTrace (outputHistory, outputColour, -60.0f, 0.0f);
    // The boost uses the 0 to 18 dB scale, the same range as its meter.
    drawTrace (lowBoostHistory, lowBoostColour, 0.0f, 18.0f);

    struct LegendEntry
    {
        juce::uint32 colour;
        bool dashed;
        const char* text;
    };

    const LegendEntry legend[] { { inputColour, false, "Input" },
                                 { outputColour, false, "Output" },
                                 { lowBoostColour, false, "Gain" },
                                 { lowThresholdColour, true, "Gain Thr." },
                                 { compThresholdColour, true, "Comp Thr." } };

    g.setFont (Fonts::withHeight (10.0f));
    // The legend sits 78 px in from the panel's right edge; five rows at 15 px each take up 75 px.
    const auto lx = panel.getRight() - 78.0f;
    auto rowY = panel.getY() + 8.0f;

    for (const auto& entry : legend)
    {
        const auto sy = rowY + 4.0f;

        // Dashed entries use the alpha of the compressor threshold line, and solid entries use the
        // alpha of the trace strokes.
        if (entry.dashed)
        {
            g.setColour (juce::Colour (entry.colour).withAlpha (0.75f));
            g.drawLine (lx, sy, lx + 5.0f, sy, 1.5f);
            g.drawLine (lx + 7.0f, sy, lx + 12.0f, sy, 1.5f);
        }
        else
        {
            g.setColour (juce::Colour (entry.colour).withAlpha (0.85f));
            g.drawLine (lx, sy, lx + 14.0f, sy, 2.0f);
        }

        g.setColour (juce::Colour (0xff8090a0));
        g.drawText (entry.text, (int) lx + 18, (int) rowY - 1, 56, 12, juce::Justification::centredLeft, false);
        rowY += 15.0f;
    }
}

void CorvelAudioProcessorEditor::resized()
{
    // Fixed pixel positions for the 800 by 600 size; only the title's width follows getWidth.
    inputMeter.setBounds (20, 20, 50, 280);
    inputGainLabel.setBounds (90, 20, 70, 12);
    inputGainSlider.setBounds (90, 52, 50, 248);
    lowThresholdLabel.setBounds (170, 20, 100, 12);
    lowThresholdSlider.setBounds (170, 32, 100, 120);
    lowGainLabel.setBounds (170, 182, 100, 12);
    lowGainSlider.setBounds (170, 194, 100, 120);
    lowBoostMeter.setBounds (290, 20, 50, 280);
    compThresholdLabel.setBounds (390, 20, 100, 12);
    compThresholdSlider.setBounds (390, 32, 100, 120);
    ratioLabel.setBounds (410, 182, 60, 12);
    ratioSlider.setBounds (410, 194, 60, 68);
    attackLabel.setBounds (500, 20, 60, 12);
    attackSlider.setBounds (500, 32, 60, 68);
    releaseLabel.setBounds (500, 120, 60, 12);
    releaseSlider.setBounds (500, 132, 60, 68);
    gainReductionMeter.setBounds (590, 20, 50, 280);
    makeupGainLabel.setBounds (660, 20, 70, 12);
    makeupGainSlider.setBounds (660, 52, 50, 248);
    outputMeter.setBounds (740, 20, 50, 280);
    titleLabel.setBounds (10, 570, getWidth() - 20, 24);
}

void CorvelAudioProcessorEditor::timerCallback()
{
    inputMeter.setLevel (audioProcessor.inputLevelDb.load());
    lowBoostMeter.setLevel (audioProcessor.lowBoostDb.load());
    gainReductionMeter.setLevel (audioProcessor.gainReductionDb.load());
    outputMeter.setLevel (audioProcessor.outputLevelDb.load());

    // The graph moves at half the meters' rate.
    if (++historyTickCounter < 2)
        return;

    // The counter goes back to zero, so the graph steps once for every two meter updates.
    historyTickCounter = 0;

    auto& parameters = audioProcessor.parameters;
    inputHistory.push_back (audioProcessor.inputLevelDb.load());
    outputHistory.push_back (audioProcessor.outputLevelDb.load());
    lowBoostHistory.push_back (audioProcessor.lowBoostDb.load());
    // The threshold histories hold the parameters' raw values in dB, so each dashed line follows
    // its knob on the graph's scale.
    lowThresholdHistory.push_back (parameters.getRawParameterValue (ParameterIds::lowThreshold)->load());
    compThresholdHistory.push_back (parameters.getRawParameterValue (ParameterIds::compThreshold)->load());

    // Every history gains one point per step and is trimmed the same way, so all five keep the
    // same length.
    for (auto* history : { &inputHistory, &outputHistory, &lowBoostHistory,
                           &lowThresholdHistory, &compThresholdHistory })
        trimHistory (*history);

    repaint();
}

// Used for each control's label and for the title. dontSendNotification keeps setting the text
// from notifying the label's listeners.
void CorvelAudioProcessorEditor::setupLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (Fonts::withHeight (12.0f));
    label.setColour (juce::Label::textColourId, juce::Colour (labelTextColour));
    addAndMakeVisible (label);
}
