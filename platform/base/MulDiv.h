#pragma once
// Multiplies two 32-bit integers and divides the 64-bit product by a third, rounding half away
// from zero; -1 for a zero divisor or a result outside 32 bits.
#include "platform/base/Types.h"

int MulDiv(int number, int numerator, int denominator);
