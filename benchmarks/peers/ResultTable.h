#pragma once

#include "HostedContender.h"

// The figures as a Markdown table, ready to paste into the performance notes.
namespace ResultTable
{
// The first contender is the reference the ratios are taken against.
juce::String format (const std::vector<std::unique_ptr<HostedContender>>& contenders,
                     const std::vector<double>& nanosecondsPerFrame);
} // namespace ResultTable
