#pragma once
// Section-view answers for tests: which of the frames' views are section views and which of those
// a COrthogonaler holds as one of its three orthogonal sections, the first slice of a section
// view's section, and which views are curved reformation views. Every other question gets the
// stand-in's answer. A test puts it in place with OverrideSectionViewServices.
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "tests/frames/fakes/AsFake.h"

#include <map>
#include <set>

namespace framefakes {

class FakeSectionViewServices : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return sections.contains(&view) ? framestest::As<CSectionView>(&view) : nullptr;
    }
    bool HasOrthogonaler(CSectionView& view) override { return orthogonal.contains(framestest::As<IFrameView>(&view)); }
    utility::intrusive_ptr<odm::Image> GetFirstSlice(CSectionView& view) override
    {
        const auto found = firstSlices.find(framestest::As<IFrameView>(&view));
        return found != firstSlices.end() ? found->second : nullptr;
    }
    CCPRView* AsCprView(IFrameView& view) override
    {
        return reformations.contains(&view) ? framestest::As<CCPRView>(&view) : nullptr;
    }

    std::set<IFrameView*> sections;
    // Of the section views, those held together as orthogonal sections.
    std::set<IFrameView*> orthogonal;
    // Slice 0 of a section view's section; none for a view not listed.
    std::map<IFrameView*, utility::intrusive_ptr<odm::Image>> firstSlices;
    // The curved reformation views.
    std::set<IFrameView*> reformations;
};

}
