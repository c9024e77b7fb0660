// The annotation layers of one image over its store: the order the layers draw in, the label
// filter, the highlighted layer and how the hit test moves it, the switches that stop drawing and
// picking, the compound index, and the finding layers' labels and lines.
#include "presentation/annotations/GraphicAnnotationLayers.h"

#include "tests/presentation/annotationlayers/LayerTestObjects.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace annotationlayerstest {
namespace {

using annotationstest::OverlaysSwitch;

using presentation::DescriptionLines;
using presentation::GraphicAnnotationLayers;
using presentation::GraphicLayerKey;

constexpr int kViewSize = 200;

class Layers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(view.Make(kViewSize, kViewSize)); }

    // The objects drawn, in order, with nothing to draw on.
    std::vector<Drawing> Drawn(const std::string& filter = {})
    {
        drawings.clear();
        presentation::AnnotationGraphics graphics(nullptr);
        layers.Draw(graphics, view, filter);
        return drawings;
    }
    static std::vector<Drawing> Plain(const std::vector<int>& ids)
    {
        std::vector<Drawing> plain;
        plain.reserve(ids.size());
        for (const int id : ids)
            plain.push_back({id, false});
        return plain;
    }
    presentation::AnnotationObjectPtr Box(int id, RECT box = {0, 0, 10, 10}) { return MakeBox(id, box, &drawings); }
    void AddFinding(std::uint32_t finding, int id, RECT box, const DescriptionLines& lines = {},
                    const std::string& label = "1.2.3")
    {
        layers.AddFindingObject(label, finding, 0, Box(id, box), lines);
    }
    bool Hit(POINT point, bool& changed, DescriptionLines& lines)
    {
        return layers.HitTestFindings(point, view, lines, changed);
    }

    // Whether a hit at the point picks the finding, making its layer the active one (a change),
    // or picks nothing and changes nothing; no layer is active after.
    void ExpectPickThenClear(POINT point, bool picks, const std::wstring& finding)
    {
        bool changed = false;
        DescriptionLines lines;
        EXPECT_EQ(Hit(point, changed, lines), picks);
        EXPECT_EQ(changed, picks);
        EXPECT_EQ(layers.GetActiveLayer().description, picks ? finding : L"");
        layers.ClearActiveLayer();
    }

    CImageGraphicAnnotations store;
    GraphicAnnotationLayers layers{store};
    LayerView view;
    std::vector<Drawing> drawings;
};

TEST_F(Layers, DrawInKindNameOrderDescriptionOrderAndModulesSharingALayerKeepTheirOrder)
{
    // Two modules applied one after the other, each with its own view of the same store.
    GraphicAnnotationLayers first(store);
    GraphicAnnotationLayers second(store);
    ASSERT_TRUE(first.AddAnnotationObject(L"B", 1, Box(1)));
    ASSERT_TRUE(first.AddAnnotationObject(L"A", 5, Box(2)));
    ASSERT_TRUE(second.AddAnnotationObject(L"A", 5, Box(3)));
    ASSERT_TRUE(second.AddAnnotationObject(L"A", 2, Box(4)));
    // Findings come after every presentation-state layer; the higher rank first.
    second.AddFindingObject("1.2.3", 3, 0, Box(5), {});
    second.AddFindingObject("1.2.3", 1, 5, Box(6), {});

    EXPECT_EQ(Drawn(), Plain({4, 2, 3, 1, 6, 5}));
    const std::vector<CImageGraphicAnnotations::GroupKey> keys{{0, 2, L"A", L"A"},
                                                               {0, 5, L"A", L"A"},
                                                               {0, 1, L"B", L"B"},
                                                               {1, 0x7FFFFFF9, L"", L"1"},
                                                               {1, 0x7FFFFFFE, L"", L"3"}};
    EXPECT_EQ(store.GetGroupKeys(), keys);
}

