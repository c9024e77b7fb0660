#pragma once
// What the intersected cube's tests share: a view of the type code the test gives that shows a
// series, series whose volume spans the box a test names, the section plane the test answers
// for the view, and the colours the picture is drawn in as a 32-bit DIB holds them.
#include "app/core/CViewContext.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CIntersectedCubeDrawer.h"
#include "views/neighbours/Sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace cubetest {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using zolib::Point3;

// The picture's colours as the target's pixels hold them.
inline constexpr std::uint32_t kBoxPixel = drawertest::PixelOf(0x80FF00);
inline constexpr std::uint32_t kSectionPixel = drawertest::PixelOf(0x6496C8);
inline constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

inline constexpr std::uint32_t kSectionViewType = 0x13;

// A view that reports the type code it is given and shows the series it is given.
class ShowingView final : public viewstest::BaseViewStandIn, public CViewContext {
public:
    explicit ShowingView(std::uint32_t viewType = kSectionViewType) : type(viewType) {}
    std::uint32_t GetViewType() override { return type; }
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return series; }

    std::uint32_t type;
    SeriesPtr series;
};

// The section a view shows: the plane the test sets as a x + b y + c z + d = 0, none when unset.
class TestSections final : public views::SectionStandIn {
public:
    bool GetSectionPlane(CBaseView& view, double& a, double& b, double& c, double& d) override
    {
        asked = &view;
        if (!plane)
            return false;
        a = (*plane)[0];
        b = (*plane)[1];
        c = (*plane)[2];
        d = (*plane)[3];
        return true;
    }

    std::optional<std::array<double, 4>> plane;
    CBaseView* asked = nullptr;
};

// A series of two axial images of 16 x 16 pixels at the box's lowest and highest z, whose pixels
// cover the box's x and y range: its volume spans exactly [low, high] when the sizes divide
// evenly in binary.
inline SeriesPtr MakeBoxSeries(const Point3& low, const Point3& high, const std::string& uidPrefix)
{
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    constexpr int kPixels = 16;
    int number = 1;
    for (const double z : {low.z, high.z}) {
        seriesstandin::ImageSpec spec;
        spec.uid = uidPrefix + "." + std::to_string(number);
        spec.instanceNumber = number++;
        spec.columns = kPixels;
        spec.rows = kPixels;
        spec.columnSpacing = (high.x - low.x) / kPixels;
        spec.rowSpacing = (high.y - low.y) / kPixels;
        // The position is the first pixel's centre.
        spec.position = Point3{low.x + spec.columnSpacing / 2, low.y + spec.rowSpacing / 2, z};
        EXPECT_GE(series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(spec)), false), 0);
    }
    return series;
}

// A pixel of the hatched section: its hatch lines or their opaque white background.
inline bool IsSectionFill(std::uint32_t pixel)
{
    return pixel == kSectionPixel || pixel == kWhitePixel;
}

// Views that show series of the boxes the tests name, a cube drawer attached to the view, and
// the sections' answers of the test.
class CubeScene : public ::testing::Test {
protected:
    CubeScene() : m_sections(views::OverrideSectionServices(sections)) {}
    ~CubeScene() override { EXPECT_TRUE(drawer.Detach()); }

    // The view shows a series spanning the box, cut by a x + b y + c z + d = 0.
    void Show(const Point3& low, const Point3& high, std::array<double, 4> plane)
    {
        view.series = MakeBoxSeries(low, high, "1.2.826.0.1.3680043.10.543.185." + std::to_string(++m_series));
        ASSERT_TRUE(view.series->GetVolume()->HasBounds());
        ASSERT_EQ(view.series->GetVolume()->GetMin(), low);
        ASSERT_EQ(view.series->GetVolume()->GetMax(), high);
        sections.plane = plane;
        ASSERT_TRUE(drawer.Attach(&view));
    }

    TestSections sections;
    ShowingView view;
    views::CIntersectedCubeDrawer drawer;

private:
    app::ServiceOverride<views::SectionServices> m_sections;
    int m_series = 0;
};

}
