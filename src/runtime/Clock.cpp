/*
 * Supplies the local time of day, the local date and time, and random floats, each through a
 * process-wide std::function that, when non-empty, is used in place of the real source. The real
 * time comes from CLOCK_REALTIME converted by localtime_r, and a failure of either raises
 * MemberCallFailed. Random values come from one Pcg32 on a fixed stream, so a seed alone picks the
 * sequence. The overrides and the generator are function-local statics, created on first use.
 */
#include "runtime/Clock.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "runtime/Pcg32.h"
#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

// The stream of the process's generator; seeds choose the place in it.
constexpr uint64_t kStream = 0x4c756b6f7261ULL;  // "Lukora"

// The local calendar time now; its nanoseconds too, when asked for.
tm LocalNow(long* nanoseconds = nullptr) {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    throw RuntimeError(ErrorKind::MemberCallFailed, std::string("the clock: clock_gettime: ") + std::strerror(errno));
  tm local{};
  if (localtime_r(&now.tv_sec, &local) == nullptr)
    throw RuntimeError(ErrorKind::MemberCallFailed, "the clock: localtime_r failed");
  // Only ClockSeconds asks for the nanoseconds; the date path passes null and drops them.
  if (nanoseconds) *nanoseconds = now.tv_nsec;
  return local;
}

double SystemClockSeconds() {
  long nanoseconds = 0;
  const tm local = LocalNow(&nanoseconds);
  // At 13:05:07 this is 13*3600 + 5*60 + 7 = 47107 seconds, which returns to 0 at midnight.
  const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return seconds + static_cast<double>(nanoseconds) / 1e9;
}

DateAndTime SystemDateAndTime() {
  const tm local = LocalNow();
  // tm counts years from 1900 and months from 0, so both are shifted here.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::function<DateAndTime()>& DateAndTimeOverride() {
  static std::function<DateAndTime()> clock;
  return clock;
}

std::function<double()>& ClockOverride() {
  static std::function<double()> clock;
  return clock;
}

std::function<float()>& RandomOverride() {
  static std::function<float()> source;
  return source;
}

Pcg32& Generator() {
  static Pcg32 generator;
  return generator;
}

}  // namespace

double ClockSeconds() {
  if (const auto& clock = ClockOverride()) return clock();
  return SystemClockSeconds();
}

void SetClock(std::function<double()> clock) { ClockOverride() = std::move(clock); }

DateAndTime LocalDateAndTime() {
  if (const auto& clock = DateAndTimeOverride()) return clock();
  return SystemDateAndTime();
}

void SetDateAndTimeClock(std::function<DateAndTime()> clock) { DateAndTimeOverride() = std::move(clock); }

// The double's bit pattern becomes the seed, so the fraction of a second changes it too.
void SeedRandom() { SeedRandom(std::bit_cast<uint64_t>(ClockSeconds())); }

void SeedRandom(uint64_t seed) { Generator().Seed(seed, kStream); }

float NextRandom() {
  // Scripted values are returned unchecked, without forcing them into 0..1.
  if (const auto& source = RandomOverride()) return source();
  // The top 24 bits, scaled by 2^-24: exact in single precision, below 1.
  const uint32_t bits = Generator().Next() >> 8;
  // For Next() = 0xFFFFFFFF, bits = 16777215, which gives 0.99999994, still below 1.
  return static_cast<float>(bits) * 0x1p-24f;
}

void SetRandomSource(std::function<float()> source) { RandomOverride() = std::move(source); }

}  // namespace lukora
