#pragma once
// Numbers as the registration dialogs show and read them: always with "." as the decimal
// point, whatever locale the program or the user has set.
#include <string>

// `number` with `decimals` decimals ("%.*lf").
std::wstring FormatDouble(double number, int decimals);

// `text` read as a decimal floating-point number. `success` (when given) is true only when the
// whole text was read and it held a number; the result is 0 otherwise.
double ParseDouble(std::wstring text, bool* success = nullptr);
