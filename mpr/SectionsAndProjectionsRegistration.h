#pragma once
// The sections' and projections' answers to the rest of the program, installed once while the
// program starts.

namespace mpr {

// The application state makes its section cache through the sections from now on.
void RegisterSectionsAndProjections();

}
