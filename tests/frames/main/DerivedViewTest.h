#pragma once
// The fixture of the tests of views that show something derived from a series (projection
// parameters, the switch back to the base series): a main frame without a window whose one pane
// holds the selected view "view" in a segment, the view fakes, fake section views, a projection
// test that answers per position key, and series of a recording study made as the object
// model's tests make them. Everything made is let go when the fixture goes.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudyContainers.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace derivedviews {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Key = std::vector<std::int32_t>;

// What the fake section views answer, by view, and what stored projections record, by image.
struct SectionRecords {
    struct Source {
        bool section = false;
        odm::SeriesSubset source;
        ImagePtr sourceImage;
        bool reprojection = false;
        odm::SeriesSubset reprojectionSource;
    };
    std::map<const viewfakes::View*, Source> views;
    std::map<const odm::Image*, StoredProjectionParameters> stored;
};

class FakeSectionViews final : public SectionViewStandIn {
public:
    explicit FakeSectionViews(SectionRecords& records) : m_records(records) {}

    CSectionView* AsSectionView(IFrameView& view) override
    {
        return Of(&view).section ? viewfakes::As<CSectionView>(&view) : nullptr;
    }
    odm::SeriesSubset GetSectionSource(CSectionView& view) override { return Of(&view).source; }
    ImagePtr GetSectionSourceImage(CSectionView& view) override { return Of(&view).sourceImage; }
    CReprojectionView* AsReprojectionView(IFrameView& view) override
    {
        return Of(&view).reprojection ? viewfakes::As<CReprojectionView>(&view) : nullptr;
    }
    odm::SeriesSubset GetReprojectionSource(CReprojectionView& view) override { return Of(&view).reprojectionSource; }
    StoredProjectionParameters GetStoredProjectionParameters(odm::Image& projection) override
    {
        const auto found = m_records.stored.find(&projection);
        return found != m_records.stored.end() ? found->second : StoredProjectionParameters{};
    }

private:
    template <class View>
    SectionRecords::Source& Of(View* view)
    {
        return m_records.views[viewfakes::As<viewfakes::View>(view)];
    }

    SectionRecords& m_records;
};

// A region a stored projection was limited to.
class Region final : public IStructure {
public:
    std::wstring GetName() override { return L"region"; }
};

// Its objects are public: the tables of cases arrange them through a reference to the fixture.
class DerivedViewTest : public ::testing::Test {
public:
    DerivedViewTest()
    {
        SetSectionViewServices(std::make_unique<FakeSectionViews>(sections));
        area.panes = {&pane};
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        view.name = "view";
        view.pane = &pane;
        view.segment = &segment;
        viewfakes::TheWorld().areas = {&area};
        frame.emplace();
        view.frame = &*frame;
    }
    ~DerivedViewTest() override
    {
        frame.reset();
        SetSectionViewServices(nullptr);
    }

    SeriesPtr AddSeries() { return m_study.AddSeries(); }
    // An image filed into the series under frame 0 of its object (as the study finds the images
    // that other images refer to), numbered `instance`, at height z.
    ImagePtr AddImage(const SeriesPtr& series, std::int32_t instance, seriesstandin::ImageSpec wanted = {})
    {
        wanted.uid = "1.2.826.0.1.3680043.10.543.760." + std::to_string(++m_uids);
        wanted.frame = 0;
        wanted.instanceNumber = instance;
        wanted.position = zolib::Point3{0.0, 0.0, static_cast<double>(instance)};
        ImagePtr image = seriesstandin::AsImage(seriesstandin::MakeImage(wanted, series));
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    }
    // A series of `slices` x `times` images indexed (slice, time), time by time; `sopClass`
    // when given.
    SeriesPtr AddStack(std::int32_t slices, std::int32_t times, std::vector<ImagePtr>& images,
                       const char* sopClass = nullptr)
    {
        const SeriesPtr series = AddSeries();
        for (std::int32_t time = 1; time <= times; ++time) {
            for (std::int32_t slice = 1; slice <= slices; ++slice) {
                seriesstandin::ImageSpec wanted;
                wanted.dimensionIndex = {slice, time};
                if (sopClass != nullptr)
                    wanted.sopClass = sopClass;
                images.push_back(AddImage(series, (time - 1) * slices + slice, wanted));
            }
        }
        return series;
    }
    // A series of projections the program stored: its first image was computed from `sources`.
    SeriesPtr AddProjections(const std::vector<ImagePtr>& sources, ImagePtr& first)
    {
        const SeriesPtr series = AddSeries();
        first = AddImage(series, 1);
        for (const ImagePtr& source : sources)
            first->AddSourceReference({source->GetSopClassUid(), source->GetInstanceKey().uid, -1});
        return series;
    }

    static ImagePtr FirstImageOf(const odm::SeriesSubset& subset)
    {
        const utility::intrusive_ptr<odm::ImageList_C> images = subset.GetImageList();
        return images ? images->GetFirst() : nullptr;
    }

    viewfakes::FakeServices fakes;
    SectionRecords sections;
    seriesstandin::ProjectionTestGuard projection;
    viewfakes::FakeWorkingArea area;
    viewfakes::FakePane pane;
    viewfakes::Segment segment;
    viewfakes::View view;

private:
    // Goes after the frame, which may hold its images.
    dimensiontest::StudySeries m_study;

public:
    std::optional<CMainFrame> frame;

private:
    int m_uids = 0;
};

}
