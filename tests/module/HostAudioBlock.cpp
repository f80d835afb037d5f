/*
 * Fills one ProcessData for a realtime 32-bit call on a single stereo bus. The output shares the
 * input's channel pointers, so processing happens in place.
 */
#include "HostAudioBlock.h"

using namespace Steinberg;

HostAudioBlock::HostAudioBlock (std::vector<float>& left, std::vector<float>& right,
                                Vst::IParameterChanges* changes)
    : channels { left.data(), right.data() }
{
    input.numChannels = 2;
    input.channelBuffers32 = channels;
    output = input;

    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    // The block length comes from left alone, so right must be at least as long.
    data.numSamples = static_cast<int32> (left.size());
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &input;
    data.outputs = &output;
    data.inputParameterChanges = changes;
}
