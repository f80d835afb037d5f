/*
 * Formats one Markdown row per contender, with nanosecondsPerFrame matched to contenders index by
 * index. Each ratio divides by the first entry: 300 ns against a reference of 150 ns shows 2.00,
 * and the reference itself always shows 1.00.
 */
#include "ResultTable.h"

juce::String ResultTable::format (const std::vector<std::unique_ptr<HostedContender>>& contenders,
                                  const std::vector<double>& nanosecondsPerFrame)
{
    juce::String table;
    table << "| Plug-in | Format | Median ns per stereo frame | Ratio to " << contenders.front()->getName()
          << " | Output RMS, dB |\n"
          << "|---|---|---:|---:|---:|\n";

    for (size_t i = 0; i < contenders.size(); ++i)
        table << "| " << contenders[i]->getName()
              << " | " << contenders[i]->getFormatName()
              << " | " << juce::String (nanosecondsPerFrame[i], 1)
              << " | " << juce::String (nanosecondsPerFrame[i] / nanosecondsPerFrame.front(), 2)
              << " | " << juce::String (contenders[i]->getLastOutputLevelDb(), 1) << " |\n";

    return table;
}
