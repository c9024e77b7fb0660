#pragma once
// The text form of a picture that the command-line writer reads: one record a line, words
// separated by blanks, `#` to the end of a line a comment. The first line that is not blank
// gives the bounds:
//     bounds LEFT TOP RIGHT BOTTOM          inclusive-inclusive; optionally followed by
//     frame LEFT TOP RIGHT BOTTOM           in hundredths of a millimetre
// then any of
//     pen SLOT solid|dash|dot|dashdot|null WIDTH RRGGBB
//     brush SLOT solid|null RRGGBB
//     select SLOT | select null-pen|black-pen|null-brush|white-brush|black-brush
//     delete SLOT
//     fillmode alternate|winding
//     save | restore [RELATIVE]              RELATIVE below 0, -1 when left out
//     moveto X Y | lineto X Y
//     polyline|polygon|polybezier|polybezierto|polylineto X Y X Y ...
//     polypolygon X Y X Y ... | X Y ...      polygons separated by |
//     rectangle|ellipse LEFT TOP RIGHT BOTTOM
//     beginpath | endpath | closefigure | fillpath | strokepath | strokeandfillpath
//     record TYPE [VALUE ...]                any other record, its values 32-bit numbers
#include "platform/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace emfwrite {

// The metafile the text describes; false, with the line and the fault in `error`, for a text
// that is not a description.
[[nodiscard]] bool WriteDescribedMetafile(std::string_view description, std::vector<BYTE>& metafile,
                                          std::string& error);

}
