#pragma once

#include "PluginInstance.h"

#include <map>
#include <vector>

// What a host sees of an instance's settings: every parameter's normalised
// value on the controller, by ID.
using Values = std::map<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>;

Values valuesOf (Steinberg::Vst::IEditController& controller);

// Ends of the switches, a quarter of the way up every fader and knob: all on
// their parameters' grids, and none of them a default.
Values settingsAwayFromDefaults (Steinberg::Vst::IEditController& controller);

void changeSettings (Steinberg::Vst::IEditController& controller, const Values& values);

void expectValues (Steinberg::Vst::IEditController& controller, const Values& expected);

Steinberg::Vst::ParamID bypassId (Steinberg::Vst::IEditController& controller);

// The component's getState into a well-behaved stream, as a host saves a project.
std::vector<char> hostState (PluginInstance& instance);
