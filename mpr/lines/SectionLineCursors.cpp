// The cursor that the section lines give a view.
#include "mpr/lines/SectionLineTracker.h"

namespace mpr {

HCURSOR GetSectionLineCursor(const SectionLineTracker*, CBaseView&)
{
    return nullptr;
}

}
