#pragma once
// File names as the program's paths compare them: without regard to case,
// and with the wildcards * and ? of its directory searches.
#include "runtime/Text.h"

namespace lukora::files {

// The upper-case form of a character, for comparing names: ASCII, Latin-1,
// Greek, Cyrillic and full-width Latin letters.
char16_t FoldCase(char16_t c);
bool SameNameIgnoringCase(TextView a, TextView b);

bool HasWildcards(TextView name);

// Whether a file name matches a pattern, without regard to case. "*" is any
// run of characters and "?" any one character, with the directory search's
// refinements for dots: "*.*" matches every name, "*." the names without a
// dot, "*.txt" matches "a.b.txt", a "?" before a dot or at the end may also
// match nothing ("a?" matches "a" and "ab"), and a pattern's trailing dot
// may match the end of the name ("foo." matches "foo").
bool MatchesPattern(TextView name, TextView pattern);

}  // namespace lukora::files
