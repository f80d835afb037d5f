/*
 * Tests the editor's sliders and labels against the processor's parameters, with the fixture
 * opening a fresh editor for each test. It checks their styles, look-and-feels, ranges and label
 * text, and how moving, typing, clicking, wheeling or host automation keep a slider, its text box
 * and its parameter in step. Helpers in the anonymous namespace find a slider's text box, build
 * mouse events and type text through the box's editor. Two listener classes count the slider's
 * value notifications and what the processor reports to the host. Binding rows pair a control with
 * its parameter, a plain value and the exact text its box shows, and each test loops over a table
 * of them under SCOPED_TRACE.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

#include <functional>
#include <limits>
#include <thread>

namespace
{
// Takes the slider's first Label child as its text box. A slider without one throws logic_error
// instead of returning null, so the test fails rather than crashing.
juce::Label& textBoxOf (juce::Slider& slider)
{
    for (auto* component : slider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (component))
            return *label;

    throw std::logic_error ("slider has no text box");
}

// Builds an event at the component's centre, with the component as both target and originator and
// one timestamp for the event and its mouse-down, so a test can call the slider's mouse handlers
// directly. A count of 2 marks a double-click; the wheel test passes 0.
juce::MouseEvent clickOn (juce::Component& component, juce::ModifierKeys modifiers, int numberOfClicks)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();

    return { juce::Desktop::getInstance().getMainMouseSource(), centre, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, numberOfClicks, false };
}

// Commits text the way a user does: it opens the label's editor, replaces its text and closes it
// with hideEditor (false), which keeps the typed contents rather than discarding them.
void typeInto (juce::Slider& slider, const juce::String& text)
{
    auto& box = textBoxOf (slider);
    box.showEditor();
    // A failed ASSERT returns only from this helper, before setText could touch a null editor; the
    // calling test still records the failure.
    ASSERT_NE (box.getCurrentTextEditor(), nullptr);
    box.getCurrentTextEditor()->setText (text);
    box.hideEditor (false);
}

// Counts the notifications of a slider's value. A value that never settles
// notifies again from each notification, for ever; past a bound the counter
// gives the value a number, so that the test ends and reports it.
class ValueNotifications : private juce::Value::Listener
{
public:
    explicit ValueNotifications (juce::Slider& slider) : watched (slider.getValueObject()) { watched.addListener (this); }
    ~ValueNotifications() override { watched.removeListener (this); }

    int count = 0;

private:
    void valueChanged (juce::Value&) override
    {
        // The counter keeps rising past the thousandth call, so a test that expects one
        // notification still fails once the loop has been ended this way.
        if (++count == 1000)
            watched = 0.0;
    }

    // Copied from the slider's value object, this Value shares the slider's underlying value, so
    // assigning it writes the slider's value.
    juce::Value watched;
};

// What the processor hands on to the host: the gestures and the changed values.
class HostReports : private juce::AudioProcessorListener
{
public:
    explicit HostReports (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostReports() override { processor.removeListener (this); }

    int gestures = 0;
    int changes = 0;

private:
    // Every parameter change the processor passes on counts once, whatever the index or value;
    // general processor changes are ignored.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Only gesture beginnings are counted; ends are not overridden.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }

    juce::AudioProcessor& processor;
};
} // namespace

class EditorControls : public EditorFixture
{
protected:
    // A control, its parameter, and a value with the text its box shows for it.
    struct Binding
    {
        Child slider;
        const char* parameterId;
        // In the parameter's plain units, which are also the slider's.
        double value;
        // Compared exactly with the text box, so decimals and switch names must match character
        // for character.
        const char* text;
    };

    // Goes through the fixture's child, which throws if the child at that index is not a Slider.
    juce::Slider& slider (Child index) { return child<juce::Slider> (index); }
};

TEST_F (EditorControls, EachControlIsSetUpForItsParameter)
{
    enum class Kind { fader, knob, toggle };

    struct Control
    {
        Child slider, label;
        const char* labelText;
        Kind kind;
        int textBoxWidth, textBoxHeight;
        double minimum, maximum, interval;
    };

    // Each row gives the slider and its label, the label text, the control kind, the text box
    // width and height, and the range with its step.
    const std::vector<Control> controls {
        { inputGainSlider, inputGainLabel, "Input Gain", Kind::fader, 60, 20, -12.0, 12.0, 0.1 },
        { lowGainSlider, lowGainLabel, "Low Gain", Kind::knob, 100, 20, 0.0, 18.0, 0.1 },
        { lowThresholdSlider, lowThresholdLabel, "Low Threshold", Kind::knob, 100, 20, -48.0, -12.0, 0.1 },
        { compThresholdSlider, compThresholdLabel, "Threshold", Kind::knob, 100, 20, -48.0, 0.0, 0.1 },
        { ratioSlider, ratioLabel, "Ratio", Kind::toggle, 60, 18, 0.0, 2.0, 1.0 },
        { attackSlider, attackLabel, "Attack", Kind::toggle, 60, 18, 0.0, 1.0, 1.0 },
        { releaseSlider, releaseLabel, "Release", Kind::toggle, 60, 18, 0.0, 1.0, 1.0 },
        { makeupGainSlider, makeupGainLabel, "Makeup Gain", Kind::fader, 60, 20, -12.0, 12.0, 0.1 },
    };

    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.labelText);
        auto& s = slider (control.slider);
        auto& lookAndFeel = s.getLookAndFeel();

        // Faders and toggles share the LinearVertical style and are told apart only by the type of
        // their look-and-feel.
        switch (control.kind)
        {
            case Kind::fader:
                EXPECT_EQ (s.getSliderStyle(), juce::Slider::LinearVertical);
                EXPECT_NE (dynamic_cast<FaderLookAndFeel*> (&lookAndFeel), nullptr);
                break;
            case Kind::knob:
                EXPECT_EQ (s.getSliderStyle(), juce::Slider::Rotary);
                EXPECT_NE (dynamic_cast<KnobLookAndFeel*> (&lookAndFeel), nullptr);
                break;
            case Kind::toggle:
                EXPECT_EQ (s.getSliderStyle(), juce::Slider::LinearVertical);
                EXPECT_NE (dynamic_cast<ToggleLookAndFeel*> (&lookAndFeel), nullptr);
                break;
        }

        EXPECT_EQ (s.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        // Only the toggles' text boxes are read-only.
        EXPECT_EQ (s.isTextBoxEditable(), control.kind != Kind::toggle);
        EXPECT_EQ (s.getTextBoxWidth(), control.textBoxWidth);
        EXPECT_EQ (s.getTextBoxHeight(), control.textBoxHeight);
        EXPECT_EQ (s.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::transparentBlack);
        EXPECT_TRUE (s.isScrollWheelEnabled());
        EXPECT_DOUBLE_EQ (s.getMinimum(), control.minimum);
        EXPECT_DOUBLE_EQ (s.getMaximum(), control.maximum);
        // A tolerance is used because a step such as 0.1 has no exact binary form.
        EXPECT_NEAR (s.getInterval(), control.interval, 1e-6);

        auto& label = child<juce::Label> (control.label);
        EXPECT_EQ (label.getText(), control.labelText);
    }

    // The two gain faders share one look-and-feel object, while the two knobs, and the attack and
    // release toggles, each have their own.
    EXPECT_EQ (&slider (inputGainSlider).getLookAndFeel(), &slider (makeupGainSlider).getLookAndFeel());
    EXPECT_NE (&slider (lowGainSlider).getLookAndFeel(), &slider (lowThresholdSlider).getLookAndFeel());
    EXPECT_NE (&slider (attackSlider).getLookAndFeel(), &slider (releaseSlider).getLookAndFeel());
}

TEST_F (EditorControls, LabelsAndTitleShareOneStyle)
{
    for (const auto index : { inputGainLabel, lowGainLabel, lowThresholdLabel, compThresholdLabel,
                              ratioLabel, attackLabel, releaseLabel, makeupGainLabel, titleLabel })
    {
        SCOPED_TRACE (index);
        auto& label = child<juce::Label> (index);
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 12.0f);
        // Every label, the title included, uses this one text colour.
        EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xffaabbcc));
        EXPECT_FALSE (label.isEditable());
    }

    // The exact title text, product name and version included.
    EXPECT_EQ (child<juce::Label> (titleLabel).getText(), "Corvel-One 1.2.0");
}

TEST_F (EditorControls, MovingAControlSetsItsParameter)
{
    const std::vector<Binding> moves {
        { inputGainSlider, ParameterIds::inputGain, 4.5, "4.5" },
        { lowGainSlider, ParameterIds::lowGain, 12.3, "12.3" },
        { lowThresholdSlider, ParameterIds::lowThreshold, -40.0, "-40.0" },
        { compThresholdSlider, ParameterIds::compThreshold, -6.0, "-6.0" },
        { ratioSlider, ParameterIds::compRatio, 2.0, "Limiter" },
        { attackSlider, ParameterIds::compAttack, 1.0, "Slow" },
        { releaseSlider, ParameterIds::compRelease, 1.0, "Slow" },
        { makeupGainSlider, ParameterIds::makeupGain, -3.2, "-3.2" },
    };

    for (const auto& move : moves)
    {
        SCOPED_TRACE (move.parameterId);
        auto& s = slider (move.slider);
        // With a synchronous notification, listeners run before setValue returns, so the parameter
        // can be checked without pumping messages.
        s.setValue (move.value, juce::sendNotificationSync);

        // The tolerance covers the parameter's float storage, for example 12.3 read back as a
        // float.
        EXPECT_NEAR (parameterValue (move.parameterId), move.value, 1e-4);
        EXPECT_EQ (textBoxOf (s).getText(), move.text);
    }
}

TEST_F (EditorControls, AParameterChangedElsewhereMovesItsControl)
{
    const std::vector<Binding> changes {
        { inputGainSlider, ParameterIds::inputGain, -7.5, "-7.5" },
        { lowGainSlider, ParameterIds::lowGain, 0.0, "0.0" },
        { lowThresholdSlider, ParameterIds::lowThreshold, -12.0, "-12.0" },
        { compThresholdSlider, ParameterIds::compThreshold, -48.0, "-48.0" },
        { ratioSlider, ParameterIds::compRatio, 1.0, "Hard" },
        { attackSlider, ParameterIds::compAttack, 1.0, "Slow" },
        { releaseSlider, ParameterIds::compRelease, 1.0, "Slow" },
        { makeupGainSlider, ParameterIds::makeupGain, 11.9, "11.9" },
    };

    // Host automation arrives on a thread of the host's; the control follows on the message thread.
    std::thread host ([&]
    {
        for (const auto& change : changes)
            setParameter (change.parameterId, (float) change.value);
    });
    // Joining first means all eight changes are made before any message is delivered; the pump
    // then delivers what they posted to the controls.
    host.join();
    pumpMessages (100);

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.parameterId);
        auto& s = slider (change.slider);
        EXPECT_NEAR (s.getValue(), change.value, 1e-4);
        EXPECT_EQ (textBoxOf (s).getText(), change.text);
    }

    // This change is made on the test thread, which is the message thread, and the box is read at
    // once with no pump in between.
    setParameter (ParameterIds::compRelease, 0.0f);
    EXPECT_EQ (textBoxOf (slider (releaseSlider)).getText(), "Fast");
}

TEST_F (EditorControls, TypedValuesAreLimitedAndSnapped)
{
    struct Entry
    {
        const char* typed;
        Binding result;
    };

    // Worked cases: 30 and -100 clamp to the gain range of -12 to 12, and 0 clamps to the low
    // threshold's maximum of -12. 2.34 snaps down to the 0.1 step at 2.3, and -3.47 rounds to
    // -3.5.
    const std::vector<Entry> entries {
        { "30", { inputGainSlider, ParameterIds::inputGain, 12.0, "12.0" } },
        { "-100", { makeupGainSlider, ParameterIds::makeupGain, -12.0, "-12.0" } },
        { "2.34", { lowGainSlider, ParameterIds::lowGain, 2.3, "2.3" } },
        { "0", { lowThresholdSlider, ParameterIds::lowThreshold, -12.0, "-12.0" } },
        { "-3.47", { compThresholdSlider, ParameterIds::compThreshold, -3.5, "-3.5" } },
    };

    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.typed);
        auto& s = slider (entry.result.slider);
        typeInto (s, entry.typed);

        // The typed value must reach the parameter, the slider and the box's text alike.
        EXPECT_NEAR (parameterValue (entry.result.parameterId), entry.result.value, 1e-4);
        EXPECT_NEAR (s.getValue(), entry.result.value, 1e-4);
        EXPECT_EQ (textBoxOf (s).getText(), entry.result.text);
    }
}

TEST_F (EditorControls, OnlyTheSwitchTextBoxesRefuseTyping)
{
    // The ratio is moved off its default first, so the "Hard" text below shows a box that was
    // refreshed while read-only.
    setParameter (ParameterIds::compRatio, 1.0f);

    for (const auto index : { ratioSlider, attackSlider, releaseSlider })
    {
        SCOPED_TRACE (index);
        EXPECT_FALSE (textBoxOf (slider (index)).isEditable());
    }

    for (const auto index : { inputGainSlider, lowGainSlider, lowThresholdSlider, compThresholdSlider, makeupGainSlider })
    {
        SCOPED_TRACE (index);
        // The numeric boxes open for typing on a single click, not only a double-click.
        EXPECT_TRUE (textBoxOf (slider (index)).isEditableOnSingleClick());
    }

    EXPECT_EQ (textBoxOf (slider (ratioSlider)).getText(), "Hard");
    EXPECT_EQ (textBoxOf (slider (attackSlider)).getText(), "Fast");
}

TEST_F (EditorControls, DoubleClickAndAltClickReturnToTheDefault)
{
    const std::vector<Binding> defaults {
        { inputGainSlider, ParameterIds::inputGain, 0.0, "0.0" },
        { lowGainSlider, ParameterIds::lowGain, 6.0, "6.0" },
        { lowThresholdSlider, ParameterIds::lowThreshold, -24.0, "-24.0" },
        { compThresholdSlider, ParameterIds::compThreshold, 0.0, "0.0" },
        { ratioSlider, ParameterIds::compRatio, 0.0, "Soft" },
        { attackSlider, ParameterIds::compAttack, 0.0, "Fast" },
        { releaseSlider, ParameterIds::compRelease, 0.0, "Fast" },
        { makeupGainSlider, ParameterIds::makeupGain, 0.0, "0.0" },
    };

    // Runs every control once with a double-click and once with an alt-click.
    for (const auto& clickWithAlt : { false, true })
    {
        for (const auto& control : defaults)
        {
            SCOPED_TRACE (juce::String (control.parameterId) + (clickWithAlt ? " alt-click" : " double-click"));
            auto& s = slider (control.slider);
            // The slider is moved away from its default first, to its maximum, or to its minimum
            // where the default is the maximum, so that a return to the default can be seen. For
            // example, the ratio goes from 0 to 2.
            s.setValue (juce::approximatelyEqual (s.getMaximum(), control.value) ? s.getMinimum() : s.getMaximum(),
                        juce::sendNotificationSync);
            // If moving the slider left the parameter at its default, the click would prove
            // nothing, so the test stops here.
            ASSERT_NE (parameterValue (control.parameterId), (float) control.value);

            if (clickWithAlt)
            {
                // An alt-click is a single-click mouseDown and mouseUp pair with alt and the left
                // button held.
                const auto click = clickOn (s, juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier, 1);
                s.mouseDown (click);
                s.mouseUp (click);
            }
            else
            {
                // A double-click is delivered to the handler with a click count of 2 and no
                // preceding press.
                s.mouseDoubleClick (clickOn (s, juce::ModifierKeys::leftButtonModifier, 2));
            }

            EXPECT_NEAR (parameterValue (control.parameterId), control.value, 1e-4);
            EXPECT_EQ (textBoxOf (s).getText(), control.text);
        }
    }
}

TEST_F (EditorControls, WheelMovesEveryControlByAtLeastOneStep)
{
    juce::MouseWheelDetails wheel {};
    // A small wheel movement, far less than a notch, which must still move each control by a full
    // step.
    wheel.deltaY = 1.0f / 64.0f;

    for (const auto index : { inputGainSlider, lowGainSlider, lowThresholdSlider, compThresholdSlider,
                              ratioSlider, attackSlider, releaseSlider, makeupGainSlider })
    {
        SCOPED_TRACE (index);
        auto& s = slider (index);
        s.setValue (s.getMinimum(), juce::sendNotificationSync);

        s.mouseWheelMove (clickOn (s, {}, 0), wheel);

        // For example, input gain starting at -12.0 must reach at least -11.9, less the tolerance.
        EXPECT_GE (s.getValue(), s.getMinimum() + s.getInterval() - 1e-4);
    }
}

TEST_F (EditorControls, NotANumberLeavesTheValue)
{
    // The text box reads what is typed through the parameter; code, such as
    // an accessibility client's, sets the number itself.
    struct Entry
    {
        const char* name;
        std::function<void (juce::Slider&)> enter;
    };

    // Two ways of entering NaN: typed text, which the box reads through the parameter, and a
    // direct setValue.
    const std::vector<Entry> entries {
        { "typed", [] (juce::Slider& s) { typeInto (s, "nan"); } },
        { "set", [] (juce::Slider& s) { s.setValue (std::numeric_limits<double>::quiet_NaN(), juce::sendNotificationSync); } },
    };

    // Only the five numeric controls, whose boxes accept typing.
    const std::vector<Binding> settings {
        { inputGainSlider, ParameterIds::inputGain, 4.5, "4.5" },
        { lowGainSlider, ParameterIds::lowGain, 12.3, "12.3" },
        { lowThresholdSlider, ParameterIds::lowThreshold, -40.0, "-40.0" },
        { compThresholdSlider, ParameterIds::compThreshold, -6.0, "-6.0" },
        { makeupGainSlider, ParameterIds::makeupGain, -3.2, "-3.2" },
    };

    for (const auto& entry : entries)
    {
        for (const auto& setting : settings)
        {
            SCOPED_TRACE (juce::String (setting.parameterId) + " " + entry.name);
            auto& s = slider (setting.slider);
            // A known value is set before the listeners exist, so they count only what entering
            // NaN causes.
            s.setValue (setting.value, juce::sendNotificationSync);

            const ValueNotifications notifications (s);
            const HostReports reports (processor);
            entry.enter (s);
            // Messages are pumped for 300 ms so any updates posted, including a loop of
            // notifications, have time to run before the counts are read.
            pumpMessages (300);

            // NaN may cause at most one slider notification. It reaches the host as neither a
            // gesture nor a change, and leaves the parameter, the slider and the text as they
            // were.
            EXPECT_LE (notifications.count, 1);
            EXPECT_EQ (reports.gestures, 0);
            EXPECT_EQ (reports.changes, 0);
            EXPECT_NEAR (parameterValue (setting.parameterId), setting.value, 1e-4);
            EXPECT_NEAR (s.getValue(), setting.value, 1e-4);
            EXPECT_EQ (textBoxOf (s).getText(), setting.text);
        }
    }
}
