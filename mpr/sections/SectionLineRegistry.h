#pragma once
// Where section views keep the section lines of their planes: the line of a view is set when its
// plane, slab or orientation code changes, its handles reset when its kind changes, its slab
// edges redrawn when the view is activated, and the line removed when the view
// goes. Until the section-line tracker registers itself here (mpr/lines/SectionLineTracker.h),
// the default keeps no lines and every call does nothing.
#include "app/core/ServiceSlot.h"

#include <memory>

class CSectionView;

namespace mpr {

class CSection;

class SectionLineRegistry {
public:
    virtual ~SectionLineRegistry() = default;

    // Creates or updates the line of the view's section, with the slab thickness of the view's
    // segment; the redraw is queued instead of immediate with `deferRedraw`. A null view: nothing.
    virtual void SetSectionView(CSectionView* sectionView, bool deferRedraw) = 0;
    // Removes the section's line and queues a redraw of the views it lay in. A null section, or
    // one without a line: nothing.
    virtual void RemoveSection(const CSection* section) = 0;
    // Puts the handles of the section's line back to their default places.
    virtual void ResetHandles(const CSection* section) = 0;
    // Redraws the views that show the slab edges of the view's line.
    virtual void RedrawSlabViews(CSectionView& sectionView) = 0;
};

// No lines at all: what answers before the tracker registers.
class SectionLineRegistryDefault : public SectionLineRegistry {
public:
    void SetSectionView(CSectionView*, bool) override {}
    void RemoveSection(const CSection*) override {}
    void ResetHandles(const CSection*) override {}
    void RedrawSlabViews(CSectionView&) override {}
};

// Null returns to the default.
void SetSectionLineRegistry(std::unique_ptr<SectionLineRegistry> registry);
SectionLineRegistry& GetSectionLineRegistry();
// Whether a registry was registered (and not returned to the default since).
bool IsSectionLineRegistrySet();
// A test's registry while the override lives.
app::ServiceOverride<SectionLineRegistry> OverrideSectionLineRegistry(SectionLineRegistry& registry);

}
