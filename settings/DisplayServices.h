#pragma once
// What the settings getters need of the interface framework and the application object: the
// display scale factor and the visual looks the application offers. The framework registers its
// answers during start-up; until then the scale is 1 and every look from 1 to 5 is offered.
namespace Settings {

// The display scale factor of the interface framework: 1.0 at 96 dots per inch, 1.25, 1.5 ...
using DisplayScaleLookup = double (*)();
void SetDisplayScaleLookup(DisplayScaleLookup lookup);
double GetDisplayScale();
// A stored size in pixels scaled for the display, the fraction dropped. Taken on every call, so
// the size follows a change of scale while the stored value stays unscaled.
int ScaleByDisplay(int pixels);

// Whether the application offers a visual look (1 blue, 2 silver, 3 aqua, 4 obsidian, 5 dark).
using LookOffer = bool (*)(int look);
void SetLookOffer(LookOffer offer);
bool OffersLook(int look);

}
