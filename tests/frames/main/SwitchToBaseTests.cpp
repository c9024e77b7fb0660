// Switching the active view back to the base series behind what it shows: for each kind of view,
// by its type bits, which base it takes and through which call it shows it, over object-model
// series and fake views.
#include "frames/main/CMainFrame.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/main/DerivedViewTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using derivedviews::ImagePtr;
using derivedviews::SeriesPtr;

// A CT stack of two slices at two time points, an empty series and a stored projection computed
// from the first time point.
class SwitchToBase : public derivedviews::DerivedViewTest {
public:
    SwitchToBase()
    {
        // This call fills ctImages, which the projection below reads: it is made from entries 0
        // and 1, the two slices of the first time point. The stack therefore has to be added
        // first.
        ct = AddStack(2, 2, ctImages);
        empty = AddSeries();
        projections = AddProjections({ctImages[0], ctImages[1]}, projectionImage);
        frame->SetFrameViewMode(20);
    }

    // What the switch did, as text: "series <n>" shown through the segments, "fused series
    // removed", "image <n>" shown through the segment manager (with no frame, no cine restart
    // and a redraw), "cleared cell <c>" for an emptied cell, "displayed <n>" in the cell; n is
    // the image's index in ctImages (or "projection").
    std::vector<std::string> Effects() const
    {
        const framefakes::FakeSegmentManager& manager = viewfakes::TheWorld().segmentManager;
        // The texts are grouped by the kind of call, not by time: shown series, fused series,
        // images, cleared cells, displayed slices. The order within a group is that of the
        // records; the order between groups says nothing about which call came first.
        std::vector<std::string> effects;
        for (const framefakes::FakeSegmentManager::ShownSeries& shown : manager.seriesShown) {
            effects.push_back(viewfakes::NameOf(*shown.view) + " series " + (shown.series == ct ? "ct" : "other") +
                              (shown.samePosition ? " keeping its images" : ""));
        }
        for (const framefakes::FakeSegmentManager::FusedSeries& fused : manager.fusedSeries) {
            effects.push_back(viewfakes::NameOf(*fused.view) +
                              (fused.series ? " fused series set " : " fused series removed ") +
                              std::to_string(fused.layer));
        }
        for (const framefakes::FakeSegmentManager::ShownObject& shown : manager.objectsShown) {
            EXPECT_EQ(shown.frame, 0);
            EXPECT_FALSE(shown.keepViewSettings);
            EXPECT_TRUE(shown.frameFlag);
            effects.push_back(viewfakes::NameOf(*shown.view) + " image " + NameOf(shown.image));
        }
        for (int cell : pane.cleared)
            effects.push_back("cleared cell " + std::to_string(cell));
        for (const std::string& slice : view.virtualSlices)
            effects.push_back("displayed " + slice);
        return effects;
    }

    std::string NameOf(const ImagePtr& image) const
    {
        // Images are matched by pointer, so ctImages[3] gives "3". An image from elsewhere gives
        // "other", which makes the comparison of the effects fail with a readable text.
        for (std::size_t i = 0; i < ctImages.size(); ++i) {
            if (ctImages[i] == image)
                return std::to_string(i);
        }
        return image == projectionImage ? "projection" : "other";
    }

    // The lookup adds an empty record if the view has none yet, so a case can set a single field
    // without preparing the record.
    derivedviews::SectionRecords::Source& SectionOfView() { return sections.views[&view]; }
    // The view is a section view of the type, cut from the source.
    void MakeSection(std::uint32_t type, odm::SeriesSubset source)
    {
        // The type bits and the section flag are separate settings, so a case can also have a
        // section's type without being a section view.
        view.kind = type;
        SectionOfView().section = true;
        SectionOfView().source = std::move(source);
    }

    viewfakes::View other; // the pane's first cell, beside the view
    SeriesPtr ct;
    std::vector<ImagePtr> ctImages; // (1, 1), (2, 1), (1, 2), (2, 2)
    SeriesPtr empty;
    SeriesPtr projections;
    ImagePtr projectionImage;
};

