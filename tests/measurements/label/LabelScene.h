/*
 * Sets up what a label box needs to be drawn: GDI+ is started and two measurement text settings
 * are changed for the length of a test, then put back. The fixture owns the views it makes and
 * hands out bare pointers to them. A section view's plane does not come from the view itself but
 * through the service override, which looks it up in the fixture's SectionPlanes.
 */
#pragma once
// The scene of the label-box tests: the image-view scene's pane and store, GDI+ started, fixed
// fonts on and the Simple background, and the mapped views of MappedViews.h in the pane.
#include "platform/gdiplus/GdiplusFlat.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/label/MappedViews.h"
#include "tests/views/frames/FramePhantom.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace labeltest {

class LabelScene : public imageviewtest::ImageViewScene {
protected:
    LabelScene()
    {
        const Gdiplus::GdiplusStartupInput input;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr), Gdiplus::Ok);
        // Read before the two setters below, since the destructor writes these values back.
        m_fixedFont = Settings::GetIsMeasurementFixedFontEnabled();
        m_background = Settings::GetMeasurementTextBackroundType();
        Settings::SetIsMeasurementFixedFontEnabled(true);
        (void)Settings::SetMeasurementTextBackroundType(0);
    }
    ~LabelScene() override
    {
        // The views go before GDI+ does. As members they would otherwise be destroyed only after
        // this body, when GDI+ is already shut down.
        imageView.reset();
        sectionView.reset();
        Settings::SetIsMeasurementFixedFontEnabled(m_fixedFont);
        (void)Settings::SetMeasurementTextBackroundType(m_background);
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }

    // A mapped image view in the pane, `width` x `height`, showing `image` at `frame`.
    LabelImageView* MakeImageView(ImagePtr image, std::int32_t frame = 0, int width = kCellSize, int height = kCellSize)
    {
        // A second call destroys the view of the first, so a pointer kept from the earlier call
        // dangles.
        imageView = std::make_unique<LabelImageView>();
        if (pane == nullptr || !imageView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, pane,
                                                  CImageView::kImageViewControlId))
            return nullptr;
        imageView->Show(std::move(image), frame);
        return imageView.get();
    }

    LabelSectionView* MakeSectionView(const zolib::Plane& plane)
    {
        sectionView = std::make_unique<LabelSectionView>();
        if (pane == nullptr ||
            !sectionView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane, 0x5151))
            return nullptr;
        // SectionPlanes answers for this one view alone and returns false for a different one.
        sections.sectionView = sectionView.get();
        sections.plane = plane;
        return sectionView.get();
    }

    // A four-frame phantom written with DCMTK and imported; its image, or null.
    ImagePtr ImportFourFrames()
    {
        const std::string path = framestest::WritePhantom(raw, "four-frames.dcm", framestest::PhantomSpec{});
        const auto object = path.empty() ? nullptr : Store(path);
        if (!object)
            return nullptr;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.empty() ? nullptr : images.front();
    }

    SectionPlanes sections;
    // Declared after sections, which it is built from, and so destroyed before it.
    app::ServiceOverride<views::SectionServices> sectionOverride = views::OverrideSectionServices(sections);
    std::unique_ptr<LabelImageView> imageView;
    std::unique_ptr<LabelSectionView> sectionView;

private:
    ULONG_PTR m_gdiplus = 0;
    bool m_fixedFont = true;
    int m_background = 0;
};

}
