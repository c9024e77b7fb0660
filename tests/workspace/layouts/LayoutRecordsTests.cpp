#include "workspace/layouts/Layouts.h"

#include "settings/GeneralTextSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace {

using Layouts::LAYOUTINFO;
using Layouts::RelativeRect;
using Layouts::SCREEN;
using Layouts::SEGMENT;
using Layouts::VIEW;

// The default display mode stored for one test and removed after it.
class RecordsDisplayModeScope {
public:
    explicit RecordsDisplayModeScope(int mode) { Settings::SetDefaultSegmentDisplayMode(mode); }
    ~RecordsDisplayModeScope()
    {
        Profile::DeleteValue(L"Settings", L"DefaultSegmentDisplayMode");
        Settings::ResetCache();
    }
    RecordsDisplayModeScope(const RecordsDisplayModeScope&) = delete;
    RecordsDisplayModeScope& operator=(const RecordsDisplayModeScope&) = delete;
};

// Marks for the run-time links: addresses that are compared and never followed.
std::array<char, 4> g_recordsLinkTargets{};
template <typename T>
T* RecordsLinkMark(std::size_t index)
{
    return reinterpret_cast<T*>(&g_recordsLinkTargets[index]);
}

std::unique_ptr<SEGMENT> RecordsLeaf(std::int32_t& counter, std::int32_t views)
{
    auto leaf = std::make_unique<SEGMENT>(counter);
    for (std::int32_t column = 0; column < views; ++column)
        leaf->views.push_back(std::make_unique<VIEW>(column, 0, 0, 17, 0, 0));
    return leaf;
}

// 2 x 1 of two panes, the first with two views.
std::unique_ptr<SEGMENT> RecordsTwoPaneTree(std::int32_t& counter)
{
    auto root = std::make_unique<SEGMENT>(counter);
    root->columns = 2;
    root->children.push_back(RecordsLeaf(counter, 2));
    root->children.push_back(RecordsLeaf(counter, 1));
    root->children[0]->splitX = 0.5;
    return root;
}

TEST(LayoutRecords, ScreensStartOverTheWholeWorkAreaUnassigned)
{
    std::int32_t counter = 0;
    auto root = std::make_unique<SEGMENT>(counter);
    SEGMENT* rootAddress = root.get();
    struct Case {
        const char* name;
        SCREEN screen;
        std::int32_t kind, column, row;
        double aspectX, aspectY;
        const SEGMENT* root;
    };
    const Case cases[] = {
        {"default", SCREEN(), 1, -1, -1, 1.0, 1.0, nullptr},
        {"from values", SCREEN(0, 2, 1, 0.5625, 1.0, std::move(root)), 0, 2, 1, 0.5625, 1.0, rootAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.screen.kind, c.kind);
        EXPECT_EQ(c.screen.monitorColumn, c.column);
        EXPECT_EQ(c.screen.monitorRow, c.row);
        EXPECT_EQ(c.screen.aspectX, c.aspectX);
        EXPECT_EQ(c.screen.aspectY, c.aspectY);
        EXPECT_EQ(c.screen.left, 0.0);
        EXPECT_EQ(c.screen.top, 0.0);
        EXPECT_EQ(c.screen.width, 1.0);
        EXPECT_EQ(c.screen.height, 1.0);
        EXPECT_EQ(c.screen.root.get(), c.root);
        EXPECT_EQ(c.screen.workingArea, nullptr);
        EXPECT_EQ(c.screen.monitorRect.left, 0);
        EXPECT_EQ(c.screen.monitorRect.bottom, 0);
        EXPECT_TRUE(c.screen.IsValid());
    }
}

TEST(LayoutRecords, ViewOrientationZeroBecomesNoRotationWhenBuiltOrCopied)
{
    VIEW zeroField;
    zeroField.orientation = 0;
    VIEW threeField;
    threeField.orientation = 3;
    struct Case {
        const char* name;
        VIEW view;
        std::int32_t orientation;
    };
    const Case cases[] = {
        {"built with 0", VIEW(1, 2, 0, 0, 0, 1), 17},
        {"built with 5", VIEW(1, 2, 0, 5, 0, 1), 5},
        {"copy of 0", VIEW(zeroField), 17},
        {"copy of 3", VIEW(threeField), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.view.orientation, c.orientation);
    }
}

