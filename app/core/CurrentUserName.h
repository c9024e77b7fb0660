#pragma once
// The name of the user running the program, as the program shows and records it.
#include <string>

// The application object answers with this when it is asked for the user's name.
// The full-name field of the user's account entry (its part before the first ","), else the
// login name, else the empty string.
std::wstring GetCurrentUserName();
