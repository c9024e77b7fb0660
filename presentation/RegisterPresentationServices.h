#pragma once

namespace presentation {

// Installs the presentation states and key objects: the study's container maker, the module
// makers and the answers to the views and the frames. The viewer calls it once at start-up,
// after the measurements; tests call it themselves.
void RegisterPresentationServices();

}
