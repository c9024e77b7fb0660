// The unit the program links in whole names every bar and pane class a stored layout or the class
// library makes by name, and each of them can then be found by its name.
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CScalingCaptionSizePaneFrameWnd.h"
#include "frames/docking/startup/LinkedClasses.h"

#include <gtest/gtest.h>

namespace linked_classes_tests {

TEST(FramesLinkedClasses, EveryClassMadeByNameIsNamedAndFoundByItsName)
{
    const struct {
        const CRuntimeClass* linked;
        const CRuntimeClass* type;
        const char* name;
    } cases[] = {
        {g_linkedAutoHidePaneFrameWnd, &CAutoHidePaneFrameWnd::kRuntimeClass, "CAutoHidePaneFrameWnd"},
        {g_linkedScalingCaptionSizePaneFrameWnd, &CScalingCaptionSizePaneFrameWnd::kRuntimeClass,
         "CScalingCaptionSizePaneFrameWnd"},
        {g_linkedFixedSizePaneFrameWnd, &CFixedSizePaneFrameWnd::kRuntimeClass, "CFixedSizePaneFrameWnd"},
        {g_linkedFixedWidthPaneDialog, &CFixedWidthPaneDialog::kRuntimeClass, "CFixedWidthPaneDialog"},
        {g_linkedPaneDividerEx, &CPaneDividerEx::kRuntimeClass, "CPaneDividerEx"},
        {g_linkedImageThumbnailsBar, &CImageThumbnailsBar::kRuntimeClass, "CImageThumbnailsBar"},
        {g_linkedQuenryToolBar, &CQuenryToolBar::kRuntimeClass, "CQuenryToolBar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.linked, c.type);
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.type);
        EXPECT_NE(c.type->m_pfnCreateObject, nullptr);
    }
}

}
