#include "HostedSession.h"
#include "Scenarios.h"

#include <thread>

namespace
{
constexpr int editorWidth = 800;
constexpr int editorHeight = 600;

// Enough opens and closes in one round to meet, nearly always, a fault that
// shows once in fifty of them.
constexpr int opensPerRound = 200;

// Most opens are a glance, closed again within a frame or two, which is when
// a close meets whatever the window has only just sent to the display; one in
// ten stays open while the automation plays.
int dispatchSlices (juce::Random& random)
{
    return random.nextInt (10) == 0 ? random.nextInt (20) : random.nextInt (2);
}
} // namespace

// The user opens and closes the plug-in's window again and again, mostly at a
// glance, while the track plays and automation moves the controls: the
// window's timer, its parameter attachments and the host's calls share the
// message thread, the audio runs on its own.
void Scenarios::openEditorWhilePlaying (Context& context)
{
    const juce::String name ("editor opened while playing");

    if (! context.log.expect (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty(),
                              name, "no display to open the editor on; run under xvfb-run"))
        return;

    HostedSession session (context.host, context.log, name, BlockRunner::Checks::finiteOnly);

    if (! session.isReady())
        return;

    session.activate (48000.0, 512);

    std::atomic<bool> playing { true };
    std::thread audio ([&session, &playing, seed = context.random.nextInt64()]
                       {
                           juce::Random random (seed);

                           while (playing)
                               session.play (random, 16, 0.0f);
                       });

    for (int round = 0; round < opensPerRound * context.rounds; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (session.getInstance().createEditorIfNeeded());

        if (! context.log.expect (editor != nullptr, name, "no editor"))
            break;

        context.log.expect (editor->getWidth() == editorWidth && editor->getHeight() == editorHeight, name,
                            "window of " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));

        // Decorated, as DAWs show plug-in windows.
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        for (auto slice = dispatchSlices (context.random); slice >= 0; --slice)
        {
            session.getParameters().automate (context.random, 0.2f);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
    }

    playing = false;
    audio.join();
}
