#pragma once
// Stand-ins for what the section code above the image library provides: a section provider
// with answers the test sets, and image-list handles that belong to a chosen study.
#include "imagedata/CacheKey.h"
#include "imagedata/ImageListHandle.h"
#include "imagedata/SectionDataProvider.h"
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ImageDataTests {

// The section a provider and its clones share, as clones of the real provider share their
// section. Plain fields are set by the test before the source is made or while no other thread
// uses it; ComputePending runs under the source's lock.
struct FakeSection {
    std::int32_t width = 4;
    std::int32_t height = 3;
    std::int32_t bitsAllocated = 8;
    std::int32_t rowStride = 16;
    std::int32_t photometric = 1;
    double slope = 1.0;
    double intercept = 0.0;
    bool empty = false;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;
    std::int32_t maskStride = 0;
    // Value of every byte of the next computed section; increased by each computation.
    std::uint8_t nextFill = 1;

    std::atomic<bool> pending{false};
    std::atomic<int> computeCount{0};

    // Resizes the pixels to the geometry and fills every byte with `value`.
    void Fill(std::uint8_t value)
    {
        pixels.assign(static_cast<std::size_t>(rowStride) * static_cast<std::size_t>(height), value);
    }
};

class FakeSectionProvider final : public ImageData::SectionDataProvider {
public:
    explicit FakeSectionProvider(std::shared_ptr<FakeSection> section) : m_section(std::move(section)) {}

    std::unique_ptr<SectionDataProvider> Clone() const override { return std::make_unique<FakeSectionProvider>(m_section); }
    std::int32_t GetWidth() const override { return m_section->width; }
    std::int32_t GetHeight() const override { return m_section->height; }
    std::int32_t GetBitsAllocated() const override { return m_section->bitsAllocated; }
    std::int32_t GetPhotometric() const override { return m_section->photometric; }
    std::int32_t GetRowStride() const override { return m_section->rowStride; }
    double GetRescaleSlope() const override { return m_section->slope; }
    double GetRescaleIntercept() const override { return m_section->intercept; }
    bool IsEmpty() const override { return m_section->empty; }
    bool HasPendingUpdate() const override { return m_section->pending.load(); }
    void ComputePending() override
    {
        m_section->Fill(m_section->nextFill++);
        m_section->computeCount.fetch_add(1);
        m_section->pending = false;
    }
    const void* GetPixels() const override { return m_section->pixels.empty() ? nullptr : m_section->pixels.data(); }
    const std::uint8_t* GetCoverageMask() const override { return m_section->mask.empty() ? nullptr : m_section->mask.data(); }
    std::int32_t GetCoverageMaskStride() const override { return m_section->maskStride; }

private:
    std::shared_ptr<FakeSection> m_section;
};

// A handle on a list named by any address, belonging to the study named by another.
class TestImageList final : public Section::ImageListHandle {
public:
    TestImageList(const void* list, Section::StudyIdentity study) : m_list(list), m_study(study) {}

    const void* GetList() const noexcept override { return m_list; }
    bool BelongsTo(Section::StudyIdentity study) const override { return study == m_study; }

private:
    const void* const m_list;
    const Section::StudyIdentity m_study;
};

inline utility::intrusive_ptr<const Section::ImageListHandle> MakeList(const void* list, Section::StudyIdentity study)
{
    return utility::intrusive_ptr<const Section::ImageListHandle>(new TestImageList(list, study));
}

// An axial plane of `width` × `height` pixels of half a millimetre through (10, 20, 30).
inline Section::CacheKey MakeKey(utility::intrusive_ptr<const Section::ImageListHandle> list, std::int32_t width = 16,
                                 std::int32_t height = 8, std::int32_t bytesPerPixel = 2)
{
    Section::CacheKey key;
    key.imageList = std::move(list);
    key.centre = {10.0, 20.0, 30.0};
    key.rowAxis = {0.5, 0.0, 0.0};
    key.columnAxis = {0.0, 0.5, 0.25};
    key.width = width;
    key.height = height;
    key.bytesPerPixel = bytesPerPixel;
    return key;
}

// True when every byte of [pixels, pixels + size) is `value`.
inline bool AllBytesAre(const void* pixels, std::size_t size, std::uint8_t value)
{
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != value)
            return false;
    }
    return true;
}

}
