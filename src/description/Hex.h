#pragma once
// Numbers in hex, as messages show them.
#include <cstdint>
#include <string>

namespace lukora::description {

// "0x1A2"
std::string Hex(uint64_t value);
// "0x07": a byte, always two digits.
std::string HexByte(uint8_t value);
// "0x8000000F": a 32-bit word, always eight digits.
std::string HexWord(uint32_t value);

}  // namespace lukora::description
