#pragma once

#include "Contender.h"

// Corvel-One first, then the peers, all set to ratio 2:1 (or the nearest),
// 10 ms attack, 100 ms release, threshold -20 dB, no lookahead, no side-chain
// filter, and every extra a peer lets us switch off switched off.
namespace Contenders
{
std::vector<Contender> all (const juce::String& corvelBundlePath);
} // namespace Contenders
