// The flat theme with flat windows switched off: the frames get the styled look's caption,
// region, activation and borders, while popup menus and page buttons stay flat. Each case
// stores "FlatWindow" before its first read, in a process of its own.
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/dialogs/StoredSetting.h"
#include "tests/ui/themes/FlatThemeFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace flatthemetest;

class FlatThemeSwitchedOff : public FlatThemeFrame {};

TEST_F(FlatThemeSwitchedOff, FramesAreTheStyledLooks)
{
    const uitest::StoredSetting switchedOff(L"FlatWindow", 0);
    ASSERT_TRUE(switchedOff.Written());
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(CVisualManagerFlat::IsFlatWindowOn());
    EXPECT_TRUE(manager->IsOwnerDrawCaption()) << "the style is loaded";
    EXPECT_EQ(CVisualManagerFlat::GetCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));

    MakeFrame();
    PaintNonClient();
    EXPECT_EQ(At({0, 150}), kStyledBorder);

    // Rounded top corners.
    ASSERT_TRUE(manager->OnSetWindowRegion(m_frame, CSize(400, 300)));
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(m_frame->m_hWnd, region), ERROR);
    EXPECT_FALSE(InRegion(region, 0, 0));
    EXPECT_TRUE(InRegion(region, 200, 150));
    DeleteObject(region);

    // The activation is recorded as the styled look records it.
    EXPECT_TRUE(manager->OnNcActivate(m_frame, FALSE));
    EXPECT_FALSE(manager->IsWindowActive(m_frame->m_hWnd));

    const uitest::InterfaceScale scale(3.0);
    EXPECT_EQ(manager->GetSystemBorders(FALSE), CSize(1, 1)) << "the flat border does not widen them";
}

TEST_F(FlatThemeSwitchedOff, PopupMenusAndPageButtonsStayFlat)
{
    const uitest::StoredSetting switchedOff(L"FlatWindow", 0);
    ASSERT_TRUE(switchedOff.Written());
    CVisualManagerFlat* manager = UseFlatTheme();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(CVisualManagerFlat::IsFlatWindowOn());
    ExpectFlatPopupMenu(*manager);
    mfctest::SurfaceDC target(20, 20, kUntouched);
    CRect button(2, 2, 18, 18);
    manager->OnDrawOutlookPageButtonBorder(&target.dc, button, FALSE, FALSE);
    target.ExpectProbes({{2, 2, kMenuBarLight}, {17, 17, kMenuBarLight}});
}

}
