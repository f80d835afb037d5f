#pragma once

#include "HostedContender.h"

// Times every contender on the same material, one pass each per round, so that
// any drift of the machine during the run falls on all of them alike.
class SideBySideRun
{
public:
    SideBySideRun (std::vector<std::unique_ptr<HostedContender>>& contenders,
                   const juce::AudioBuffer<float>& material,
                   int blockSize);

    // The median over the rounds of each contender's nanoseconds per stereo
    // frame, in the contenders' order. An untimed first round lets parameter
    // changes land and caches fill.
    std::vector<double> medianNanosecondsPerFrame (int rounds);

private:
    std::vector<std::unique_ptr<HostedContender>>& contenders;
    const juce::AudioBuffer<float>& material;
    double framesPerPass;
};
