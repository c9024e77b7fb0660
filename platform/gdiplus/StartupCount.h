#pragma once
// How many start-ups of the layer are in force, for tests that check who started it.

namespace platform::gdiplus {

int StartupCount();

}