TEST(LayoutRecords, ViewCopyKeepsEveryFieldAndTheViewLink)
{
    VIEW source(3, 1, 1, 5, 4, 2);
    source.view = RecordsLinkMark<ISegmentView>(0);
    source.valid = false;
    const VIEW copy(source);
    EXPECT_EQ(copy.column, 3);
    EXPECT_EQ(copy.row, 1);
    EXPECT_EQ(copy.pinned, 1);
    EXPECT_EQ(copy.orientation, 5);
    EXPECT_EQ(copy.contentKind, 4);
    EXPECT_EQ(copy.displayMode, 2);
    EXPECT_EQ(copy.view, source.view);
    EXPECT_FALSE(copy.IsValid());
}

TEST(LayoutRecords, DefaultViewTakesTheDefaultDisplayMode)
{
    {
        const RecordsDisplayModeScope matrix(1);
        const VIEW view;
        EXPECT_EQ(view.displayMode, 1);
        EXPECT_EQ(view.orientation, 17);
        EXPECT_EQ(view.column, 0);
        EXPECT_EQ(view.view, nullptr);
    }
    EXPECT_EQ(VIEW().displayMode, 0);
}

TEST(LayoutRecords, SegmentCopyKeepsThePaneIdButNotTheRectangleOrLinks)
{
    std::int32_t counter = 0;
    auto source = RecordsTwoPaneTree(counter);
    source->rows = 1;
    source->splitX = 0.25;
    source->splitY = 0.75;
    source->groupIndex = 2;
    source->groupPart = 1;
    source->groupExtra = 4;
    source->orientation = 9;
    source->columnMajor = 1;
    source->stepMode1 = 2;
    source->stepMultiplier1 = 3;
    source->stepMode2 = 1;
    source->stepMultiplier2 = 5;
    source->paneId = 7;
    source->rect = RelativeRect{0.1, 0.2, 0.3, 0.4};
    source->segment = RecordsLinkMark<CSegment>(1);
    source->pane = RecordsLinkMark<CMultipleViewPane>(2);
    source->children[0]->rect = RelativeRect{0.5, 0.5, 0.6, 0.6};
    source->children[0]->pane = RecordsLinkMark<CMultipleViewPane>(3);
    source->children[0]->views[1]->view = RecordsLinkMark<ISegmentView>(0);

    const SEGMENT copy(*source);
    EXPECT_EQ(copy.id, 1);
    EXPECT_EQ(copy.columns, 2);
    EXPECT_EQ(copy.splitX, 0.25);
    EXPECT_EQ(copy.splitY, 0.75);
    EXPECT_EQ(copy.groupIndex, 2);
    EXPECT_EQ(copy.groupPart, 1);
    EXPECT_EQ(copy.groupExtra, 4);
    EXPECT_EQ(copy.orientation, 9);
    EXPECT_EQ(copy.columnMajor, 1);
    EXPECT_EQ(copy.stepMode1, 2);
    EXPECT_EQ(copy.stepMultiplier1, 3);
    EXPECT_EQ(copy.stepMode2, 1);
    EXPECT_EQ(copy.stepMultiplier2, 5);
    EXPECT_EQ(copy.paneId, 7);
    EXPECT_EQ(copy.rect, RelativeRect{});
    EXPECT_EQ(copy.segment, nullptr);
    EXPECT_EQ(copy.pane, nullptr);
    ASSERT_EQ(copy.children.size(), 2u);
    EXPECT_NE(copy.children[0].get(), source->children[0].get());
    EXPECT_EQ(copy.children[0]->id, 2);
    EXPECT_EQ(copy.children[1]->id, 3);
    EXPECT_EQ(copy.children[0]->splitX, 0.5);
    EXPECT_EQ(copy.children[0]->rect, RelativeRect{});
    EXPECT_EQ(copy.children[0]->pane, nullptr);
    ASSERT_EQ(copy.children[0]->views.size(), 2u);
    EXPECT_NE(copy.children[0]->views[1].get(), source->children[0]->views[1].get());
    EXPECT_EQ(copy.children[0]->views[1]->column, 1);
    EXPECT_EQ(copy.children[0]->views[1]->view, RecordsLinkMark<ISegmentView>(0));
}