TEST_F(Layers, ALabelFilterDrawsOnlyTheFindingLayersOfThatLabel)
{
    ASSERT_TRUE(layers.AddAnnotationObject(L"A", 1, Box(1)));
    ASSERT_TRUE(layers.AddAnnotationObject(L"", 1, Box(2)));
    layers.AddFindingObject("1.2.3", 1, 0, Box(3), {});
    layers.AddFindingObject("1.2.3", 2, 1, Box(4), {});
    layers.AddFindingObject("L\xC3\xA4sion", 3, 2, Box(5), {});
    // A presentation-state layer that carries a finding's label is still no finding layer.
    presentation::GraphicLayerEntry labelled;
    labelled.texts = {L"1.2.3"};
    labelled.objects = {Box(6)};
    store.SetGroupItem({0, 1, L"B", L"B"}, labelled);

    struct Case {
        const char* filter;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"", {2, 1, 6, 5, 4, 3}},
        {"1.2.3", {4, 3}},
        {"L\xC3\xA4sion", {5}},
        // The empty label of the presentation-state layers is no filter that picks them.
        {"9.9", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.filter), Plain(c.drawn)) << c.filter;
}

TEST_F(Layers, TheActiveLayerIsDrawnHighlightedAndSelectingAFindingByNumberMovesIt)
{
    layers.AddFindingObject("1.2.3", 1, 0, Box(1), {});
    layers.AddFindingObject("1.2.3", 2, 1, Box(2), {});
    layers.AddFindingObject("1.2.3", 2, 1, Box(3), {});
    // The finding of the higher rank is drawn first.
    EXPECT_EQ(Drawn(), Plain({2, 3, 1}));

    ASSERT_TRUE(layers.SetActiveFinding(2, true));
    EXPECT_TRUE(layers.IsActiveLayer({L"", L"2", GraphicLayerKey::kFindingLayer, 0}));
    EXPECT_FALSE(layers.IsActiveLayer({L"", L"1", GraphicLayerKey::kFindingLayer, 0x7FFFFFFE}));
    EXPECT_EQ(Drawn(), (std::vector<Drawing>{{2, true}, {3, true}, {1, false}}));

    // A number no layer has changes nothing.
    EXPECT_FALSE(layers.SetActiveFinding(7, true));
    EXPECT_TRUE(layers.IsActiveLayer({L"", L"2", GraphicLayerKey::kFindingLayer, 0}));

    EXPECT_TRUE(layers.SetActiveFinding(1, true));
    EXPECT_EQ(Drawn(), (std::vector<Drawing>{{2, false}, {3, false}, {1, true}}));

    // Deselecting a finding that is known leaves no layer active.
    EXPECT_TRUE(layers.SetActiveFinding(2, false));
    EXPECT_EQ(Drawn(), Plain({2, 3, 1}));
    EXPECT_FALSE(layers.ClearActiveLayer());
}

TEST_F(Layers, ClearingAnswersWhetherALayerWasActive)
{
    // The store's own defaults name no layer.
    EXPECT_FALSE(layers.ClearActiveLayer());
    layers.AddFindingObject("1.2.3", 4, 0, Box(1), {});
    ASSERT_TRUE(layers.SetActiveFinding(4, true));
    EXPECT_TRUE(layers.ClearActiveLayer());
    EXPECT_FALSE(layers.ClearActiveLayer());
    const GraphicLayerKey none = layers.GetActiveLayer();
    EXPECT_EQ(none.kind, GraphicLayerKey::kNoLayer);
    EXPECT_EQ(none.order, 0x7FFFFFFE);
    EXPECT_TRUE(none.name.empty());
    EXPECT_TRUE(none.description.empty());
}

