#pragma once
// The name of the start-up state word: a 4-byte shared word that the start-up library makes and
// the viewer writes its progress into. Both sides name it after the program file of their
// process, so that each program file has a word of its own and both sides of one process meet.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The longest program path (in characters, without the terminator) that names its own word;
// a longer one counts as not known.
inline constexpr std::size_t kStartupStateMaxPath = 1998;

// "Local\QuenryDLL-state-" and the program's path with every "\" turned into "/", or
// "Quenry.dll" in place of the path when it is not known or too long.
std::wstring StartupStateWordName(const std::optional<std::wstring>& programPath);
}