TEST(LayoutRecords, SegmentsNumberedFromACounterTakeItsNextValue)
{
    std::int32_t counter = 4;
    const SEGMENT first(counter);
    const SEGMENT second(counter);
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(second.id, 6);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(SEGMENT().id, 0);
}

LAYOUTINFO RecordsSourceLayout()
{
    LAYOUTINFO layout;
    std::int32_t counter = 0;
    layout.screens.push_back(std::make_unique<SCREEN>(0, 1, 1, 1.0, 1.0, RecordsTwoPaneTree(counter)));
    layout.screens.push_back(std::make_unique<SCREEN>(2, 2, 1, 1.0, 1.0, nullptr));
    layout.screens[0]->left = 0.25;
    layout.screens[0]->workingArea = RecordsLinkMark<CWorkingAreaWnd>(0);
    layout.screens[0]->monitorRect = RECT{0, 0, 1920, 1080};
    layout.name = L"Reading";
    layout.nameLength = 8;
    layout.AssignNewUid();
    layout.segmentIdCounter = counter;
    layout.isDefault = 1;
    layout.hidden = 1;
    layout.number = 12;
    layout.builtIn = true;
    CMonitorScreensConfig config;
    config.monitors.push_back({RECT{0, 0, 1920, 1080}, true, 1});
    config.screenLists = {{0, 1}};
    layout.monitorConfigs.push_back(config);
    return layout;
}

void ExpectCopiedScreens(const LAYOUTINFO& copy, const LAYOUTINFO& source)
{
    ASSERT_EQ(copy.screens.size(), 2u);
    EXPECT_NE(copy.screens[0].get(), source.screens[0].get());
    EXPECT_EQ(copy.screens[0]->kind, 0);
    EXPECT_EQ(copy.screens[0]->left, 0.25);
    EXPECT_EQ(copy.screens[0]->workingArea, source.screens[0]->workingArea);
    EXPECT_EQ(copy.screens[0]->monitorRect.right, 0);
    ASSERT_NE(copy.screens[0]->root, nullptr);
    EXPECT_NE(copy.screens[0]->root.get(), source.screens[0]->root.get());
    EXPECT_EQ(copy.screens[0]->root->children.size(), 2u);
    EXPECT_EQ(copy.screens[1]->kind, 2);
    EXPECT_EQ(copy.screens[1]->root, nullptr);
    ASSERT_EQ(copy.monitorConfigs.size(), 1u);
    EXPECT_EQ(copy.monitorConfigs[0].screenLists, (std::vector<std::vector<std::int32_t>>{{0, 1}}));
}

TEST(LayoutRecords, CloneGetsANewUidAndNoNumberAndKeepsTheDefaultMark)
{
    const LAYOUTINFO source = RecordsSourceLayout();
    const std::unique_ptr<LAYOUTINFO> clone = source.Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->uid, nullptr);
    EXPECT_NE(clone->uid.get(), source.uid.get());
    EXPECT_NE(clone->GetUidText(), source.GetUidText());
    EXPECT_EQ(clone->GetUidText().rfind("1.3.6.1.4.1.32473.2.5.10.", 0), 0u);
    EXPECT_EQ(clone->number, -1);
    EXPECT_EQ(clone->hidden, 0);
    EXPECT_EQ(clone->isDefault, 1);
    EXPECT_TRUE(clone->builtIn);
    EXPECT_EQ(clone->name, L"Reading");
    EXPECT_EQ(clone->nameLength, 8u);
    EXPECT_EQ(clone->segmentIdCounter, 0);
    ExpectCopiedScreens(*clone, source);
}

