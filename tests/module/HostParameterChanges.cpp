/*
 * Holds host-side parameter changes as one queue per parameter ID, each keeping its points in the
 * order they were added. The plug-in reads them back by index. add finds or creates the
 * parameter's queue and then appends a point to it.
 */
#include "HostParameterChanges.h"

using namespace Steinberg;

int32 PLUGIN_API HostParamValueQueue::getPointCount()
{
    return static_cast<int32> (points.size());
}

tresult PLUGIN_API HostParamValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    // An out-of-range index returns kInvalidArgument and leaves both outputs untouched.
    if (index < 0 || index >= getPointCount())
        return kInvalidArgument;

    std::tie (sampleOffset, value) = points[static_cast<size_t> (index)];
    return kResultOk;
}

// Appends without sorting or merging, so the returned index is the point count before the append:
// 0 for the first point.
tresult PLUGIN_API HostParamValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    index = getPointCount();
    points.emplace_back (sampleOffset, value);
    return kResultOk;
}

void HostParameterChanges::add (Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = 0;
    addParameterData (id, index)->addPoint (sampleOffset, value, index);
}

int32 PLUGIN_API HostParameterChanges::getParameterCount()
{
    return static_cast<int32> (queues.size());
}

Vst::IParamValueQueue* PLUGIN_API HostParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;

    return queues[static_cast<size_t> (index)].get();
}

// The linear search returns the existing queue for a repeated ID, so two adds for one parameter
// land in one queue. Only a new ID appends a queue, at index equal to the old count.
Vst::IParamValueQueue* PLUGIN_API HostParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    for (size_t i = 0; i < queues.size(); ++i)
    {
        if (queues[i]->getParameterId() == id)
        {
            index = static_cast<int32> (i);
            return queues[i].get();
        }
    }

    index = getParameterCount();
    queues.push_back (std::make_unique<HostParamValueQueue> (id));
    return queues.back().get();
}
