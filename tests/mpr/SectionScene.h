#pragma once
// The CT fixture with the application state's section cache made through the sections' own
// maker, and what the section tests do with a computed section: its sample points in patient
// space and its samples as real values.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "dicom/OnDemandLoadStatus.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/CacheManager.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/Volume_C.h"
#include "tests/mpr/CtVolumeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace mprtest {

// The patient point of sample (column, row): the centre of that pixel in the section's plane
// geometry, which maps (0, 0) to the outer corner of the first pixel and (1, 1) to that of the
// last.
inline zolib::Point3 SamplePoint(const mpr::CSection& section, int column, int row)
{
    zolib::Point3 corner;
    zolib::Point3 rowAxis;
    zolib::Point3 columnAxis;
    section.GetPlaneGeometry().GetCornerAndAxes(corner, rowAxis, columnAxis);
    const double u = (column + 0.5) / section.GetWidth();
    const double v = (row + 0.5) / section.GetHeight();
    return corner + rowAxis * u + columnAxis * v;
}

inline std::uint32_t StoredAt(const mpr::CSection& section, int column, int row)
{
    const std::uint8_t* line = section.GetCachedPixels() + static_cast<std::ptrdiff_t>(row) * section.GetCachedStride();
    if (section.GetBytesPerSample() == 1)
        return line[column];
    std::uint16_t value = 0;
    std::memcpy(&value, line + 2 * column, sizeof value);
    return value;
}

inline double RealAt(const mpr::CSection& section, int column, int row)
{
    return section.StoredToReal(StoredAt(section, column, row));
}

// A section over the series' volume list with its voxel volume built.
inline void Bind(mpr::CSection& section, const importtest::SeriesPtr& series)
{
    section.SetImageList(series ? series->GetGeometricImageList() : nullptr, true);
}

// The loader holds the volume's stored objects waiting, as it does while their pixel data is
// still on its way.
inline void HoldImages(const utility::intrusive_ptr<odm::ImageList_C>& images, LocalStudies::OnDemandLoadStatus status)
{
    for (const utility::intrusive_ptr<odm::Image>& image : *images) {
        ASSERT_TRUE(image);
        const auto object = image->GetDicomObject();
        ASSERT_TRUE(object);
        object->SetOnDemandLoadStatus(status);
    }
}

// Every sample that the reference finds inside the volume, compared as a real value; the
// tolerance is one stored unit. Points within `faceSlack` inside the volume's faces are left out
// (a negative slack keeps points on the faces): there the two sides of the rounding decide
// between a sample and the fill value. Answers the number of samples compared.
inline int CompareWithReference(const mpr::CSection& section, const ReferenceVolume& reference, double tolerance,
                                double faceSlack = 1e-6)
{
    int compared = 0;
    int reported = 0;
    for (int row = 0; row < section.GetHeight(); ++row) {
        for (int column = 0; column < section.GetWidth(); ++column) {
            const zolib::Point3 point = SamplePoint(section, column, row);
            if (!reference.Sample(point, -faceSlack))
                continue;
            const double expected = *reference.Sample(point);
            const double actual = RealAt(section, column, row);
            ++compared;
            if (std::fabs(actual - expected) > tolerance && reported++ < 10)
                ADD_FAILURE() << "sample (" << column << ", " << row << ") at (" << point.x << ", " << point.y << ", "
                              << point.z << "): " << actual << " instead of " << expected;
        }
    }
    return compared;
}

class SectionScene : public CtVolumeFixture {
protected:
    SectionScene()
    {
        mpr::RegisterSectionCacheMaker();
        Global_C::Instance();
    }
    ~SectionScene() override
    {
        if (Global_C* state = Global_C::Existing(); state != nullptr)
            state->GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        state::MemberMaker<state::SectionCache>::Register(nullptr);
    }

    static Section::CacheManager& Cache()
    {
        Section::CacheManager* cache = mpr::GetSectionCache();
        EXPECT_NE(cache, nullptr);
        return *cache;
    }
};

}
