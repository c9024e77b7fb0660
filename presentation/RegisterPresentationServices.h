#pragma once

namespace presentation {

// Installs the presentation states and key objects: the study's container maker, the module
// makers and the answers to the views and the frames. The viewer calls it once at start-up,
// after the measurements; tests call it themselves.
void RegisterPresentationServices();

// The rows each part of the subsystem registers; RegisterPresentationServices calls them all.
// The window/level module's maker under the Softcopy VOI LUT Sequence.
void RegisterWindowLevelModule();
// The graphic annotation module's maker under the Graphic Annotation Sequence.
void RegisterGraphicAnnotationModule();
// The maker of the application's key object selections and the image sets of selections.
void RegisterKeyObjectSelections();

}
