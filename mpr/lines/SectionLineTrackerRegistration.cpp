// The application state's tracker: made with the state by the maker registered here, and the
// answer of the section views' line registry from then on.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/SectionLineRegistry.h"

#include <memory>

namespace mpr {

namespace {

// The registry lives as long as the program, the tracker only as long as the application state:
// each call goes to the state's tracker while there is one.
class TrackerLineRegistry final : public SectionLineRegistry {
public:
    void SetSectionView(CSectionView* sectionView, bool deferRedraw) override
    {
        if (SectionLineTracker* tracker = GetSectionLineTracker())
            tracker->SetSectionView(sectionView, deferRedraw);
    }
    void RemoveSection(const CSection* section) override
    {
        if (SectionLineTracker* tracker = GetSectionLineTracker())
            tracker->RemoveSection(section);
    }
    void ResetHandles(const CSection* section) override
    {
        if (SectionLineTracker* tracker = GetSectionLineTracker())
            tracker->ResetHandles(section);
    }
    void RedrawSlabViews(CSectionView& sectionView) override
    {
        if (SectionLineTracker* tracker = GetSectionLineTracker())
            tracker->RedrawSlabViews(sectionView);
    }
};

}

SectionLineTracker* GetSectionLineTracker()
{
    const Global_C* state = Global_C::Existing();
    return state != nullptr ? dynamic_cast<SectionLineTracker*>(state->GetSectionLines()) : nullptr;
}

void RegisterSectionLineTracker()
{
    state::MemberMaker<state::SectionLines>::Register([] { return std::make_unique<SectionLineTracker>(); });
    if (!IsSectionLineRegistrySet())
        SetSectionLineRegistry(std::make_unique<TrackerLineRegistry>());
}

}
