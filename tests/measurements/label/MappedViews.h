#pragma once
// Views whose mapping between client points and image coordinates the label-box tests know
// exactly. A mapped view shows the image as a square of 200 pixels times its zoom, centred on
// (256, 256), flipped and turned by its orientation code as the orientation table says: the image
// point p lies at (256, 256) + 200 zoom * VectorToView(code, p - (0.5, 0.5)).
#include "frames/neighbours/ViewTypes.h"
#include "measurements/objects/LabelOrientation.h"
#include "objectmodel/Image.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"

#include <cstdint>
#include <utility>

namespace labeltest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

inline constexpr double kImagePixels = 200.0;
inline const zolib::Point2 kViewCentre{256.0, 256.0};

template <class Base>
class MappedView : public Base {
public:
    double GetZoom() override { return zoom; }
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int) override
    {
        return kViewCentre +
               LabelOrientation::VectorToView(code, point - zolib::Point2{0.5, 0.5}) * (kImagePixels * zoom);
    }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override
    {
        return zolib::Point2{0.5, 0.5} +
               LabelOrientation::VectorFromView(code, (point - kViewCentre) / (kImagePixels * zoom));
    }
    void SetOrientationCode(int value)
    {
        code = value;
        this->m_processing.orientation = value;
    }
    double zoom = 1.0;
    int code = 0;
};

// An image view showing the image the test gives it, at the frame it gives.
class LabelImageView : public MappedView<CImageView> {
public:
    ImagePtr GetCurrentImage() override { return image; }
    void Show(ImagePtr shown, std::int32_t frame)
    {
        image = std::move(shown);
        m_frameIndex = frame;
    }
    ImagePtr image;
};

// A section view stand-in: a bitmap view with the section view's type.
class LabelSectionView : public MappedView<CBitmapView> {
public:
    ~LabelSectionView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Section); }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
};

// The plane of the one section view the tests make.
class SectionPlanes : public views::SectionStandIn {
public:
    bool GetSectionPlane(CBaseView& view, double& a, double& b, double& c, double& d) override
    {
        if (&view != sectionView)
            return false;
        a = plane.A();
        b = plane.B();
        c = plane.C();
        d = plane.D();
        return true;
    }
    CBaseView* sectionView = nullptr;
    zolib::Plane plane;
};

}
