#pragma once
// The scene of the marks' tests: copies of pydicom's CT_small (and MR_small) shown in the image
// views of panes through their own image segments, the views' corner texts holding the
// base-series switch, the key-object star and the latest-study clock in their right-top cell.
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/Slice_C.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CKeyObjectSelectionDrawer.h"
#include "views/drawers/CLatestStudyDrawer.h"
#include "views/drawers/CSwitchBaseSeriesDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace markstest {

using bridgetest::ImagePtr;

// A key object selection that references whatever image it is linked to.
class TestSelection final : public kos::ObjectSelection {};

// The marks' colours as the screen shows them.
inline constexpr COLORREF kStarFill = RGB(0xFF, 0xBE, 0x14);
inline constexpr COLORREF kSwitchRed = RGB(0xCC, 0x00, 0x00);
inline constexpr COLORREF kClockFill = RGB(0x64, 0x64, 0x64);

class MarksScene : public crossreferencetest::CrossReferenceScene {
protected:
    // The switch, the star and the clock, in this order, at the right top of image views; the
    // views made afterwards take them.
    static drawertest::TemplatesScope::Cells MarkCells()
    {
        drawertest::TemplatesScope::Cells cells{};
        cells[2][0] = L"18|17|19";
        return cells;
    }

    // A copy of a pydicom file, a study of its own with the given study date (DA), shown in a
    // new pane at x = `left`; false with a failure when a step failed.
    [[nodiscard]] bool ShowCopy(crossreferencetest::ShownSeries& shown, const std::string& name,
                                const std::string& studyDate, int left)
    {
        std::vector<std::string> insertions{"(0008,0020)=" + studyDate, "(0008,0030)=120000"};
        for (std::string& own : drawertest::OwnUidInsertions())
            insertions.push_back(std::move(own));
        const ImagePtr image = ImportEditedCopy(name, insertions);
        EXPECT_TRUE(image) << name;
        return image && ShowInPane(shown, {image}, left);
    }

    static void LinkToKeyObject(const ImagePtr& image)
    {
        auto* slice = dynamic_cast<Slice_C*>(image.get());
        ASSERT_NE(slice, nullptr);
        slice->InsertKeyObjectSelection(utility::intrusive_ptr<kos::ObjectSelection>(new TestSelection()));
    }
    // The image becomes one derived from another (a projection).
    static void DeriveFromSource(const ImagePtr& image)
    {
        image->AddSourceReference(odm::SourceReference{"1.2.840.10008.5.1.4.1.1.2", "1.2.3.4.5", -1});
    }

    static void Paint(CBaseView& view)
    {
        view.Invalidate(FALSE);
        ::UpdateWindow(view.GetSafeHwnd());
    }

    // The rectangle the container lays the child out at; empty when it is hidden.
    static RECT LaidOut(CBaseView& view, const views::CInformationDrawer* child)
    {
        RECT rect{0, 0, 0, 0};
        views::CInformationContainerDrawer* container = drawertest::ContainerOf(view);
        if (container != nullptr && !container->GetChildRect(nullptr, child, rect))
            rect = RECT{0, 0, 0, 0};
        return rect;
    }
    static POINT CentreOf(const RECT& rect)
    {
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Started as the program starts it.
    emf_utils::CUseGDIPlus gdiplus;
    drawertest::TextSettingsScope textSettings;
    const drawertest::TemplatesScope templates{Settings::kImageViewKind, MarkCells()};
};

}
