#pragma once
// Settings that switch the program's behaviour rather than its appearance
// (BehaviourSettings.def): view and biplane synchronisation, subtraction, questions on closing,
// the renderer, extended grey scale, the image-processing threads, the memory share of source
// images and the experimental switches.
#include "settings/CachedSetting.h"
#include "settings/Profile.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/BehaviourSettings.def"
#include "settings/CatalogueEnd.inc"

// Off, without a read, while biplane synchronisation is off.
bool GetIsBiplaneSameSliceSync();

// The threads of the image-processing primitives: at least 1 and at most the physical cores, up
// to 4; by default as many as that allows. A stored value can only lower the count.
int GetNumberOfIppThreads();

}
