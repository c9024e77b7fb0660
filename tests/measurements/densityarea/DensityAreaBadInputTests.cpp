// Outlines a density area cannot measure, as a stored item may bring them: vertices that are no
// number, lie far off the image, span more than a region's mask or zigzag across it, and images too
// large to trace a drawing on. Nothing is computed from them and nothing large is allocated.
#include "tests/measurements/densityarea/DensityAreaScene.h"

#include "measurements/objects/MeasurementReleaseCodes.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <atomic>
#include <cstddef>
#include <cmath>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace density_area_bad_input_tests {

using namespace densityareatest;

// The largest block allocated on any thread while an object of this class lives; only known under
// the address sanitizer, whose allocator reports every allocation.
class LargestAllocation {
public:
    LargestAllocation()
    {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnAllocate, &OnFree) != 0;
        s_known = installed;
#endif
        s_largest = 0;
        s_recording = true;
    }
    ~LargestAllocation()
    {
        s_recording = false;
    }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static bool IsKnown()
    {
        return s_known;
    }
    static std::size_t Get()
    {
        return s_largest;
    }

private:
    static void OnAllocate(const volatile void*, std::size_t size)
    {
        if (!s_recording)
            return;
        std::size_t largest = s_largest.load();
        while (size > largest && !s_largest.compare_exchange_weak(largest, size)) {
        }
    }
    static void OnFree(const volatile void*) {}

    static inline std::atomic<bool> s_recording{false};
    static inline std::atomic<std::size_t> s_largest{0};
    static inline bool s_known = false;
};

constexpr std::size_t kSmallBlock = std::size_t{1} << 20;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Under the address sanitizer the largest block allocated is known and must be small; without it
// the run records that the check could not be made.
void ExpectNothingLargeAllocated()
{
#if defined(__SANITIZE_ADDRESS__)
    ASSERT_TRUE(LargestAllocation::IsKnown());
    EXPECT_LT(LargestAllocation::Get(), kSmallBlock);
#else
    ::testing::Test::RecordProperty("largest_allocation", "not known without the address sanitizer");
#endif
}

// Coordinates kept as they came: NaN is not equal to itself, so it matches NaN.
bool SameCoordinate(double kept, double stored)
{
    return std::isnan(stored) ? std::isnan(kept) : kept == stored;
}

class DensityAreaBadInput : public DensityAreaScene {
protected:
    void ImportBeforeMainFrame() override
    {
        DensityAreaScene::ImportBeforeMainFrame();
        // Wide enough for a region wider than a mask within one image size of the image.
        wide = ImportPhantom("wide-phantom.dcm", 20000, 2);
        ASSERT_TRUE(wide);
        widest = ImportPhantom("widest-phantom.dcm", CMeasurementDensityArea::kMaximumImageSide + 1, 2);
        ASSERT_TRUE(widest);
        widestTraced = ImportPhantom("widest-traced-phantom.dcm", CMeasurementDensityArea::kMaximumImageSide, 2);
        ASSERT_TRUE(widestTraced);
    }

    // An area on the shown image whose group 0 holds the vertices (image pixels; a vertex that is no
    // number is stored as such), as an area read from an item holds them.
    AreaPtr StoredArea(const std::vector<zolib::Point2>& pixels)
    {
        AreaPtr area = DrawArea({ClientOfPixel(0.5, 0.5), ClientOfPixel(1.5, 0.5), ClientOfPixel(1.5, 1.5)});
        CMeasurementPointGroup* group = area->GetGroup(0);
        EXPECT_NE(group, nullptr);
        if (group == nullptr)
            return area;
        const ImagePlaneGeometry* geometry = CMeasurement::GetViewPlaneGeometry(view);
        EXPECT_TRUE(geometry != nullptr && geometry->IsValid());
        const double width = group->GetWidth();
        const double height = group->GetHeight();
        group->ClearPoints();
        for (const zolib::Point2& pixel : pixels) {
            if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y))
                group->AppendPoint(zolib::Point3{pixel.x, pixel.y, 0.0});
            else
                group->AppendPoint(geometry->ImageToPatient(zolib::Point2{pixel.x / width, pixel.y / height}));
        }
        return area;
    }

    labeltest::ImagePtr wide;
    labeltest::ImagePtr widest;
    labeltest::ImagePtr widestTraced;
};

struct OutlineCase {
    const char* name;
    // The image the area lies on: 0 the 32 x 32 phantom, 1 the one of 20,000 x 2 pixels.
    int image;
    std::vector<zolib::Point2> vertices;
    // Whether a chain code is made.
    bool measured;
};

