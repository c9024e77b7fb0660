#pragma once
// An axial section view of the CT fixture through the volume's centre, in a 300 x 300 popup of
// the headless screen, that stays in its plane when the selected point moves. Its view answers
// an invalid plane geometry, and the loading state, on the test's word, and records where it was
// asked to draw its state pictures.
#include "imagedata/MemoryBudgets.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Volume_C.h"
#include "platform/mfc/core/CRect.h"
#include "tests/HeadlessScreen.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace mprtest {

class AxialSectionView final : public CSectionView {
public:
    AxialSectionView() : CSectionView(nullptr, 0, nullptr) {}
    using CSectionView::DrawMagnified;
    const ImagePlaneGeometry* GetImagePlaneGeometry() override
    {
        return noGeometry ? &m_invalid : CSectionView::GetImagePlaneGeometry();
    }
    int GetDrawState() override { return loading ? views::kDrawStateLoading : CSectionView::GetDrawState(); }
    void DrawStateImage(CDC* dc, int drawState, const CRect& rect) override
    {
        stateImages.push_back(StateImage{drawState, rect});
        CSectionView::DrawStateImage(dc, drawState, rect);
    }

    struct StateImage {
        int drawState = 0;
        CRect rect;
    };
    bool noGeometry = false;
    bool loading = false;
    std::vector<StateImage> stateImages;

private:
    ImagePlaneGeometry m_invalid;
};

class AxialSectionViewScene : public SectionScene {
protected:
    static constexpr int kClientSize = 300;

    void SetUp() override
    {
        ImageData::SetMemoryBudgets(std::uint64_t{256} << 20, std::uint64_t{256} << 20, std::uint64_t{256} << 20);
        screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(screen);
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        view = MakeView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->GetGraph(true), nullptr);
    }
    void TearDown() override
    {
        view.reset();
        qvtest::UseStandardHeadlessDisplay();
    }

    std::unique_ptr<AxialSectionView> MakeView()
    {
        auto made = std::make_unique<AxialSectionView>();
        if (!made->CreateEx(0, nullptr, L"section view", WS_POPUP | WS_VISIBLE, 0, 0, kClientSize, kClientSize, nullptr,
                            nullptr))
            return nullptr;
        Bind(made->GetSectionObject(), series);
        made->GetSectionObject().SetFollowPoint(false);
        odm::Volume_C* volume = made->GetSectionObject().GetVolumeObject();
        if (volume == nullptr || !volume->HasBounds())
            return nullptr;
        made->SetPlane(zolib::Plane(volume->GetCenter(), zolib::Point3{0, 0, 1}), true);
        return made;
    }

    std::shared_ptr<platform::DisplayHeadless> screen;
    importtest::SeriesPtr series;
    std::unique_ptr<AxialSectionView> view;
};

}
