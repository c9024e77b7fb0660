#pragma once
// The segmentation page's exchange of a real number with an edit: read back only when the whole
// text, from its first character, is a finite decimal number that does not overflow; written
// (also in place of a text refused) with two decimals.
#include <string>

class CDataExchange;

namespace toolspanel {

// The value with two decimals, as the page shows offsets and intervals.
std::wstring TwoDecimalsText(double value);

void DDX_TextDouble2(CDataExchange* exchange, int id, double& value);

}