TEST_F(DensityAreaBadInput, AnOutlineThatIsNoNumberLiesFarOffOrSpansTooMuchGivesNoRegionAndAllocatesNothingLarge)
{
    const auto square = [](double x0, double y0, double x1, double y1) {
        return std::vector<zolib::Point2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    };
    std::vector<zolib::Point2> zigzag;
    // 1,100 crossings of a mask-wide box: more than 17 million steps.
    for (int k = 0; k < 1100; ++k)
        zigzag.emplace_back(k % 2 == 0 ? 0.5 : 16000.5, 0.5 + (k % 4 >= 2 ? 1 : 0));
    const OutlineCase cases[] = {
        {"a vertex that is no number", 0, {{4.5, 4.5}, {12.5, 4.5}, {kNaN, 12.5}, {4.5, 12.5}}, false},
        {"an infinite vertex", 0, {{4.5, 4.5}, {kInfinity, 4.5}, {12.5, 12.5}, {4.5, 12.5}}, false},
        {"a vertex 10^8 pixels off", 0, {{4.5, 4.5}, {1e8, 4.5}, {12.5, 12.5}, {4.5, 12.5}}, false},
        {"an outline 10^8 pixels across", 0, square(-1e8, -1e8, 1e8, 1e8), false},
        {"one image size left of the image", 0, square(-32, 4.5, -20.5, 12.5), true},
        {"beyond one image size left of the image", 0, square(-32.5, 4.5, -20.5, 12.5), false},
        {"one image size below the image", 0, square(4.5, 50.5, 12.5, 64), true},
        {"a mask as wide as a mask may be", 1, square(0.5, 0.5, 16381.5, 1.5), true},
        {"a pixel wider", 1, square(0.5, 0.5, 16382.5, 1.5), false},
        {"wider than a mask within one image size", 1, square(-15000.5, 0.5, 30000.5, 1.5), false},
        {"zigzagging across the mask", 1, zigzag, false},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        lineView->Show(c.image == 0 ? phantom : wide, 0);
        const AreaPtr area = StoredArea(c.vertices);
        const std::vector<zolib::Point3> stored = area->GetGroup(0)->GetPoints();
        const AreaPtr other = DrawAreaAtPixels({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
        zolib::FreemanCode otherCode;
        ASSERT_TRUE(other->GetRegionChainCode(view, otherCode, 0));

        const LargestAllocation largest;
        zolib::FreemanCode code;
        EXPECT_EQ(area->GetRegionChainCode(view, code, 0), c.measured);
        measurements::RegionBounds bounds;
        const std::unique_ptr<zolib::Bitmap> mask = area->GetRegionMask(view, bounds, 0);
        EXPECT_EQ(mask != nullptr, c.measured);
        if (!c.measured) {
            EXPECT_EQ(area->HitTestPoint(ClientOfPixel(8.5, 8.5), view, 0), -1);
            EXPECT_FALSE(area->CanCombineWith(view, otherCode, 0));
            EXPECT_FALSE(area->UniteWith(otherCode, view, 0));
            EXPECT_FALSE(area->SubtractRegion(otherCode, view, 0));
            EXPECT_FALSE(area->NormalizeOutline(view, 0));
            EXPECT_FALSE(area->ReplaceOutlineByTrace(view, 0));
            ExpectNothingLargeAllocated();
        }
        // What the item brought is kept as it came.
        const std::vector<zolib::Point3> kept = area->GetGroup(0)->GetPoints();
        ASSERT_EQ(kept.size(), stored.size());
        for (std::size_t k = 0; k < kept.size(); ++k) {
            EXPECT_TRUE(SameCoordinate(kept[k].x, stored[k].x)) << k;
            EXPECT_TRUE(SameCoordinate(kept[k].y, stored[k].y)) << k;
            EXPECT_TRUE(SameCoordinate(kept[k].z, stored[k].z)) << k;
        }
    }
}

TEST_F(DensityAreaBadInput, AnImageTooWideForAMaskOfItsSizeKeepsTheDrawnPathUntraced)
{
    struct Case {
        const char* name;
        labeltest::ImagePtr image;
        std::int32_t release;
    };
    const Case cases[] = {
        {"the widest image traced", widestTraced,
         measurements::kReleaseEndEditing | measurements::kReleaseStore | measurements::kReleaseResetTool},
        {"a pixel wider", widest, measurements::kReleaseEndEditing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lineView->Show(c.image, 0);
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::vector<POINT> path{{150, 150}, {250, 150}, {250, 400}, {150, 400}};
        const std::int32_t flags = BeginDrawing(*area, path);
        std::int32_t release = -1;
        area->GetHitFlags(release, view, flags);
        EXPECT_EQ(release, c.release);
        const std::int32_t expected = c.release == measurements::kReleaseEndEditing
                                          ? static_cast<std::int32_t>(path.size()) + 1 // drawn and closed
                                          : 5;                                         // the traced corners
        EXPECT_EQ(area->GetPointCount(), expected);
    }
}

}
