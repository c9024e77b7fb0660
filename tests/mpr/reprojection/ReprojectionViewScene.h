#pragma once
// The scene of the reprojection view's tests: a reprojection view of the CT fixture's series, a
// 256 x 256 child of a popup on the headless screen (one screen pixel per radiograph pixel at
// zoom 1), on a background no grey can have. The test decides the view's action code, and hands
// the view fixed sums where the DRR page would hand it the computed ones.
#include "imagedata/MemoryBudgets.h"
#include "mpr/reprojection/CReprojectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CRect.h"
#include "tests/HeadlessScreen.h"
#include "tests/mpr/SectionScene.h"
#include "views/drawers/CDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mprtest {

inline constexpr COLORREF kReprojectionBackground = RGB(1, 2, 3);

class TestReprojectionView final : public CReprojectionView {
public:
    using CReprojectionView::CReprojectionView;
    ~TestReprojectionView() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    TestReprojectionView(const TestReprojectionView&) = delete;
    TestReprojectionView& operator=(const TestReprojectionView&) = delete;
    int GetActionCode(UINT, POINT) override { return actionCode; }
    bool IsSelectedInPane() const override { return selected; }
    COLORREF GetBackgroundColor() override { return kReprojectionBackground; }
    std::uint32_t GetInterpolationMode() const { return m_interpolationMode; }
    bool IsActionInProgress() const { return m_actionInProgress; }
    void SetActionInProgress(bool on) { m_actionInProgress = on; }
    // Where the last tool press began.
    POINT GetActionAnchor() const { return m_actionAnchor; }
    void SetActionAnchor(POINT point) { m_actionAnchor = point; }
    POINT GetLastMousePoint() const { return m_lastMousePoint; }
    const ImageData::ImageProcessingType& GetProcessing() const { return m_processing; }
    // The kinds of the drawer list, in order.
    std::vector<views::DrawerKind> ListedKinds() const
    {
        std::vector<views::DrawerKind> kinds;
        for (const auto& drawer : m_drawers)
            kinds.push_back(drawer->GetDrawerKind());
        return kinds;
    }
    // The window the view keeps for a graph it has not made yet.
    ImageData::WindowLevelPreset GetRecordedWindow() const { return m_dataProperties.GetActivePreset(nullptr); }
    // A film of another side and largest value than the view's own 256 pixels up to 4095.
    void SetFilmShape(std::int32_t imageSize, std::int32_t maxValue)
    {
        m_imageSize = imageSize;
        m_maxValue = maxValue;
    }
    // Counts the cursor queries and the paints the view's window gets.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETCURSOR)
            ++cursorQueries;
        else if (message == WM_PAINT)
            ++paints;
        return CReprojectionView::WindowProc(message, wParam, lParam);
    }

    int actionCode = 0;
    bool selected = false;
    int cursorQueries = 0;
    int paints = 0;
    // Set when the view is deleted.
    bool* deleted = nullptr;
};

// Sums of a film of `side` x `side` pixels: row by row, the sum of pixel (column, row) given by
// the function.
template <typename Sum>
std::vector<std::int32_t> FilmSums(int side, Sum sum)
{
    std::vector<std::int32_t> sums;
    sums.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            sums.push_back(sum(column, row));
    return sums;
}

class ReprojectionViewScene : public SectionScene {
protected:
    static constexpr int kSide = CReprojectionView::kDefaultImageSize;
    static constexpr UINT kViewId = 515;

    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(screen);
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        parent = std::make_unique<CWnd>();
        ASSERT_TRUE(parent->CreateEx(0, AfxRegisterWndClass(0), L"reprojection", WS_POPUP | WS_VISIBLE, 0, 0, kSide,
                                     kSide, nullptr, nullptr));
        view = std::make_unique<TestReprojectionView>(odm::SeriesSubset(series));
        ASSERT_TRUE(
            view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kSide, kSide), parent.get(), kViewId));
    }
    void TearDown() override
    {
        view.reset();
        if (parent && parent->GetSafeHwnd() != nullptr)
            parent->DestroyWindow();
        parent.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The view painted through its window, as the screen shows it.
    void PaintNow()
    {
        view->Invalidate(FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
    }
    COLORREF ShownAt(int x, int y) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(screen->ReadWindowPixel(parent->GetSafeHwnd(), POINT{x, y}, colour)) << x << ", " << y;
        return colour;
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    importtest::SeriesPtr series;
    std::unique_ptr<CWnd> parent;
    std::unique_ptr<TestReprojectionView> view;
};

}
