#pragma once
// The sub-dialogs of the tools panel's Measurements page: annotations, measurements, shutters
// and the management of annotations.

namespace toolspanel {

// Registers the makers of the four sub-dialogs; the panel then gives them the Measurements tab.
void RegisterMeasurementPages();

}
