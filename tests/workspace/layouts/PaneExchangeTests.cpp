// The inner working area of an embedded area that already shows the three linked section views:
// applying a layout with fusion kinds puts the old panes into the new places instead of building
// views, the one other old pane goes where any other kind asks, and the palettes move with
// their panes.
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using contenttest::ContentCPRView;
using contenttest::ContentMainFrame;
using contenttest::ContentScene;
using contenttest::ContentSectionView;

constexpr std::int32_t kLinkedPairFlags = 3;

// Three old panes whose section views hold roles 1, 2 and 3 of a linked pair, in that order.
std::array<ContentSectionView*, 3> AddRoleHolders(ContentScene& scene, CSegment& linkedPair)
{
    std::array<ContentSectionView*, 3> holders{};
    for (std::int32_t role = 1; role <= 3; ++role) {
        holders[static_cast<std::size_t>(role - 1)] = scene.AddOldPane<ContentSectionView>(&linkedPair);
        holders[static_cast<std::size_t>(role - 1)]->role = role;
    }
    return holders;
}

TEST(PaneExchange, TheThreeRoleHoldersTakeThePlacesOfTheFusionKinds)
{
    ContentMainFrame mainFrame;
    CSegment_Image linkedPair; // outlives the views that show it
    linkedPair.SetLinkFlags(kLinkedPairFlags);
    ContentScene scene;
    ASSERT_TRUE(scene.area->created);
    (*scene.area)->SetHostMode(2);
    const std::array<ContentSectionView*, 3> holders = AddRoleHolders(scene, linkedPair);
    ContentCPRView* curved = scene.AddOldPane<ContentCPRView>(); // the other old pane
    std::vector<CMultipleViewPane*> oldPanes;
    for (const auto& pane : scene.records.oldPanes)
        oldPanes.push_back(pane.get());
    std::vector<IColorPaletteView*> oldPalettes;
    for (CMultipleViewPane* pane : oldPanes)
        oldPalettes.push_back(scene.records.oldPalettes.at(pane).get());

    const std::vector<std::int32_t> ids = scene.MakeNewPanes(5);
    std::vector<CMultipleViewPane*> newPanes;
    for (const std::int32_t id : ids)
        newPanes.push_back(scene.NewPane(id));
    IColorPaletteView* firstNewPalette = (*scene.area)->GetColorPalette(newPanes[0], false);
    scene.AskFor(ids[0], 7);  // role 1
    scene.AskFor(ids[1], 8);  // role 3
    scene.AskFor(ids[2], 9);  // role 2
    scene.AskFor(ids[3], 11); // the other old pane, centred
    // ids[4] asks for nothing and keeps its place.
    LayoutContent content;
    content.primary = ImageSelection{scene.series.NewSeries()};

    (*scene.area)->ChooseCellContent(scene.records, &content);

    EXPECT_EQ(scene.NewPane(ids[0]), oldPanes[0]);
    EXPECT_EQ(scene.NewPane(ids[1]), oldPanes[2]);
    EXPECT_EQ(scene.NewPane(ids[2]), oldPanes[1]);
    EXPECT_EQ(scene.NewPane(ids[3]), oldPanes[3]);
    EXPECT_EQ(scene.NewPane(ids[4]), newPanes[4]);
    EXPECT_EQ(scene.NewView(ids[0]), holders[0]);
    EXPECT_EQ(scene.NewView(ids[3]), curved);
    // The new panes went to the old-panes list in the holders' stead.
    EXPECT_EQ(scene.records.oldPanes[0].get(), newPanes[0]);
    EXPECT_EQ(scene.records.oldPanes[1].get(), newPanes[2]);
    EXPECT_EQ(scene.records.oldPanes[2].get(), newPanes[1]);
    EXPECT_EQ(scene.records.oldPanes[3].get(), newPanes[3]);
    // Each palette went with its pane.
    for (std::size_t index = 0; index < oldPanes.size(); ++index)
        EXPECT_EQ((*scene.area)->GetColorPalette(oldPanes[index], false), oldPalettes[index]) << index;
    EXPECT_EQ(scene.records.oldPalettes.at(newPanes[0]).get(), firstNewPalette);
    EXPECT_EQ(scene.records.oldPalettes.count(newPanes[4]), 0U);
    // The curved view is centred; no view is made.
    EXPECT_EQ(scene.services->calls, (std::vector<std::string>{"centre " + std::to_string(curved->number) + " on"}));
}

