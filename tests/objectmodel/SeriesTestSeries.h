#pragma once
// A series for tests: the series base with a way to add images and to read the state the
// concrete series keeps; and test images with a dimension index.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include "core/events/intrusive_ptr.h"
#include "objectmodel/Series.h"
#include "objectmodel/Volume_C.h"
#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/TestImage.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace seriestest {

class TestSeries final : public odm::Series {
public:
    TestSeries() = default;
    explicit TestSeries(const odm::SeriesBaseInfo_C& information) : odm::Series(information) {}

    static utility::intrusive_ptr<TestSeries> Make() { return utility::intrusive_ptr<TestSeries>(new TestSeries()); }

    // What the concrete series does when it adds an image, without its lists and links.
    void AddImage(const utility::intrusive_ptr<odm::Image>& image, const std::string& sopInstanceUid, std::int32_t frame)
    {
        const std::lock_guard guard(GetLock());
        m_images.insert(image);
        m_imagesByKey[sopInstanceUid][frame] = image;
        ++m_changeCount;
        if (!m_dimensionTablesDirty)
            AddDimensionPosition(image->GetDimensionIndexValues());
    }

    using odm::Series::ResetDerivedState;

    std::size_t ImageCount() const
    {
        const std::lock_guard guard(GetLock());
        return m_images.size();
    }
    std::size_t KeyCount() const
    {
        const std::lock_guard guard(GetLock());
        return m_imagesByKey.size();
    }
    // The keys of each dimension's groups, in map order.
    std::vector<std::vector<std::vector<std::int32_t>>> GroupKeys() const
    {
        const std::lock_guard guard(GetLock());
        std::vector<std::vector<std::vector<std::int32_t>>> keys;
        for (const DimensionGroupMap& groups : m_dimensionGroups) {
            keys.emplace_back();
            for (const auto& entry : groups)
                keys.back().push_back(entry.first);
        }
        return keys;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> Ranges() const
    {
        const std::lock_guard guard(GetLock());
        return m_dimensionRanges;
    }
    bool TablesDirty() const
    {
        const std::lock_guard guard(GetLock());
        return m_dimensionTablesDirty;
    }
    std::optional<bool> ReferencesCache() const
    {
        const std::lock_guard guard(GetLock());
        return m_referencesCache;
    }
    utility::intrusive_ptr<odm::Volume_C> Volume() const
    {
        const std::lock_guard guard(GetLock());
        return m_volume;
    }
    // Lets a test put state in place that a reset must take back.
    template <class Change>
    void Modify(Change change)
    {
        const std::lock_guard guard(GetLock());
        change(*this);
    }

    // The protected state, for Modify and for checks.
    using odm::Series::m_changeCount;
    using odm::Series::m_clearCount;
    using odm::Series::m_geometricImageCount;
    using odm::Series::m_loadCount;
    using odm::Series::m_marked;
    using odm::Series::m_multiFrameImageCount;
    using odm::Series::m_referencesCache;
    using odm::Series::m_stackDisplayDefaults;
    using odm::Series::m_stackValues;
    using odm::Series::m_subNumber;
    using odm::Series::m_virtualImagesAdded;
};

// A stored object holding only its SOP class and instance UIDs.
inline utility::intrusive_ptr<objectmodeltest::FakeDicomObject> MakeObject(const std::string& sopInstanceUid)
{
    DcmDataset data;
    data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
    data.putAndInsertString(DCM_SOPInstanceUID, sopInstanceUid.c_str());
    data.putAndInsertString(DCM_Modality, "OT");
    return utility::intrusive_ptr<objectmodeltest::FakeDicomObject>(new objectmodeltest::FakeDicomObject(data));
}

// A test image of its own object with the given dimension index (none when empty).
inline utility::intrusive_ptr<qvtest::TestImage> MakeImage(const std::vector<std::int32_t>& index,
                                                           const std::string& sopInstanceUid = "1.2.3")
{
    utility::intrusive_ptr<qvtest::TestImage> image = qvtest::TestImage::Make(MakeObject(sopInstanceUid));
    if (!index.empty())
        image->SetDimensionIndexValues(index);
    return image;
}

}
