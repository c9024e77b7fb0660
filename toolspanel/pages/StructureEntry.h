#pragma once
// A structure as an entry of a page's structure list: its text names the structure and the series
// it belongs to, its colour is the structure's own.
#include "platform/base/Types.h"

#include <string>

class IStructure;
namespace odm {
class SeriesBase_C;
}

namespace toolspanel {

// "name (series label)": the label of `series` with flags 5 (its modality, a space, "#" and its
// running index); a null series gives the label of none.
std::wstring StructureEntryText(IStructure& structure, const odm::SeriesBase_C* series);
// The same with the series whose images the structure is drawn on.
std::wstring StructureEntryText(IStructure& structure);
// The structure's colour value (0x..RRGGBB, anything above the low three bytes ignored) as the
// controls' COLORREF 0x00BBGGRR.
COLORREF StructureEntryColour(IStructure& structure);

}