TEST_F(SwitchToBase, EachKindOfViewShowsItsBase)
{
    struct Case {
        const char* name;
        // Runs after the shared objects are reset, so it states just what sets its case apart from
        // a plain view.
        std::function<void(SwitchToBase&)> arrange;
        std::vector<std::string> effects;
        int viewMode = 20; // the frame's afterwards
    };
    // In a subset's pair the second number picks the time point and -1 leaves the slice open: {-1,
    // 2} matches entries 2 and 3 of ctImages, and entry 2 is shown as the first. {7, 7} matches no
    // image.
    const Case cases[] = {
        {"a key-object subset gives way to its whole series",
         [](SwitchToBase& t) {
             t.segment.keyObjects = true;
             // The fusion case below has the same type bits and drops a fused series; here the
             // key-object rule comes before it.
             t.view.kind = 0x4b;
             t.view.series = t.ct;
         },
         {"view series ct"}},
        {"a key-object subset without a series in the view takes the segment's",
         [](SwitchToBase& t) {
             t.segment.keyObjects = true;
             t.view.seriesView = false;
             t.segment.current = t.ct;
         },
         {"view series ct"}},
        {"a key-object subset without any series empties the selected cell",
         [](SwitchToBase& t) { t.segment.keyObjects = true; },
         {"cleared cell 1"}},
        {"a fusion on images drops its fused series",
         [](SwitchToBase& t) { t.view.kind = 0x4b; },
         {"view fused series removed 0"}},
        {"a section view shows the first image of its source",
         [](SwitchToBase& t) {
             t.MakeSection(0x13, {t.ct, {-1, 2}});
         },
         {"view image 2"}},
        // 147 AND 0x4b is 3: the section rule.
        {"a fusion on a section view follows the section rule",
         [](SwitchToBase& t) {
             t.MakeSection(0x93, {t.ct, {-1, 1}});
         },
         {"view image 0"}},
        {"a linked pair keeps its views",
         [](SwitchToBase& t) {
             // The same source showed image 0 in the case before; the linked pair alone keeps the
             // view as it is.
             t.MakeSection(0x13, {t.ct, {-1, 1}});
             t.segment.linkedPair = true;
         },
         {}},
        {"a section type that is no section view changes nothing",
         [](SwitchToBase& t) {
             t.view.kind = 0x13;
             // A base is on offer, but the view is not recorded as a section, so it stays unused.
             t.view.baseSelection = {t.ct};
         },
         {}},
        {"a section view without a segment changes nothing",
         [](SwitchToBase& t) {
             t.MakeSection(0x13, {t.ct, {-1, 1}});
             t.view.segment = nullptr;
         },
         {}},
        {"a derived image shows the first image it was made from",
         [](SwitchToBase& t) {
             t.view.kind = 0xb;
             t.view.image = t.projectionImage;
             t.view.selection = {t.projections};
             // The projection was made from images 0 and 1, yet image 2 is expected: the base is
             // read from the view's base selection, not traced back through the image.
             t.view.baseSelection = {t.ct, {-1, 2}};
         },
         {"view image 2"}},
        {"an image that is not derived stays",
         [](SwitchToBase& t) {
             t.view.kind = 0xb;
             // The base selection again offers image 2, but this image belongs to the stack
             // itself, so the view keeps it.
             t.view.image = t.ctImages[1];
             t.view.selection = {t.ct, {-1, 1}};
             t.view.baseSelection = {t.ct, {-1, 2}};
         },
         {}},
        {"a reprojection shows the first image of its series",
         [](SwitchToBase& t) {
             t.view.kind = 0x203;
             t.view.imageView = false;
             t.SectionOfView().reprojection = true;
             t.SectionOfView().reprojectionSource = {t.ct, {-1, 2}};
         },
         {"view image 2"}},
        {"a 3D view shows the first image of its fusion base and leaves its mode",
         [](SwitchToBase& t) {
             // The one case that changes the frame's view mode, from 20 to 0.
             t.view.kind = 0x5;
             t.view.imageView = false;
             t.view.rendering = true;
             t.view.fusionBase = {t.ct};
         },
         {"view image 0"},
         0},
        {"a section whose source has no images shows its own source image",
         [](SwitchToBase& t) {
             t.MakeSection(0x13, {t.empty});
             t.SectionOfView().sourceImage = t.ctImages[3];
         },
         {"view image 3"}},
        {"a section whose stack has no images prefers its own source image to its series' first",
         [](SwitchToBase& t) {
             t.MakeSection(0x13, {t.ct, {7, 7}});
             // Falling back to the first image of the series would give image 0; the section's own
             // source image comes before that.
             t.SectionOfView().sourceImage = t.ctImages[3];
         },
         {"view image 3"}},
        {"a section of another type without a base shows the first image of its source series",
         [](SwitchToBase& t) {
             // No source image is recorded here, so the first image of the whole series is taken
             // although {7, 7} matches none.
             t.MakeSection(0x803, {t.ct, {7, 7}});
             t.view.imageView = false;
         },
         {"view image 0"}},
        {"a section with nothing else shows its current image in its cell",
         [](SwitchToBase& t) {
             t.MakeSection(0x13, {t.empty});
             t.view.imageView = false;
             // Neither the source nor the section offers an image. The view's current one is the
             // last resort and goes through the cell, hence "displayed" instead of a call to the
             // segment manager.
             t.view.image = t.ctImages[1];
         },
         {"displayed image -1"}},
        {"a waveform view changes nothing", [](SwitchToBase& t) { t.view.kind = 0x2001; }, {}},
        {"without an active view nothing happens",
         [](SwitchToBase& t) {
             // The rest of the set-up would show the CT series, as in the first case; with no cell
             // selected it has no effect.
             t.pane.selected = -1;
             t.view.kind = 0x4b;
             t.segment.keyObjects = true;
             t.view.series = t.ct;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framefakes::FakeSegmentManager& manager = viewfakes::TheWorld().segmentManager;
        // The manager is shared by the cases and its records pile up, so what an earlier case
        // showed would otherwise count for the next.
        manager.seriesShown.clear();
        manager.fusedSeries.clear();
        manager.objectsShown.clear();
        // A fresh view has lost its links, so its name, pane, segment and frame are set again.
        view = viewfakes::View{};
        view.name = "view";
        view.pane = &pane;
        view.segment = &segment;
        view.frame = &*frame;
        segment = viewfakes::Segment{};
        // The view lies in the second cell, so an emptied cell names which one went.
        pane = viewfakes::FakePane{};
        pane.views = viewfakes::Cells({&other, &view});
        pane.selected = 1;
        // The records are keyed by the view's address, which is the same in each pass; a section
        // flag left from an earlier case would still apply.
        sections.views.clear();
        frame->SetFrameViewMode(20);
        // Arranged last, so a case can override the defaults above, such as the selected cell or
        // the view's segment.
        c.arrange(*this);

        // Through the frame's command map.
        frame->OnCmdMsg(ID_SWITCH_TO_BASE, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(Effects(), c.effects);
        EXPECT_EQ(frame->GetViewMode(), c.viewMode);
    }
}

}
