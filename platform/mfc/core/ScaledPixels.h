#pragma once
// Lengths the class library draws with, given at 96 dots per inch.

// `pixels` at the interface scale of the global data, rounded to the nearest pixel.
int ScaledPixels(int pixels);
