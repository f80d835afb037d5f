/*
 * Runs a table of out-of-range queries against a fresh instance, one test per row. The rows cover
 * parameter, bus, arrangement, unit, program, routing and MIDI mapping calls, using indices before
 * the first, at the count or far beyond, plus an unknown parameter ID. Each row holds a
 * captureless lambda that makes the call, and the result code it must return. After the call, the
 * test checks that in-range queries still succeed.
 */
#include "CaseName.h"
#include "InstanceFixture.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <limits>
#include <string>

using namespace Steinberg;

// A host that counts wrong, or reads a damaged project, asks for indices and
// IDs the plug-in never listed; each such call must be answered with an error.
namespace
{
// 1 << 30 is 1073741824, far past any list the plug-in reports.
constexpr int32 farBeyond = 1 << 30;
// The most negative int32, far below index 0.
constexpr int32 lowest = std::numeric_limits<int32>::min();
constexpr Vst::ParamID unknownId = 0x7fff0001;

struct QueryCase
{
    const char* name;
    // A plain function pointer, which the lambdas below convert to because none of them captures
    // anything.
    tresult (*call) (PluginInstance&);
    tresult expected;
};

tresult parameterInfoAt (PluginInstance& instance, int32 index)
{
    Vst::ParameterInfo info {};
    return instance.controller->getParameterInfo (index, info);
}

tresult busInfoAt (PluginInstance& instance, Vst::MediaType type, Vst::BusDirection direction, int32 index)
{
    Vst::BusInfo info {};
    return instance.component->getBusInfo (type, direction, index, info);
}

tresult busArrangementAt (PluginInstance& instance, Vst::BusDirection direction, int32 index)
{
    Vst::SpeakerArrangement arrangement {};
    return instance.processor->getBusArrangement (direction, index, arrangement);
}

// Takes any FUnknown, so the same helper can query units on the controller or on the component.
tresult unitInfoAt (FUnknown* object, int32 index)
{
    FUnknownPtr<Vst::IUnitInfo> units (object);
    Vst::UnitInfo info {};
    return units->getUnitInfo (index, info);
}

// The plug-in's one program list, as the controller lists it.
Vst::ProgramListInfo programList (PluginInstance& instance)
{
    FUnknownPtr<Vst::IUnitInfo> units (instance.controller);
    Vst::ProgramListInfo info {};
    // Uses EXPECT rather than ASSERT because this helper returns a value; a failure is recorded
    // and the zeroed info is still returned.
    EXPECT_EQ (units->getProgramListInfo (0, info), kResultOk);
    return info;
}

tresult programNameAt (PluginInstance& instance, Vst::ProgramListID listId, int32 index)
{
    FUnknownPtr<Vst::IUnitInfo> units (instance.controller);
    Vst::String128 name {};
    return units->getProgramName (listId, index, name);
}

tresult arrangeBuses (PluginInstance& instance, int32 numInputs, int32 numOutputs)
{
    // Two stereo entries on each side, so a count of 2 on either side reads valid arrays; the
    // plug-in has one bus each way, so the call must fail.
    Vst::SpeakerArrangement inputs[] = { Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo };
    Vst::SpeakerArrangement outputs[] = { Vst::SpeakerArr::kStereo, Vst::SpeakerArr::kStereo };
    return instance.processor->setBusArrangements (inputs, numInputs, outputs, numOutputs);
}

const QueryCase queryCases[] {
    { "ParameterInfoBeforeTheFirst", [] (PluginInstance& p) { return parameterInfoAt (p, -1); }, kInvalidArgument },
    { "ParameterInfoAtTheCount",
      [] (PluginInstance& p) { return parameterInfoAt (p, p.controller->getParameterCount()); }, kInvalidArgument },
    { "ParameterInfoFarBeyond", [] (PluginInstance& p) { return parameterInfoAt (p, farBeyond); }, kInvalidArgument },
    { "ParameterInfoAtLowestIndex", [] (PluginInstance& p) { return parameterInfoAt (p, lowest); }, kInvalidArgument },

    { "AudioInputBusInfoBeyond", [] (PluginInstance& p) { return busInfoAt (p, Vst::kAudio, Vst::kInput, 1); }, kResultFalse },
    { "AudioOutputBusInfoBeforeTheFirst",
      [] (PluginInstance& p) { return busInfoAt (p, Vst::kAudio, Vst::kOutput, -1); }, kResultFalse },
    { "EventBusInfo", [] (PluginInstance& p) { return busInfoAt (p, Vst::kEvent, Vst::kInput, 0); }, kResultFalse },
    { "BusInfoOfUnknownMediaType", [] (PluginInstance& p) { return busInfoAt (p, 7, Vst::kInput, 0); }, kResultFalse },

    { "InputArrangementBeyond", [] (PluginInstance& p) { return busArrangementAt (p, Vst::kInput, 1); }, kResultFalse },
    { "OutputArrangementBeforeTheFirst",
      [] (PluginInstance& p) { return busArrangementAt (p, Vst::kOutput, -1); }, kResultFalse },
    { "OutputArrangementFarBeyond",
      [] (PluginInstance& p) { return busArrangementAt (p, Vst::kOutput, farBeyond); }, kResultFalse },

    { "ActivateAudioBusBeyond",
      [] (PluginInstance& p) { return p.component->activateBus (Vst::kAudio, Vst::kInput, 1, true); }, kResultFalse },
    { "ActivateAudioBusBeforeTheFirst",
      [] (PluginInstance& p) { return p.component->activateBus (Vst::kAudio, Vst::kOutput, -1, true); }, kResultFalse },
    { "ActivateEventBus",
      [] (PluginInstance& p) { return p.component->activateBus (Vst::kEvent, Vst::kInput, 0, true); }, kResultFalse },

    { "ArrangeTwoInputBuses", [] (PluginInstance& p) { return arrangeBuses (p, 2, 1); }, kResultFalse },
    { "ArrangeTwoOutputBuses", [] (PluginInstance& p) { return arrangeBuses (p, 1, 2); }, kResultFalse },

    { "ControllerUnitInfoAtTheCount",
      [] (PluginInstance& p) { return unitInfoAt (p.controller, FUnknownPtr<Vst::IUnitInfo> (p.controller)->getUnitCount()); },
      kResultFalse },
    { "ControllerUnitInfoBeforeTheFirst", [] (PluginInstance& p) { return unitInfoAt (p.controller, -1); }, kResultFalse },
    { "ComponentUnitInfoAtLowestIndex", [] (PluginInstance& p) { return unitInfoAt (p.component, lowest); }, kResultFalse },

    { "ProgramListInfoBeyond",
      [] (PluginInstance& p)
      {
          Vst::ProgramListInfo info {};
          // Index 1 is one past the single program list.
          return FUnknownPtr<Vst::IUnitInfo> (p.controller)->getProgramListInfo (1, info);
      },
      kResultFalse },
    { "ProgramNameAtTheCount",
      [] (PluginInstance& p)
      {
          const auto list = programList (p);
          // programCount is the first program index past the list.
          return programNameAt (p, list.id, list.programCount);
      },
      kResultFalse },
    { "ProgramNameBeforeTheFirst", [] (PluginInstance& p) { return programNameAt (p, programList (p).id, -1); }, kResultFalse },
    { "ProgramNameOfUnknownList", [] (PluginInstance& p) { return programNameAt (p, programList (p).id + 1, 0); }, kResultFalse },
    { "ProgramPitchNameBeyond",
      [] (PluginInstance& p)
      {
          Vst::String128 name {};
          // Pitch names are expected to be unimplemented, so the answer is kNotImplemented
          // whatever the arguments.
          return FUnknownPtr<Vst::IUnitInfo> (p.controller)->getProgramPitchName (programList (p).id, farBeyond, 200, name);
      },
      kNotImplemented },

    { "RoutingOfABusBeyond",
      [] (PluginInstance& p)
      {
          // RoutingInfo holds media type, bus index and channel; only the bus index is out of
          // range, and routing is expected to be unimplemented.
          Vst::RoutingInfo in { Vst::kAudio, farBeyond, -1 }, out {};
          return p.component->getRoutingInfo (in, out);
      },
      kNotImplemented },
    { "MidiControllerOfAChannelBeyond",
      [] (PluginInstance& p)
      {
          Vst::ParamID id = 0;
          // Bus index farBeyond, with channel and controller number both 1000.
          return FUnknownPtr<Vst::IMidiMapping> (p.controller)->getMidiControllerAssignment (farBeyond, 1000, 1000, id);
      },
      kResultFalse },

    { "StringOfUnknownParameter",
      [] (PluginInstance& p)
      {
          Vst::String128 text {};
          return p.controller->getParamStringByValue (unknownId, 0.5, text);
      },
      kResultFalse },
    { "ValueOfUnknownParameter",
      [] (PluginInstance& p)
      {
          // The text "1" is a valid number, so only the unknown ID can cause the refusal.
          Vst::String128 text { '1', 0 };
          Vst::ParamValue value = 0.0;
          return p.controller->getParamValueByString (unknownId, text, value);
      },
      kResultFalse },
    { "SetUnknownParameter", [] (PluginInstance& p) { return p.controller->setParamNormalized (unknownId, 0.5); }, kResultFalse },
};

class OutOfRangeQueryTest : public InstanceFixture, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P (OutOfRangeQueryTest, IsAnsweredWithAnError)
{
    // Parameter info rows expect kInvalidArgument; the others expect kResultFalse or
    // kNotImplemented, as each row states.
    EXPECT_EQ (GetParam().call (instance), GetParam().expected);

    // The instance answers in-range calls as before.
    Vst::ParameterInfo info {};
    EXPECT_EQ (instance.controller->getParameterInfo (0, info), kResultOk);
    Vst::SpeakerArrangement arrangement {};
    EXPECT_EQ (instance.processor->getBusArrangement (Vst::kInput, 0, arrangement), kResultOk);
    // Input bus 0 must still report stereo.
    EXPECT_EQ (arrangement, Vst::SpeakerArr::kStereo);
}

INSTANTIATE_TEST_SUITE_P (Calls, OutOfRangeQueryTest, ::testing::ValuesIn (queryCases), CaseName());
} // namespace
