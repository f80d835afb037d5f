#pragma once

// Exact integer stand-ins for the few float steps the lift stage repeats once
// its state has decayed below the smallest normal float. On such numbers every
// float operation takes the processor's slow microcode path, and a loud passage
// or a long silence keeps the state there for as long as it lasts.
namespace SubnormalArithmetic
{
// True while the calling thread rounds to nearest and neither flushes subnormal
// results to zero nor reads subnormal inputs as zero: the only mode whose float
// results the stand-ins reproduce.
bool threadKeepsSubnormals();

// +0 or a positive subnormal number.
bool isTiny (float value);

// value + coefficient * (0 - value) as the float arithmetic rounds it, for a
// tiny value and a coefficient in (0, 1], computed on the value's bits.
float decayTowardZero (float value, float coefficient);
} // namespace SubnormalArithmetic