// A linked pair that counts the fusion settings it is given.
class ExchangeFusionSegment final : public CSegment_Image {
public:
    ExchangeFusionSegment() { SetLinkFlags(kLinkedPairFlags); }
    bool SetFusedSeriesFrom(const FusionSettings&) override
    {
        ++fusionsGiven;
        return true;
    }

    int fusionsGiven = 0;
};

TEST(PaneExchange, TheLaterHolderOfARoleAndTheLastOtherPaneWinAndTheMovedHolderTakesTheFusion)
{
    ExchangeFusionSegment firstPair; // the first holder of role 1
    ExchangeFusionSegment laterPair; // every later holder
    ContentScene scene;
    ASSERT_TRUE(scene.area->created);
    (*scene.area)->SetHostMode(2);
    ContentSectionView* firstHolder = scene.AddOldPane<ContentSectionView>(&firstPair);
    firstHolder->role = 1;
    for (std::int32_t role = 2; role <= 3; ++role)
        scene.AddOldPane<ContentSectionView>(&laterPair)->role = role;
    ContentSectionView* laterHolder = scene.AddOldPane<ContentSectionView>(&laterPair);
    laterHolder->role = 1;
    contenttest::ContentImageView* firstOther = scene.AddOldPane();
    contenttest::ContentImageView* lastOther = scene.AddOldPane();
    const std::vector<std::int32_t> ids = scene.MakeNewPanes(2);
    scene.AskFor(ids[0], 7);
    scene.AskFor(ids[1], 12);
    LayoutContent content;
    content.primary = ImageSelection{scene.series.NewSeries()};
    content.secondary = ImageSelection{scene.series.NewSeries()};

    (*scene.area)->ChooseCellContent(scene.records, &content);

    EXPECT_EQ(scene.NewView(ids[0]), laterHolder);
    EXPECT_EQ(scene.NewView(ids[1]), lastOther);
    EXPECT_EQ(scene.records.oldPanes[4]->GetView(0), firstOther);
    EXPECT_EQ(laterPair.fusionsGiven, 1) << "the holder now in the map takes the fusion settings";
    EXPECT_EQ(firstPair.fusionsGiven, 0);
    EXPECT_TRUE(scene.services->calls.empty()) << "no view is made";
}

TEST(PaneExchange, WithoutAllThreeRoleHoldersNoPaneMoves)
{
    struct HolderCase {
        const char* name;
        std::int32_t hostMode;
        std::int32_t flags;    // of the holders' segment
        std::int32_t lastRole; // the role of the third holder
    };
    const HolderCase cases[] = {
        {"an ordinary working area", 0, kLinkedPairFlags, 3},
        {"the segment is no linked pair", 2, 1, 3},
        {"role 3 is missing", 2, kLinkedPairFlags, 2},
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSegment_Image segment;
        segment.SetLinkFlags(c.flags);
        ContentScene scene; // no main frame: nothing is distributed either
        (*scene.area)->SetHostMode(c.hostMode);
        const std::array<ContentSectionView*, 3> holders = AddRoleHolders(scene, segment);
        holders[2]->role = c.lastRole;
        const std::vector<std::int32_t> ids = scene.MakeNewPanes(3);
        std::vector<CMultipleViewPane*> newPanes;
        for (std::size_t index = 0; index < ids.size(); ++index) {
            newPanes.push_back(scene.NewPane(ids[index]));
            scene.AskFor(ids[index], 7 + static_cast<std::int32_t>(index));
        }
        LayoutContent content;
        content.primary = ImageSelection{scene.series.NewSeries()};

        (*scene.area)->ChooseCellContent(scene.records, &content);

        for (std::size_t index = 0; index < ids.size(); ++index) {
            EXPECT_EQ(scene.NewPane(ids[index]), newPanes[index]);
            EXPECT_EQ(scene.records.oldPanes[index]->GetView(0), holders[index]);
        }
    }
}

TEST(PaneExchange, AnUnknownPaneOrIndexChangesNothing)
{
    ContentScene scene;
    scene.AddOldPane();
    CMultipleViewPane* old = scene.records.oldPanes[0].get();
    const std::vector<std::int32_t> ids = scene.MakeNewPanes(1);
    CMultipleViewPane* fresh = scene.NewPane(ids[0]);

    (*scene.area)->ExchangePaneEntries(ids[0] + 1, 0, scene.records);
    (*scene.area)->ExchangePaneEntries(ids[0], 1, scene.records);

    EXPECT_EQ(scene.NewPane(ids[0]), fresh);
    EXPECT_EQ(scene.records.oldPanes[0].get(), old);
    EXPECT_EQ(scene.records.oldPalettes.count(old), 1U);
}

}
