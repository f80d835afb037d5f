/*
 * Implements the fixture's lifecycle and helpers. SetUp has the processor create its editor, and
 * TearDown destroys it. The editor's timer is stopped, so graph histories advance only when a test
 * calls timerCallback through tick. Parameters are written through their normalised value and read
 * back in plain units, and pumpMessages runs the message queue for a fixed span of wall-clock
 * time.
 */
#include "EditorFixture.h"

namespace juce
{
// The framework's own message-loop step; its public dispatch loop exists only in builds that permit modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void EditorFixture::SetUp()
{
    openEditor();
}

void EditorFixture::TearDown()
{
    closeEditor();
}

void EditorFixture::openEditor()
{
    auto* created = processor.createEditorIfNeeded();
    editor.reset (dynamic_cast<CorvelAudioProcessorEditor*> (created));
    ASSERT_NE (editor, nullptr);

    // Only the tests' own calls advance the histories.
    editor->stopTimer();
}

void EditorFixture::closeEditor()
{
    editor.reset();
}

void EditorFixture::tick (int count)
{
    for (int i = 0; i < count; ++i)
        editor->timerCallback();
}

void EditorFixture::setParameter (const char* id, float plainValue)
{
    auto* parameter = processor.parameters.getParameter (id);
    // convertTo0to1 maps the plain value into the parameter's normalised range before it is set,
    // the way a host sends it.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float EditorFixture::parameterValue (const char* id) const
{
    return processor.parameters.getRawParameterValue (id)->load();
}

void EditorFixture::pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    // When the queue is empty, a 1 ms sleep keeps the loop from spinning until the deadline.
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

juce::Image EditorFixture::paintEditorSurface() const
{
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
    juce::Graphics g (image);
    // Calls only the editor's own paint, so child components such as sliders are left out of the
    // image.
    editor->paint (g);
    return image;
}

juce::Image EditorFixture::snapshotOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds());
}
