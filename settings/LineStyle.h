#pragma once
// The line styles of the settings ("...Style" values) and the pen styles that draw them.
namespace Settings {

// 1 dash, 2 dot and 3 dash-dot keep their numbers; 4 (no line) is pen style 5; 0 and any other
// code draw solid (0).
int LineStyleToPenStyle(int style);

}
