#pragma once
// Settings of the quantitative analyses and the colours of sequence selection in segments
// (AnalysisSettings.def), with the evaluation mode and the sorting orders stored as words.
#include "settings/CachedSetting.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/AnalysisSettings.def"
#include "settings/CatalogueEnd.inc"

// 0 absolute, 1 differential, 2 normalised; 0 for any other word.
int GetAnalysesEvaluationMode();
// Stores the mode's word ("ABSOLUTE" for an unknown mode) and caches the number.
void SetAnalysesEvaluationMode(int mode);

// Sorting orders: 1 index, 2 trigger time, 3 echo time, 4 slice position, 5 image number,
// 6 series number, 7 normal time, 8 relative time. An unknown word gives the getter's default:
// 5 for images, 1 for several series, 6 for series.
int GetAnalysesImagesSorting();
int GetAnalysesMultiSorting();
int GetAnalysesSeriesSorting();
// Store the order's word (an empty text for an unknown order) and cache the number.
void SetAnalysesImagesSorting(int order);
void SetAnalysesMultiSorting(int order);
void SetAnalysesSeriesSorting(int order);

}
