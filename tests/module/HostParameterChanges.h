#pragma once

#include "HostObject.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <memory>
#include <utility>
#include <vector>

// The points of one parameter within one process call, as a host queues them.
class HostParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit HostParamValueQueue (Steinberg::Vst::ParamID parameterId) : id (parameterId) {}

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override;
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;

private:
    Steinberg::Vst::ParamID id;
    std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> points;
};

// The parameter changes handed to one process call, one queue per parameter.
class HostParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    // Queues a normalised value at a sample offset of the coming block.
    void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

private:
    std::vector<std::unique_ptr<HostParamValueQueue>> queues;
};
