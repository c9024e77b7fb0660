#include "mpr/sections/SectionCacheKeys.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "imagedata/CacheManager.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <memory>
#include <string>

namespace mpr {
namespace {

// The identity a study has in the cache's keys: the address of its study interface, the same
// for the series' owner and for the open study found by its UID.
Section::StudyIdentity IdentityOf(const odm::IStudy* study)
{
    return study;
}

Section::StudyIdentity StudyOfList(const odm::ImageList_C& images)
{
    const utility::intrusive_ptr<odm::Image> first = images.GetFirst();
    if (!first)
        return nullptr;
    const utility::intrusive_ptr<odm::Series> series = first->GetSeries();
    const auto* owned = dynamic_cast<const odm::SeriesBase_C*>(series.get());
    if (owned == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::IStudy> study = owned->GetStudy();
    // The study outlives the keys of its images: it drops them while it closes.
    return IdentityOf(study.get());
}

zolib::Point3 Step(double spacing, const zolib::Point3& direction)
{
    return direction * (spacing / std::max(direction.Length(), 1e-5));
}

// The application state's member: the one cache of the program.
class SectionCacheMember final : public state::SectionCache {
public:
    void Clear() override { m_cache.Clear(); }

    void RemoveStudy(const std::string& studyInstanceUid) override
    {
        const utility::intrusive_ptr<Study_C> study = Global_C::Instance().GetOpenStudies().FindStudy(studyInstanceUid);
        if (study)
            m_cache.RemoveFor(IdentityOf(study.get()));
    }

    Section::CacheManager& GetCache() { return m_cache; }

private:
    Section::CacheManager m_cache;
};

}

Section::CacheKey MakeSectionCacheKey(const utility::intrusive_ptr<odm::ImageList_C>& images, std::int32_t width,
                                      std::int32_t height, double rowSpacing, double columnSpacing,
                                      const zolib::Point3& centre, const zolib::Point3& rowDirection,
                                      const zolib::Point3& columnDirection, std::int32_t bytesPerSample,
                                      std::int32_t mode, const double& thickness)
{
    Section::CacheKey key;
    key.mode = mode;
    key.modeParameter = mode != 0 ? thickness : 0.0;
    key.imageList = images ? odm::MakeImageListHandle(images, StudyOfList(*images)) : nullptr;
    key.rowAxis = Step(rowSpacing, rowDirection);
    key.columnAxis = Step(columnSpacing, columnDirection);
    key.centre = centre;
    key.width = width;
    key.height = height;
    key.bytesPerPixel = bytesPerSample;
    return key;
}

Section::CacheKey MakePrivateCacheKey(std::int32_t width, std::int32_t height, std::int32_t bytesPerSample)
{
    Section::CacheKey key;
    key.imageList = odm::MakeImageListHandle(utility::intrusive_ptr<odm::ImageList_C>(new odm::ImageList_C));
    key.width = width;
    key.height = height;
    key.bytesPerPixel = bytesPerSample;
    return key;
}

Section::CacheManager* GetSectionCache()
{
    Global_C* state = Global_C::Existing();
    if (state == nullptr)
        return nullptr;
    // Another subsystem's maker could have made a different member: only ours is the cache.
    auto* member = dynamic_cast<SectionCacheMember*>(state->GetSectionCache());
    return member != nullptr ? &member->GetCache() : nullptr;
}

void RegisterSectionCacheMaker()
{
    state::MemberMaker<state::SectionCache>::Register([] { return std::make_unique<SectionCacheMember>(); });
}

}
