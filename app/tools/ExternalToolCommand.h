#pragma once
// The command of an external tool: cut into literal parts and macro names, and put together
// again with the macros' values, both as the one-line text users know from the settings and as
// the argument vector the program is started with.
#include "platform/ipc/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

// `value` between two double quotation marks such that the command-line splitting gives it back
// unchanged: backslashes before a quotation mark are doubled and the mark gets one more, a run
// of backslashes at the end is doubled. An empty value becomes two quotation marks.
std::wstring QuoteCommandArgument(const std::wstring& value);

// Cuts the command at single "%" signs into its non-empty parts; "%%" gives one "%" in a part.
std::vector<std::wstring> CutExternalToolCommand(const std::wstring& command);

// One part of a command as it is run: its literal text, or the value of a macro.
using ExternalToolCommandPiece = platform::CommandLinePiece;

// The command line as one text: values quoted by QuoteCommandArgument when `quoteParams`, else
// inserted as they are.
std::wstring ComposeExternalToolCommandLine(const std::vector<ExternalToolCommandPiece>& pieces, bool quoteParams);

// The argument vector the program receives: the literal parts split as the command line is,
// each value whole within the argument in which it stands. With `quoteParams` an empty value
// standing alone still passes an empty argument.
std::vector<std::wstring> ComposeExternalToolArguments(const std::vector<ExternalToolCommandPiece>& pieces, bool quoteParams);
