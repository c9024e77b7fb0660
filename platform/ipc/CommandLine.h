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

}
