/*
 * Showing an image answers false and leaves the view untouched.
 */
#include "workspace/CMultipleViewPane.h"

#include "objectmodel/Image.h"

bool CMultipleViewPane::ShowObjectInView(ISegmentView*, const utility::intrusive_ptr<odm::Image>&, std::uint32_t, bool,
                                         bool)
{
    return false;
}
