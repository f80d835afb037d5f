#pragma once

// The parameter IDs are part of every saved project and of every host's
// automation lanes: never rename them.
namespace ParameterIds
{
inline constexpr const char* inputGain = "INPUT_GAIN";
inline constexpr const char* lowGain = "LOW_GAIN";
inline constexpr const char* lowThreshold = "LOW_THRESHOLD";
inline constexpr const char* compThreshold = "COMP_THRESHOLD";
inline constexpr const char* compRatio = "COMP_RATIO";
inline constexpr const char* compAttack = "COMP_ATTACK";
inline constexpr const char* compRelease = "COMP_RELEASE";
inline constexpr const char* makeupGain = "MAKEUP_GAIN";
} // namespace ParameterIds
