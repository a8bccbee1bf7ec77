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

// Seeds the generator from the clock.
void SeedRandom();
// Seeds the generator from a given seed.
void SeedRandom(uint64_t seed);
// The next value of the generator: single precision, 0 <= v < 1, 24 random bits.
float NextRandom();
// Replaces the generator with a scripted source; an empty function restores
// the real one.
void SetRandomSource(std::function<float()> source);

}  // namespace lukora
