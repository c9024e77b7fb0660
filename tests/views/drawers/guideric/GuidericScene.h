#pragma once
// The scene of the MIP guide's tests: the corner-text scene's 512 x 512 image view showing copies
// of CT_small edited with dcmodify, the box registered as the 3D views' figure, and the guide
// painted over a grey cell of its own.
#include "platform/gl/GlState.h"
#include "platform/window/WindowTree.h"
#include "settings/GeneralColourSettings.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/drawers/guideric/GuidericTestFigure.h"
#include "views/drawers/CMIPGuidericDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace guiderictest {

inline constexpr COLORREF kBackground = RGB(128, 128, 128);

// The edited copies: CT_small is axial (rows along DICOM +x, columns along +y); these make it
// sagittal (rows along +y, columns down along -z), or give its one frame a plane of its own in
// the per-frame functional groups, which the program reads for the frames of its own projection
// objects. Only a frame with a plane of its own shows the guide.
inline const std::vector<std::string> kSagittal{"(0020,0037)=0\\1\\0\\0\\0\\-1"};

// `insertions` with the copy made one of the program's projection objects whose frame lies at
// `position` in `orientation`.
inline std::vector<std::string> WithFramePlane(std::vector<std::string> insertions, const std::string& position,
                                               const std::string& orientation)
{
    insertions.emplace_back("(0008,0016)=1.3.6.1.4.1.32473.1.14");
    insertions.push_back("(5200,9230)[0].(0020,9113)[0].(0020,0032)=" + position);
    insertions.push_back("(5200,9230)[0].(0020,9116)[0].(0020,0037)=" + orientation);
    return insertions;
}

// The frame in the image's own plane, axial or sagittal, or a sagittal frame of an axial image.
inline const std::vector<std::string> kAxialFrame =
    WithFramePlane({}, "-158.135803\\-179.035797\\-75.699997", "1\\0\\0\\0\\1\\0");
inline const std::vector<std::string> kSagittalFrame =
    WithFramePlane(kSagittal, "-158.135803\\-179.035797\\-75.699997", "0\\1\\0\\0\\0\\-1");
inline const std::vector<std::string> kAxialWithSagittalFrame =
    WithFramePlane({}, "-140\\-179.035797\\-30", "0\\1\\0\\0\\0\\-1");

// The top-level windows that exist, hidden ones among them.
inline int CountTopLevelWindows()
{
    int count = 0;
    ::EnumWindows(
        [](HWND, LPARAM data) -> BOOL {
            ++*reinterpret_cast<int*>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The OpenGL contexts that exist.
inline std::size_t CountContexts()
{
    platform::gl::GlTables& tables = platform::gl::Tables();
    const std::lock_guard guard(tables.lock);
    return tables.contexts.size();
}

class GuidericScene : public drawertest::CornerTextViewScene {
protected:
    // The view showing the copy, painted once so that its image is laid out; false when a step
    // failed.
    [[nodiscard]] bool Show(const std::vector<std::string>& insertions, const std::vector<std::string>& erasures = {})
    {
        std::vector<std::string> all = insertions;
        for (std::string& own : drawertest::OwnUidInsertions())
            all.push_back(std::move(own));
        image = ImportEditedCopy("CT_small.dcm", all, erasures);
        EXPECT_TRUE(image);
        if (!image)
            return false;
        imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        PaintView();
        return view->GetCurrentImage() == image;
    }

    void PaintView()
    {
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
    }

    // The guide painted over a grey cell of `side` x `side`.
    std::unique_ptr<drawertest::PixelTarget> PaintGuide(views::CMIPGuidericDrawer& guide, int side)
    {
        auto target = std::make_unique<drawertest::PixelTarget>(side, side);
        target->dc.FillSolidRect(0, 0, side, side, kBackground);
        guide.DrawAt(&target->dc, RECT{0, 0, side, side});
        return target;
    }

    // The headless screen the pane host installed; it gives the standard one back when it goes.
    static platform::DisplayHeadless& Screen()
    {
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    static std::uint32_t Ulmaro() { return drawertest::PixelOf(Settings::GetUlmaroColor()); }

    GuidericFigure figure;
    bridgetest::ImagePtr image;
    // The view's own guide, in its corner texts, stays out of what the tests count.
    std::optional<viewstest::CornerTextsHidden> noCornerTexts{std::in_place};
};

}
