#pragma once
// The measurements' answers to the folders below them, installed once while the program starts,
// before the application state is made.

namespace measurements {

// The maker of the state's measurement manager, the manager's answers to the frames, the views
// and the segments, and the measurements' own answers to the frames.
void RegisterMeasurementServices();

}
