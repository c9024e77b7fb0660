#pragma once
// Section-view answers for tests: which of the frames' views are section views and which of those
// a COrthogonaler holds as one of its three orthogonal sections, the first slice of a section
// view's section, which views are curved reformation views, and the reprojection views (fakes
// that hold their parameters and last result). Every other question gets the stand-in's answer.
// A test puts it in place with OverrideSectionViewServices.
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFrameView.h"
#include "core/geometry/Plane.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakeReprojectionView.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

    // The DRR page and its reprojection computation: any FakeReprojectionView is one.
    CReprojectionView* AsReprojectionView(IFrameView& view) override
    {
        auto* fake = dynamic_cast<FakeReprojectionView*>(&view);
        return fake != nullptr ? framestest::As<CReprojectionView>(fake) : nullptr;
    }
    odm::SeriesSubset GetReprojectionSource(CReprojectionView& view) override { return Fake(view).selection; }
    CReprojectionView* ConstructReprojectionView(const odm::SeriesSubset& selection) override
    {
        if (!constructible)
            return nullptr;
        auto made = std::make_unique<FakeReprojectionView>("reprojection " + std::to_string(m_made.size() + 1));
        made->selection = selection;
        FakeReprojectionView* view = made.get();
        m_made.push_back(std::move(made));
        return framestest::As<CReprojectionView>(view);
    }
    bool CreateReprojectionWindow(CReprojectionView& view, CWnd& parent) override
    {
        createdIn.push_back(&parent);
        Fake(view).hasWindow = windowsCreated;
        return windowsCreated;
    }
    void DestroyReprojectionView(CReprojectionView& view) override
    {
        FakeReprojectionView* fake = &Fake(view);
        ++destroyed;
        std::erase_if(m_made, [fake](const std::unique_ptr<FakeReprojectionView>& one) { return one.get() == fake; });
    }
    IFrameView* GetReprojectionFrameView(CReprojectionView& view) override { return &Fake(view); }
    bool HasReprojectionWindow(CReprojectionView& view) override { return Fake(view).hasWindow; }
    ReprojectionParameters GetReprojectionParameters(CReprojectionView& view) override { return Fake(view).parameters; }
    void SetReprojectionParameters(CReprojectionView& view, const ReprojectionParameters& parameters) override
    {
        Fake(view).SetParameters(parameters);
    }
    void SetReprojectionSelection(CReprojectionView& view, const odm::SeriesSubset& selection) override
    {
        Fake(view).SetSelection(selection);
    }
    std::int32_t GetReprojectionOutputSize(CReprojectionView& view) override { return Fake(view).outputSize; }
    bool IsReprojectionComputed(CReprojectionView& view) override { return Fake(view).computed; }
    void SetReprojectionComputed(CReprojectionView& view) override { Fake(view).computed = true; }
    zolib::Point3 GetReprojectionUpVector(CReprojectionView& view) override { return Fake(view).up; }
    void SetReprojectionUpVector(CReprojectionView& view, const zolib::Point3& up) override { Fake(view).up = up; }
    bool SetReprojectionResult(CReprojectionView& view, const std::vector<std::int32_t>& sums, std::int32_t minimum,
                               std::int32_t maximum) override
    {
        Fake(view).SetResult(sums, minimum, maximum);
        return true;
    }
    static FakeReprojectionView& Fake(CReprojectionView& view) { return *framestest::As<FakeReprojectionView>(&view); }

    // The AutoROI page's section run: a section that records what it was made on, and counts the
    // sections alive.
    struct MadeSection final : PlainSection {
        MadeSection(FakeSectionViewServices& owner, const zolib::Plane& madePlane) : services(owner), plane(madePlane)
        {
            ++services.sectionsAlive;
        }
        ~MadeSection() override { --services.sectionsAlive; }
        FakeSectionViewServices& services;
        zolib::Plane plane;
    };
    std::unique_ptr<PlainSection> CreatePlainSection(const utility::intrusive_ptr<odm::ImageList_C>& images,
                                                     const zolib::Plane& plane) override
    {
        sectionImages.push_back(images);
        return std::make_unique<MadeSection>(*this, plane);
    }
    std::vector<utility::intrusive_ptr<odm::ImageList_C>> sectionImages;
    int sectionsAlive = 0;
    // The reprojection views made through ConstructReprojectionView and not destroyed yet.
    const std::vector<std::unique_ptr<FakeReprojectionView>>& MadeReprojectionViews() const { return m_made; }

    std::set<IFrameView*> sections;
    // Of the section views, those held together as orthogonal sections.
    std::set<IFrameView*> orthogonal;
    // Slice 0 of a section view's section; none for a view not listed.
    std::map<IFrameView*, utility::intrusive_ptr<odm::Image>> firstSlices;
    // The curved reformation views.
    std::set<IFrameView*> reformations;
    // Reprojection views: whether one can be made and whether its window can be, where their
    // windows were made and how many were destroyed.
    bool constructible = true;
    bool windowsCreated = true;
    std::vector<CWnd*> createdIn;
    int destroyed = 0;

private:
    std::vector<std::unique_ptr<FakeReprojectionView>> m_made;
};

}