TEST(LayoutRecords, CloneOfALayoutWithoutUidGetsOne)
{
    LAYOUTINFO source;
    EXPECT_EQ(source.GetUidText(), "");
    const std::unique_ptr<LAYOUTINFO> clone = source.Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->uid, nullptr);
    EXPECT_FALSE(clone->GetUidText().empty());
    // The buffer holds a terminated string in its 256 bytes.
    EXPECT_EQ(clone->uid->back(), '\0');
}

TEST(LayoutRecords, CopyFromReplacesScreensAndConfigurationsWithCopies)
{
    const LAYOUTINFO source = RecordsSourceLayout();
    LAYOUTINFO target;
    target.screens.push_back(std::make_unique<SCREEN>());
    target.number = 3;
    target.hidden = 1;
    ASSERT_TRUE(target.CopyFrom(source));
    ASSERT_NE(target.uid, nullptr);
    EXPECT_NE(target.GetUidText(), source.GetUidText());
    EXPECT_EQ(target.number, -1);
    EXPECT_EQ(target.hidden, 0);
    EXPECT_EQ(target.isDefault, 1);
    EXPECT_EQ(target.name, L"Reading");
    ExpectCopiedScreens(target, source);
}

TEST(LayoutRecords, CopyFromItselfKeepsItsScreensUnderANewUid)
{
    LAYOUTINFO layout = RecordsSourceLayout();
    const std::string before = layout.GetUidText();
    const LAYOUTINFO::Uid* buffer = layout.uid.get();
    ASSERT_TRUE(layout.CopyFrom(layout));
    EXPECT_EQ(layout.uid.get(), buffer);
    EXPECT_NE(layout.GetUidText(), before);
    ASSERT_EQ(layout.screens.size(), 2u);
    ASSERT_NE(layout.screens[0]->root, nullptr);
    EXPECT_EQ(layout.screens[0]->root->children.size(), 2u);
    EXPECT_EQ(layout.monitorConfigs.size(), 1u);
}

TEST(LayoutRecords, CopyFromClearsTheOldUidBeforeWritingTheNewOne)
{
    const LAYOUTINFO source = RecordsSourceLayout();
    LAYOUTINFO target;
    target.uid = std::make_unique<LAYOUTINFO::Uid>();
    target.uid->fill('x');
    target.uid->back() = '\0';
    ASSERT_TRUE(target.CopyFrom(source));
    const std::string text = target.GetUidText();
    EXPECT_EQ(text.rfind("1.3.6.1.4.1.32473.2.5.10.", 0), 0u);
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_TRUE(std::all_of(target.uid->begin() + static_cast<std::ptrdiff_t>(text.size()), target.uid->end(),
                            [](char byte) { return byte == '\0'; }));
}

