/*
 * Helpers for state tests that walk the controller's parameter list. They read every value into a
 * map by ID, build non-default settings, apply and compare them, find the bypass parameter and
 * capture the getState bytes.
 */
#include "ParameterValues.h"

#include "MemoryStream.h"

#include <gtest/gtest.h>

using namespace Steinberg;

namespace
{
template <typename Function>
void forEachParameter (Vst::IEditController& controller, Function&& function)
{
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        // The result is ignored, so info stays zeroed if the call fails.
        controller.getParameterInfo (i, info);
        function (info);
    }
}
} // namespace

Values valuesOf (Vst::IEditController& controller)
{
    Values values;
    forEachParameter (controller, [&] (const Vst::ParameterInfo& info)
                      { values[info.id] = controller.getParamNormalized (info.id); });
    return values;
}

Values settingsAwayFromDefaults (Vst::IEditController& controller)
{
    Values values;
    forEachParameter (controller, [&] (const Vst::ParameterInfo& info)
                      { values[info.id] = info.stepCount > 0 ? 1.0 : 0.25; });
    return values;
}

void changeSettings (Vst::IEditController& controller, const Values& values)
{
    // Return codes are ignored, and the map applies values in ascending ID order.
    for (const auto& [id, value] : values)
        controller.setParamNormalized (id, value);
}

void expectValues (Vst::IEditController& controller, const Values& expected)
{
    // Only IDs the controller lists are compared, and at throws if expected lacks one of them.
    for (const auto& [id, value] : valuesOf (controller))
        EXPECT_NEAR (value, expected.at (id), 1.0e-6) << "parameter " << id;
}

Vst::ParamID bypassId (Vst::IEditController& controller)
{
    auto id = Vst::kNoParamId;
    forEachParameter (controller, [&] (const Vst::ParameterInfo& info)
                      {
                          // Only the first bypass-flagged parameter counts; if there is none,
                          // kNoParamId is returned.
                          if (id == Vst::kNoParamId && (info.flags & Vst::ParameterInfo::kIsBypass) != 0)
                              id = info.id;
                      });
    return id;
}

std::vector<char> hostState (PluginInstance& instance)
{
    MemoryStream stream;
    EXPECT_EQ (instance.component->getState (&stream), kResultOk);
    return stream.getBytes();
}
