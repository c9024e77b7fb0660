/*
 * Screen capture and segment matching, both of which answer false for any input.
 */
#include "workspace/CWorkingAreaWnd.h"

#include "workspace/layouts/Layouts.h"

bool CWorkingAreaWnd::CaptureScreen(std::unique_ptr<Layouts::SCREEN>& screen, RECT&, std::int32_t&, bool, bool,
                                    bool) const
{
    // A screen the caller already held is destroyed here, so after the false result the pointer is
    // null. The rectangle and the number are not written.
    screen.reset();
    return false;
}

bool CWorkingAreaWnd::MatchSegments(Layouts::SEGMENT*, Layouts::SEGMENT*) const
{
    return false;
}
