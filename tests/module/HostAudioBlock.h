#pragma once

#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <vector>

// One process call's data as a host lays it out: non-interleaved stereo, the
// output written in place of the input. A test may bend the data before the call.
class HostAudioBlock
{
public:
    HostAudioBlock (std::vector<float>& left, std::vector<float>& right,
                    Steinberg::Vst::IParameterChanges* changes = nullptr);

    HostAudioBlock (const HostAudioBlock&) = delete;
    HostAudioBlock& operator= (const HostAudioBlock&) = delete;

    Steinberg::Vst::ProcessData data {};

private:
    float* channels[2];
    Steinberg::Vst::AudioBusBuffers input {};
    Steinberg::Vst::AudioBusBuffers output {};
};
