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

Text TrimText(TextView text);                           // leading and trailing blanks removed
Text MidText(TextView text, Long start, Long length);   // 1-based start
Text LeftText(TextView text, Long count);               // negative count: InvalidArgument
Long FindText(Long start, TextView text, TextView what);  // 1-based, 0 when absent
Long TextLength(TextView text);
Text RepeatChar(Long count, Integer code);              // count characters of one code
Integer CharCode(TextView text);                        // code of the first character
Text CodeChar(Long code);                               // one character of that code

}  // namespace lukora
