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
// The spatial transformation module's maker under Image Rotation and Image Horizontal Flip.
void RegisterRotationModule();
// The display shutter module's maker under Shutter Shape.
void RegisterShutterModule();
// The overlay module's maker under the first overlay group's Overlay Rows.
void RegisterOverlayModule();
// The displayed area module's maker under the Displayed Area Selection Sequence.
void RegisterDisplayedAreaModule();
// The mask subtraction module's maker under the Mask Subtraction Sequence.
void RegisterMaskSubtractionModule();
// The maker of the application's key object selections and the image sets of selections.
void RegisterKeyObjectSelections();

}