TEST(LayoutRecords, ScreenQueriesCountAndIndexTheScreens)
{
    LAYOUTINFO layout;
    for (const std::int32_t kind : {0, 2, 1})
        layout.screens.push_back(std::make_unique<SCREEN>(kind, 1, 1, 1.0, 1.0, nullptr));
    struct Case {
        std::int32_t index;
        const SCREEN* screen;
    };
    const Case cases[] = {
        {-1, nullptr},
        {0, layout.screens[0].get()},
        {2, layout.screens[2].get()},
        {3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(layout.GetScreen(c.index), c.screen);
    }
    EXPECT_EQ(layout.CountUsedScreens(), 2);
    EXPECT_EQ(LAYOUTINFO().GetScreen(0), nullptr);
}

CMonitorScreensConfig RecordsConfig(std::int32_t height, std::vector<std::vector<std::int32_t>> lists)
{
    CMonitorScreensConfig config;
    for (std::size_t index = 0; index < lists.size(); ++index)
        config.monitors.push_back(
            {RECT{1920 * static_cast<std::int32_t>(index), 0, 1920 * static_cast<std::int32_t>(index + 1), height},
             true, 0});
    config.screenLists = std::move(lists);
    return config;
}

TEST(LayoutRecords, MonitorConfigurationsAreKeptOncePerArrangement)
{
    LAYOUTINFO layout;
    layout.AddMonitorConfig(RecordsConfig(1080, {{0}, {1}}));
    // 1920 x 1200 counts as the same monitors as 1920 x 1080: it replaces the lists.
    layout.AddMonitorConfig(RecordsConfig(1200, {{1}, {0}}));
    layout.AddMonitorConfig(RecordsConfig(1080, {{0, 1}}));
    ASSERT_EQ(layout.monitorConfigs.size(), 2u);
    EXPECT_EQ(layout.monitorConfigs[0].screenLists, (std::vector<std::vector<std::int32_t>>{{1}, {0}}));
    EXPECT_EQ(layout.monitorConfigs[0].monitors[0].rect.bottom, 1200);
    EXPECT_TRUE(layout.IsValid());

    CMonitorScreensConfig asked = RecordsConfig(1080, {{9}, {9}});
    ASSERT_TRUE(layout.GetMonitorConfig(asked));
    EXPECT_EQ(asked.screenLists, (std::vector<std::vector<std::int32_t>>{{1}, {0}}));

    CMonitorScreensConfig unknown = RecordsConfig(2160, {{5}});
    unknown.monitors[0].rect.right = 3840;
    EXPECT_FALSE(layout.GetMonitorConfig(unknown));
    EXPECT_EQ(unknown.screenLists, (std::vector<std::vector<std::int32_t>>{{5}}));
}

TEST(LayoutRecords, AnInvalidMonitorConfigurationMakesTheLayoutInvalid)
{
    LAYOUTINFO layout;
    CMonitorScreensConfig damaged = RecordsConfig(1080, {{0}});
    damaged.valid = false;
    layout.AddMonitorConfig(std::move(damaged));
    EXPECT_FALSE(layout.IsValid());
    EXPECT_EQ(layout.monitorConfigs.size(), 1u);
    layout.AddMonitorConfig(RecordsConfig(1080, {{1}, {0}}));
    EXPECT_FALSE(layout.IsValid());
}

TEST(LayoutRecords, ResetPaneIdsReachesEveryNode)
{
    LAYOUTINFO layout = RecordsSourceLayout();
    std::int32_t counter = 10;
    layout.screens.push_back(std::make_unique<SCREEN>(1, 3, 1, 1.0, 1.0, RecordsTwoPaneTree(counter)));
    std::int32_t paneId = 1;
    for (const auto& screen : layout.screens) {
        if (!screen->root)
            continue;
        screen->root->paneId = paneId++;
        for (const auto& child : screen->root->children)
            child->paneId = paneId++;
    }
    layout.ResetPaneIds();
    for (const auto& screen : layout.screens) {
        if (!screen->root)
            continue;
        EXPECT_EQ(screen->root->paneId, -1);
        for (const auto& child : screen->root->children)
            EXPECT_EQ(child->paneId, -1);
    }
}

TEST(LayoutRecords, RegisterPaneGrowsTheGroupTableOnlyForGroupedNodes)
{
    auto* first = RecordsLinkMark<CMultipleViewPane>(0);
    auto* second = RecordsLinkMark<CMultipleViewPane>(1);
    Layouts::PaneGroupTable table;
    SEGMENT node;
    node.groupIndex = 2;
    node.groupPart = 1;
    node.RegisterPane(table, first);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[0].empty());
    ASSERT_EQ(table[2].size(), 2u);
    EXPECT_EQ(table[2][0], nullptr);
    EXPECT_EQ(table[2][1], first);

    node.groupPart = 0;
    node.RegisterPane(table, second);
    EXPECT_EQ(table[2][0], second);
    EXPECT_EQ(table[2][1], first);

    struct Case {
        std::int32_t groupIndex, groupPart;
    };
    const Case ungrouped[] = {{-1, 0}, {0, -1}, {-1, -1}, {-5, 0}, {0, -7}};
    for (const Case& c : ungrouped) {
        SCOPED_TRACE(testing::Message() << c.groupIndex << "/" << c.groupPart);
        SEGMENT other;
        other.groupIndex = c.groupIndex;
        other.groupPart = c.groupPart;
        Layouts::PaneGroupTable untouched;
        other.RegisterPane(untouched, first);
        EXPECT_TRUE(untouched.empty());
    }
}

}
