#pragma once
// The sections' and projections' answers to the rest of the program, installed once while the
// program starts.

namespace mpr {

// The application state makes its section cache and its section-line tracker through the sections
// from now on; the section views answer the frames, the segments and the views, and keep their
// lines in the tracker.
void RegisterSectionsAndProjections();

}
