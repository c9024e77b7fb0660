#pragma once
// The cine page's position text: the shown frame and the frame count ("126/250"), or, for
// video-encoded frames with a frame time, the time of the shown frame and the length of the
// whole ("0:05.00/0:10.00", minutes, seconds and hundredths).
#include <string>

namespace odm {
class Image;
}

namespace toolspanel {

// `current` counts from 0. Empty without an image. A time that does not fit the text's fields
// gives the frame numbers instead.
std::wstring FormatCinePositionText(const odm::Image* image, int current, int count);

}
