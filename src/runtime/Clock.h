#pragma once
// The time of day and the process's one random generator. Tests replace
// both through the Set... functions; the program never does.
#include <cstdint>
#include <functional>

namespace lukora {

// Local time of day in seconds since midnight, with its fraction; it falls
// back to 0 at midnight.
double ClockSeconds();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<double()> clock);

// Seeds the generator from the clock (ClockSeconds, so a fixed clock gives
// a repeatable seed).
void SeedRandom();
// Seeds the generator from a given seed: the same seed, the same sequence.
void SeedRandom(uint64_t seed);
// The next value of the generator (PCG32): single precision, 0 <= v < 1,
// the top 24 bits of one output times 2^-24.
float NextRandom();
// Replaces the generator with a scripted source, whose values NextRandom
// gives back as they are; seeding does not remove it. An empty function
// restores the real generator.
void SetRandomSource(std::function<float()> source);

}  // namespace lukora
