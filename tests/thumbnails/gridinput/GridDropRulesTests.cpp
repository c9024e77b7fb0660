// Which views take a dragged grid item, as the cursor over the view shows it: a view without
// segment only as a film cell, an ordinary segment always, and a linked pair of views by the
// embedded working area it lies in, the item's kind and whether its series forms a volume.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "core/geometry/Plane.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "thumbnails/model/ThumbObject.h"
#include "workspace/neighbours/Sections.h"

#include <gtest/gtest.h>

#include <vector>

namespace gridinputtest {
namespace {

// The section views' answer on whether a selection forms a volume, and the view kinds asked.
class RecordingSections final : public workspace::SectionStandIn {
public:
    bool CanBuildVolumeFromSelection(std::int32_t kind, const ImageSelection& selection) override
    {
        asked.push_back(kind);
        askedSeries.push_back(selection.series);
        return formsVolume;
    }
    std::vector<std::int32_t> asked;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> askedSeries;
    bool formsVolume = false;
};

class GridDropRules : public GridInputScene {
protected:
    enum class Segment { None, Plain, LinkedPair };
    static constexpr int kImage = 0;
    static constexpr int kMpr = 4;
    static constexpr int kPlaceholderSeries = 5;

    // The cursor over the view with the item of `cell` pressed; released where nothing drops.
    // Each press lands a few pixels from the last, so that no two make a double click.
    HCURSOR CursorOverView(int cell)
    {
        m_shift = (m_shift + 6) % 42;
        Press(POINT{CellCentre(cell).x - 21 + m_shift, CellCentre(cell).y});
        EXPECT_EQ(grid->GetPressedItem(), cell);
        MoveTo(ViewCentre());
        const HCURSOR cursor = ::GetCursor();
        Release(OnScreen(POINT{150, 250}));
        return cursor;
    }

    int m_shift = 0;
    RecordingSections sections;
    app::ServiceOverride<workspace::SectionServices> sectionsInUse = workspace::OverrideSectionServices(sections);
};

TEST_F(GridDropRules, TheViewsSegmentAreaAndItemDecide)
{
    ASSERT_NE(view, nullptr);
    // A series whose only member is a placeholder still to come.
    const itemstest::SeriesPtr placeholders = studytest::SampleStore::MakeSeries(study, itemstest::kRoot + "1.2", 2);
    const itemstest::VirtualImagePtr placeholder(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", itemstest::kRoot + "3.9", 1, placeholders, nullptr, nullptr));
    placeholders->AddVirtualImage(placeholder);
    ASSERT_TRUE(placeholders->HasVirtualImages());
    ASSERT_EQ(placeholders->GetImageCount(), 0);

    CThumbGrid::ItemList items = ImageItems();
    items.push_back(CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>,
                                               MakeSectionMeasurement(zolib::Plane(1.0, 0.0, 0.0, -3.0)))));
    items.push_back(gridtest::VirtualImageItem(placeholder));
    MakeGrid(std::move(items));
    ASSERT_EQ(grid->GetShownCount(), 6);
    const HCURSOR drop = PackCursor(CThumbGrid::kDropCursor);
    const HCURSOR noDrop = PackCursor(CThumbGrid::kNoDropCursor);
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(noDrop, nullptr);

    struct Case {
        const char* what;
        Segment segment;
        std::int32_t areaKind;
        int cell;
        bool formsVolume;
        bool takes;
        bool volumeAsked;
    };
    const Case cases[] = {
        {"an image view without segment is no film cell", Segment::None, 0, kImage, true, false, false},
        {"a segment of no linked pair takes anything", Segment::Plain, 0, kImage, false, true, false},
        {"a linked pair outside an embedded area", Segment::LinkedPair, 0, kImage, true, false, false},
        {"a linked pair in a waveform area", Segment::LinkedPair, 5, kImage, false, true, false},
        {"an MPR object in a manual registration area", Segment::LinkedPair, 2, kMpr, false, true, false},
        {"an image in a manual registration area", Segment::LinkedPair, 2, kImage, true, false, false},
        {"a series of placeholders only", Segment::LinkedPair, 1, kPlaceholderSeries, false, true, false},
        {"a series that forms a volume", Segment::LinkedPair, 1, kImage, true, true, true},
        {"a series that forms none", Segment::LinkedPair, 1, kImage, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pane->SetSegment(c.segment == Segment::None ? nullptr : segment.get());
        segment->SetLinkFlags(c.segment == Segment::LinkedPair ? 3 : 0);
        ASSERT_EQ(segment->IsLinkedPair(), c.segment == Segment::LinkedPair);
        drops.embeddedKind = c.areaKind;
        sections.formsVolume = c.formsVolume;
        sections.asked.clear();
        sections.askedSeries.clear();

        EXPECT_EQ(CursorOverView(c.cell), c.takes ? drop : noDrop);
        if (c.volumeAsked) {
            ASSERT_FALSE(sections.asked.empty());
            EXPECT_EQ(sections.asked.back(), frames::ToKind(frames::ViewType::Section));
            EXPECT_EQ(sections.askedSeries.back(), series);
        } else {
            EXPECT_TRUE(sections.asked.empty());
        }
    }
    pane->SetSegment(segment.get());
    segment->SetLinkFlags(0);
    EXPECT_TRUE(drops.calls.empty());
}

}
}
