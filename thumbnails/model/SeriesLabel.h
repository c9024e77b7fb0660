#pragma once
// The label the thumbnails give a series: on its tab, over its grid's header strip, in its tooltip
// and in its grid's description.
#include <string>

namespace odm {
class SeriesBase_C;
}

namespace thumbnails {

// Modality, number with sub-number or "#index" without a number, separated by blanks; "???" for
// a null series.
std::wstring SeriesLabel(const odm::SeriesBase_C* series);

}
