#pragma once
// Section-view answers for tests: which of the frames' views are section views and which of those
// a COrthogonaler holds as one of its three orthogonal sections. Every other question gets the
// stand-in's answer. A test puts it in place with OverrideSectionViewServices.
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFrameView.h"
#include "tests/frames/fakes/AsFake.h"

#include <set>

namespace framefakes {

class FakeSectionViewServices : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return sections.contains(&view) ? framestest::As<CSectionView>(&view) : nullptr;
    }
    bool HasOrthogonaler(CSectionView& view) override { return orthogonal.contains(framestest::As<IFrameView>(&view)); }

    std::set<IFrameView*> sections;
    // Of the section views, those held together as orthogonal sections.
    std::set<IFrameView*> orthogonal;
};

}
