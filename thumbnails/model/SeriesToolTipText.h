#pragma once
// The text that tells a series over its tab and over its grid's header strip: the series label
// with its image count and, when the series has one, its description.
#include <string>

namespace odm {
class SeriesBase_C;
}

namespace thumbnails {

// Empty for a null series. Not cut to any length: each tooltip cuts it as its control needs.
std::wstring SeriesToolTipText(const odm::SeriesBase_C* series);

}
