#pragma once
// Texts are UTF-16 at run time. Positions are 1-based where the functions
// say so; every count and position is a checked Integer or Long.
#include <string>
#include <string_view>

#include "runtime/Integer.h"

namespace lukora {

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 to and from UTF-16, for literals in tests and for messages.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);

Text TrimText(TextView text);                           // blanks (U+0020) removed at both ends
// The characters from a 1-based start; start below 1 or a negative length
// raises InvalidArgument, a start past the end gives the empty text.
Text MidText(TextView text, Long start, Long length);
Text LeftText(TextView text, Long count);               // negative count: InvalidArgument
// The 1-based position of what in text from start, 0 when absent, comparing
// character codes exactly. An empty what is found at start; nothing is found
// in an empty text or past its end. start below 1 raises InvalidArgument.
Long FindText(Long start, TextView text, TextView what);
Long TextLength(TextView text);
// count characters of one code; codes -32768..-1 stand for 0x8000..0xFFFF.
// A negative count raises InvalidArgument.
Text RepeatChar(Long count, Integer code);
// The code of the first character as a 16-bit number (above 0x7FFF it comes
// out negative); an empty text raises InvalidArgument.
Integer CharCode(TextView text);
// One character of a code from -32768 to 65535 (negative codes as for
// RepeatChar); other codes raise InvalidArgument.
Text CodeChar(Long code);

}  // namespace lukora
