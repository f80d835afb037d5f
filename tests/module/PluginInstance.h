#pragma once

#include "HostApplication.h"
#include "PluginModule.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <string>
#include <vector>

// The module shared by every test, loaded once as a host does at start-up.
const PluginModule& loadedModule();

// One plug-in instance as a host builds it: component and controller from the
// factory, both initialised with the host context and connected to each other.
class PluginInstance
{
public:
    PluginInstance();
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    bool isValid() const { return component != nullptr && controller != nullptr && processor != nullptr; }

    // setupProcessing, then activate() with that set-up.
    bool activate (double sampleRate, int maxBlockSize);
    // activateBus on both main buses, setActive(true), setProcessing(true), with
    // whatever set-up the processor holds.
    bool activate();
    void deactivate();

    // Terminates, disconnects and releases everything, as a host closing the
    // plug-in does; true when every object was deleted and no reference to the
    // host context is left behind.
    bool shutDown();

    // As a host reopening a project: the component's setState, then the
    // controller's setComponentState with the same data. Returns what the
    // component's setState answered.
    void restoreState (const std::vector<char>& bytes);
    Steinberg::tresult restoreState (Steinberg::IBStream& stream);

    // The host knows the parameters only by the IDs and titles the controller
    // lists; kNoParamId when no parameter has the title.
    Steinberg::Vst::ParamID parameterIdOf (const std::string& title) const;

    // One process call on non-interleaved stereo audio, in place of the host's buffers.
    Steinberg::tresult process (std::vector<float>& left, std::vector<float>& right,
                                Steinberg::Vst::IParameterChanges* changes = nullptr);

    HostApplication host;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;

private:
    void connect (bool shouldConnect);

    bool active = false;
};
