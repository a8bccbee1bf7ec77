#pragma once
// The time of day, the date, and the process's one random generator. Tests
// replace them through the Set... functions; the program never does.
#include <cstdint>
#include <functional>

namespace lukora {

// Local time of day in seconds since midnight, with its fraction; it falls
// back to 0 at midnight.
double ClockSeconds();
// Replaces the clock; an empty function restores the system clock.
void SetClock(std::function<double()> clock);

// The local date and time of day, to the second (month and day from 1).
struct DateAndTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};
// The local date and time now, as the status bar shows it.
DateAndTime LocalDateAndTime();
// Replaces the date-and-time clock; an empty function restores the system
// clock. Independent of SetClock: ClockSeconds knows no date.
void SetDateAndTimeClock(std::function<DateAndTime()> clock);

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
