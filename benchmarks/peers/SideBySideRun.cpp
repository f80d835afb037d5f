#include "SideBySideRun.h"

#include <algorithm>

namespace
{
// Takes a copy because nth_element reorders it. For an even count, the lower middle value is the
// largest one before middle: {4, 1, 3, 2} puts 3 at middle and 2 below it, giving 2.5.
double median (std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t> (values.size() / 2);
    std::nth_element (values.begin(), middle, values.end());

    if (values.size() % 2 != 0)
        return *middle;

    return (*middle + *std::max_element (values.begin(), middle)) / 2.0;
}
} // namespace

// Keeps references to the contenders and the material, so both must outlive this object.
SideBySideRun::SideBySideRun (std::vector<std::unique_ptr<HostedContender>>& contendersIn,
                              const juce::AudioBuffer<float>& materialIn,
                              int blockSize)
    : contenders (contendersIn),
      material (materialIn),
      framesPerPass (static_cast<double> (materialIn.getNumSamples() / blockSize * blockSize))
{
}

std::vector<double> SideBySideRun::medianNanosecondsPerFrame (int rounds)
{
    const auto count = contenders.size();
    std::vector<std::vector<double>> perFrame (count);

    for (auto& contender : contenders)
        contender->timePass (material);

    for (int round = 0; round < rounds; ++round)
    {
        // Each round starts with the next contender, so none always runs
        // right after the same neighbour.
        for (size_t step = 0; step < count; ++step)
        {
            // With four contenders, round 0 runs them as 0, 1, 2, 3 and round 1 as 1, 2, 3, 0.
            // Each result still lands in its own contender's slot.
            const auto index = (static_cast<size_t> (round) + step) % count;
            perFrame[index].push_back (contenders[index]->timePass (material) / framesPerPass);
        }
    }

    std::vector<double> medians;

    for (const auto& values : perFrame)
        medians.push_back (median (values));

    return medians;
}
