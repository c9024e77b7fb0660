#pragma once
// Command lines in the form that starting a program by one line of text takes.
#include <string>
#include <vector>

namespace platform {

// Splits a command line into the program and its arguments. The program ends at the first blank
// (space or tab) unless quoted. Then blanks outside quotes separate arguments; a quote toggles
// quoting; 2n backslashes before a quote give n backslashes and a toggling quote, 2n+1 give n
// and a literal quote; other backslashes are literal; an unclosed quote runs to the end.
// No longer program names are tried at further blanks and no extension is added.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// One piece of a command line put together from text and values: literal text is split by the
// rules above, a verbatim value goes as it stands into the argument in which it stands (none of
// its characters ends or starts an argument or a quote, and an empty one still makes that
// argument exist).
struct CommandLinePiece {
    std::wstring text;
    bool verbatim = false;
};
std::vector<std::wstring> SplitCommandLine(const std::vector<CommandLinePiece>& pieces);

}