TEST_F(Layers, HittingAFindingActivatesItAndMovingOffClearsItOnce)
{
    const DescriptionLines finding3{{L"", L"Mass"}, {L"Size", L"12 mm"}};
    const DescriptionLines finding4{{L"", L"Calcification"}};
    AddFinding(3, 1, {20, 20, 60, 60}, finding3);
    AddFinding(4, 2, {100, 20, 140, 60}, finding4);
    // A finding without lines is activated but gives no texts.
    AddFinding(5, 3, {20, 100, 60, 140});

    struct Step {
        const char* what;
        POINT point;
        bool callerFlag;
        bool result;
        bool changed;
        DescriptionLines lines;
        const wchar_t* active; // description of the active finding, empty when none
    };
    const Step steps[] = {
        {"onto finding 3", {30, 30}, false, true, true, finding3, L"3"},
        {"within finding 3", {50, 50}, false, true, false, finding3, L"3"},
        {"over to finding 4", {110, 30}, false, true, true, finding4, L"4"},
        {"off any finding", {180, 180}, false, false, true, {}, L""},
        {"on over empty space", {170, 170}, false, false, false, {}, L""},
        {"empty space leaves the caller's flag", {170, 170}, true, false, true, {}, L""},
        {"onto the finding without lines", {30, 110}, false, false, true, {}, L"5"},
        {"outside the client area", {kViewSize + 5, 30}, false, false, true, {}, L""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bool changed = step.callerFlag;
        DescriptionLines lines;
        EXPECT_EQ(Hit(step.point, changed, lines), step.result);
        EXPECT_EQ(changed, step.changed);
        EXPECT_EQ(lines, step.lines);
        const GraphicLayerKey active = layers.GetActiveLayer();
        EXPECT_EQ(active.description, step.active);
        EXPECT_EQ(layers.IsActiveLayer(active), *step.active != L'\0');
    }
}

TEST_F(Layers, AnObjectOutsideTheClientAreaIsNeverHit)
{
    AddFinding(3, 1, {150, 0, kViewSize + 50, 50}, {{L"", L"Mass"}});
    bool changed = false;
    DescriptionLines lines;
    EXPECT_FALSE(Hit({kViewSize + 10, 20}, changed, lines));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Hit({kViewSize - 10, 20}, changed, lines));
    EXPECT_TRUE(changed);
}

TEST_F(Layers, APresentationStateLayerWithoutANameNeverBecomesActive)
{
    ASSERT_TRUE(layers.AddAnnotationObject(L"", 1, Box(1, {0, 0, 100, 100})));
    AddFinding(3, 2, {120, 120, 160, 160}, {{L"", L"Mass"}});
    struct Step {
        const char* what;
        POINT point;
        bool changed;
    };
    const Step steps[] = {
        {"nothing was active", {10, 10}, false},
        {"onto finding 3", {130, 130}, true},
        {"from finding 3 onto the unnamed layer", {10, 10}, true},
        {"again on the unnamed layer", {20, 20}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bool changed = false;
        DescriptionLines lines;
        Hit(step.point, changed, lines);
        EXPECT_EQ(changed, step.changed);
    }
    EXPECT_FALSE(layers.ClearActiveLayer());
    EXPECT_EQ(Drawn(), Plain({1, 2}));

    // After a clear the active layer is the empty key, which the unnamed layer is not either:
    // hitting it changes no highlight.
    ASSERT_TRUE(layers.SetActiveFinding(3, true));
    ASSERT_TRUE(layers.ClearActiveLayer());
    bool changed = false;
    DescriptionLines lines;
    EXPECT_FALSE(Hit({10, 10}, changed, lines));
    EXPECT_FALSE(changed);
}

TEST_F(Layers, APresentationStateLayerWithANameIsActivatedWithoutTexts)
{
    ASSERT_TRUE(layers.AddAnnotationObject(L"Contours", 1, Box(1, {0, 0, 100, 100})));
    bool changed = false;
    DescriptionLines lines;
    EXPECT_FALSE(Hit({10, 10}, changed, lines));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Drawn(), (std::vector<Drawing>{{1, true}}));
}

