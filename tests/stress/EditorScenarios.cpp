#include "HostedSession.h"
#include "Scenarios.h"

#include <thread>

namespace
{
constexpr int editorWidth = 800;
constexpr int editorHeight = 600;
} // namespace

// The user opens and closes the plug-in's window again and again while the
// track plays and automation moves the controls: the window's timer, its
// parameter attachments and the host's calls share the message thread, the
// audio runs on its own.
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

    for (int round = 0; round < 20 * context.rounds; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (session.getInstance().createEditorIfNeeded());

        if (! context.log.expect (editor != nullptr, name, "no editor"))
            break;

        context.log.expect (editor->getWidth() == editorWidth && editor->getHeight() == editorHeight, name,
                            "window of " + juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()));

        // Decorated, as DAWs show plug-in windows.
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        for (auto slice = context.random.nextInt (20); slice >= 0; --slice)
        {
            session.getParameters().automate (context.random, 0.2f);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
    }

    playing = false;
    audio.join();
}
