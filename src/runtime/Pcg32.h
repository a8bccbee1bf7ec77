#pragma once
// PCG32 (O'Neill, "PCG: A Family of Simple Fast Space-Efficient Statistically
// Good Algorithms for Random Number Generation"): 64-bit state, 32-bit output
// by XSH-RR. The runtime's one random generator; kept apart so that it can be
// checked against the reference sequence.
#include <cstdint>

namespace lukora {

class Pcg32 {
public:
  Pcg32() { Seed(0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL); }

  // seed picks the place in the sequence, stream the sequence.
  void Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1) | 1;
    Next();
    state_ += seed;
    Next();
  }

  uint32_t Next() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<uint32_t>(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  }

private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};

}  // namespace lukora