TEST_F(Layers, TheMagnifierSwitchStopsANestedViewAndAPrintCellNeverPicks)
{
    AddFinding(3, 1, {20, 20, 60, 60}, {{L"", L"Mass"}});
    LayerView host;
    struct Case {
        const char* what;
        bool nested;
        bool magnifierSwitch;
        bool draws;
        bool picks;
    };
    const Case cases[] = {
        {"a view of its own, switch off", false, false, true, true},
        {"nested, switch on", true, true, true, true},
        {"nested, switch off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MagnifierSwitch magnifier(c.magnifierSwitch);
        view.host = c.nested ? &host : nullptr;
        EXPECT_EQ(Drawn(), c.draws ? Plain({1}) : Plain({}));
        ExpectPickThenClear({30, 30}, c.picks, L"3");
    }
    view.host = nullptr;

    // The overlays switch off, or a print composer cell: nothing is picked, nothing moves.
    ASSERT_TRUE(layers.SetActiveFinding(3, true));
    {
        const OverlaysSwitch off(view.GetFrame(), Settings::TouchMode::OwnKeys, false);
        bool changed = false;
        DescriptionLines lines;
        EXPECT_FALSE(Hit({180, 180}, changed, lines));
        EXPECT_FALSE(changed);
        EXPECT_EQ(layers.GetActiveLayer().description, L"3");
    }
    DPView cell;
    bool changed = false;
    DescriptionLines lines;
    EXPECT_FALSE(layers.HitTestFindings({180, 180}, cell, lines, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(layers.GetActiveLayer().description, L"3");
}

TEST_F(Layers, AViewPicksByTheOverlaysSwitchOfItsOwnFrame)
{
    // Views are drawn by the switch of their frame's kind (the touch screen has none: it always
    // shows them), not by the main window's.
    AddFinding(3, 1, {20, 20, 60, 60}, {{L"", L"Mass"}});
    using FrameClass = Settings::IFrameWindow::FrameClass;
    KindFrame touchScreen(frames::kTouchModeFrameKind, FrameClass::TouchMode);
    KindFrame mammography(frames::kMammographyFrameKind, FrameClass::Mammo);
    struct Case {
        const char* what;
        CGenericFrameWnd* frame;
        bool mainSwitch;
        bool frameSwitch;
        bool picks;
    };
    const Case cases[] = {
        {"touch screen, the main window's off", &touchScreen, false, true, true},
        {"mammography off, the main window's on", &mammography, true, false, false},
        {"mammography on, the main window's off", &mammography, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.frame = c.frame;
        const OverlaysSwitch main(nullptr, Settings::TouchMode::AsMainFrame, c.mainSwitch);
        const OverlaysSwitch own(c.frame, Settings::TouchMode::OwnKeys, c.frameSwitch);
        ExpectPickThenClear({30, 30}, c.picks, L"3");
    }
    view.frame = nullptr;
}

TEST_F(Layers, TheCompoundIndexFilesObjectsByInstanceAndGroup)
{
    const auto a = MakeBox(1, {}, nullptr, 7, 1);
    const auto b = MakeBox(2, {}, nullptr, 7, 2);
    const auto c = MakeBox(3, {}, nullptr, 7, 1);
    const auto loose = MakeBox(4, {}, nullptr);
    for (const auto& object : {a, b, c, loose})
        ASSERT_TRUE(layers.AddAnnotationObject(L"A", 1, object));

    const auto compound = utility::dynamic_pointer_cast<presentation::CCompoundObjectItem>(store.GetCompoundItem(7));
    ASSERT_NE(compound, nullptr);
    ASSERT_EQ(compound->groups.size(), 2u);
    EXPECT_EQ(compound->groups.at(1)->objects, (std::vector<presentation::AnnotationObjectPtr>{a, c}));
    EXPECT_EQ(compound->groups.at(2)->objects, (std::vector<presentation::AnnotationObjectPtr>{b}));
    // Objects without IDs are filed under -1.
    const auto unfiled =
        utility::dynamic_pointer_cast<presentation::CCompoundObjectItem>(store.GetCompoundItem(0xFFFFFFFFu));
    ASSERT_NE(unfiled, nullptr);
    ASSERT_EQ(unfiled->groups.count(-1), 1u);
    EXPECT_EQ(unfiled->groups.at(-1)->objects, (std::vector<presentation::AnnotationObjectPtr>{loose}));
    // All four lie in their layer too, in order.
    presentation::GraphicLayerEntry layer;
    ASSERT_TRUE(store.GetGroupItem({0, 1, L"A", L"A"}, layer));
    EXPECT_EQ(layer.objects.size(), 4u);
}

// A store holding one object of compound 7, group 1, in layer "A", and the store of the image
// replacing it, which shares that compound item.
class SharedStores : public Layers {
protected:
    using Objects = std::vector<presentation::AnnotationObjectPtr>;
    using Groups = std::map<std::int32_t, Objects>;

    void SetUp() override
    {
        Layers::SetUp();
        ASSERT_TRUE(layers.AddAnnotationObject(L"A", 1, a));
        replacement.MergeFrom(store);
        shared = CompoundOf(store);
        ASSERT_NE(shared, nullptr);
        ASSERT_EQ(CompoundOf(replacement), shared);
        sharedGroup = shared->groups.at(1);
    }
    // The item both stores held at first, after either added to it.
    void ExpectSharedItemAsItWas() const
    {
        ASSERT_EQ(shared->groups.size(), 1u);
        EXPECT_EQ(shared->groups.at(1), sharedGroup);
        EXPECT_EQ(sharedGroup->objects, Objects{a});
    }
    static Groups GroupsOf(const CImageGraphicAnnotations& annotations)
    {
        Groups groups;
        const auto compound = CompoundOf(annotations);
        if (compound == nullptr)
            ADD_FAILURE() << "no compound item";
        else
            for (const auto& [id, group] : compound->groups)
                groups[id] = group->objects;
        return groups;
    }
    static utility::intrusive_ptr<presentation::CCompoundObjectItem> CompoundOf(
        const CImageGraphicAnnotations& annotations)
    {
        return utility::dynamic_pointer_cast<presentation::CCompoundObjectItem>(annotations.GetCompoundItem(7));
    }
    static Objects LayerOf(const CImageGraphicAnnotations& annotations)
    {
        presentation::GraphicLayerEntry entry;
        EXPECT_TRUE(annotations.GetGroupItem({0, 1, L"A", L"A"}, entry));
        Objects objects;
        for (const auto& item : entry.objects)
            objects.push_back(utility::dynamic_pointer_cast<presentation::CGraphicAnnotationObject>(item));
        return objects;
    }

    const presentation::AnnotationObjectPtr a = MakeBox(1, {}, nullptr, 7, 1);
    CImageGraphicAnnotations replacement;
    GraphicAnnotationLayers replacementLayers{replacement};
    utility::intrusive_ptr<presentation::CCompoundObjectItem> shared;
    utility::intrusive_ptr<presentation::CGroupObjectItem> sharedGroup;
};

TEST_F(SharedStores, AnImagesReplacementSharesItsCompoundItemsButAddsToItsOwnCopies)
{
    // Either store adding to the compound (to the shared group and to a new one) leaves the
    // other's item as it was.
    const auto b = MakeBox(2, {}, nullptr, 7, 1);
    const auto c = MakeBox(3, {}, nullptr, 7, 2);
    ASSERT_TRUE(replacementLayers.AddAnnotationObject(L"A", 1, b));
    ASSERT_TRUE(replacementLayers.AddAnnotationObject(L"A", 1, c));
    const auto d = MakeBox(4, {}, nullptr, 7, 1);
    ASSERT_TRUE(layers.AddAnnotationObject(L"A", 1, d));

    ExpectSharedItemAsItWas();
    EXPECT_EQ(GroupsOf(replacement), (Groups{{1, {a, b}}, {2, {c}}}));
    EXPECT_EQ(GroupsOf(store), (Groups{{1, {a, d}}}));
}

TEST_F(SharedStores, ABatchUnderOneInstanceIntoAReplacementLeavesTheSharedItemAndTheOtherStoreAsTheyWere)
{
    // Many objects of one instance, the shared group and a new one taking turns, a null one among
    // them.
    Objects batch;
    Objects inShared{a};
    Objects inNew;
    for (int id = 2; id < 42; ++id) {
        const auto object = MakeBox(id, {}, nullptr, 7, id % 2 == 0 ? 1 : 2);
        (id % 2 == 0 ? inShared : inNew).push_back(object);
        batch.push_back(object);
        if (id == 20)
            batch.push_back(nullptr);
    }
    EXPECT_EQ(replacementLayers.AddAnnotationObjects(L"A", 1, batch), 40u);
    const auto e = MakeBox(99, {}, nullptr, 7, 1);
    EXPECT_EQ(layers.AddAnnotationObjects(L"A", 1, {e}), 1u);

    ExpectSharedItemAsItWas();
    EXPECT_EQ(GroupsOf(replacement), (Groups{{1, inShared}, {2, inNew}}));
    Objects replacementLayer{a};
    for (const auto& object : batch)
        if (object != nullptr)
            replacementLayer.push_back(object);
    EXPECT_EQ(LayerOf(replacement), replacementLayer);
    EXPECT_EQ(GroupsOf(store), (Groups{{1, {a, e}}}));
    EXPECT_EQ(LayerOf(store), (Objects{a, e}));
}

TEST_F(Layers, AnObjectTheIndexCannotTakeIsFiledNowhere)
{
    EXPECT_FALSE(layers.AddAnnotationObject(L"A", 1, nullptr));
    // An item of another kind under the instance ID.
    store.SetCompoundItem(9, MakeBox(0, {}, nullptr));
    EXPECT_FALSE(layers.AddAnnotationObject(L"A", 1, MakeBox(1, {}, nullptr, 9, 1)));
    EXPECT_EQ(layers.AddAnnotationObjects(L"A", 1, {nullptr, MakeBox(2, {}, nullptr, 9, 1)}), 0u);
    EXPECT_TRUE(store.GetGroupKeys().empty());
    layers.AddToLayer({L"B", L"B", 0, 1}, nullptr);
    layers.AddFindingObject("1.2.3", 1, 0, nullptr, {{L"", L"Mass"}});
    EXPECT_TRUE(store.GetGroupKeys().empty());
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Layers, ABatchFilesWhatTheIndexTakesInTheOrderGivenAcrossInstances)
{
    store.SetCompoundItem(9, MakeBox(0, {}, nullptr));
    // Objects without an instance ID lie under the highest number, so the index's order is not
    // the order given.
    const std::vector<presentation::AnnotationObjectPtr> batch{
        Box(1), MakeBox(2, {}, &drawings, 9, 1), MakeBox(3, {0, 0, 10, 10}, &drawings, 5, 1), nullptr, Box(4)};
    EXPECT_EQ(layers.AddAnnotationObjects(L"A", 1, batch), 3u);
    EXPECT_EQ(Drawn(), Plain({1, 3, 4}));
}

TEST_F(Layers, AFindingLayerKeepsTheLabelAndLinesItWasMadeWith)
{
    layers.AddFindingObject("1.2.3", 2, 3, Box(1), {{L"", L"Mass"}, {L"Size", L"12 mm"}});
    layers.AddFindingObject("4.5.6", 2, 3, Box(2), {{L"", L"Other"}});
    presentation::GraphicLayerEntry item;
    ASSERT_TRUE(store.GetGroupItem({1, 0x7FFFFFFE - 3, L"", L"2"}, item));
    EXPECT_EQ(item.texts, (std::vector<std::wstring>{L"1.2.3", L"", L"Mass", L"Size", L"12 mm"}));
    EXPECT_EQ(item.objects.size(), 2u);
    EXPECT_EQ(store.GetLayerLabels(), std::set<std::string>{"1.2.3"});
    // A presentation-state layer lists the empty label.
    ASSERT_TRUE(layers.AddAnnotationObject(L"A", 1, Box(3)));
    EXPECT_EQ(store.GetLayerLabels(), (std::set<std::string>{"", "1.2.3"}));
}

}
}
