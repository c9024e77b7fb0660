// The module's layer: its order, description and colours from the Graphic Layer Sequence items
// that carry the annotation item's layer name, and the reads that fail.
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"

#include <gtest/gtest.h>

namespace annotationmoduletest {

// Builds small presentation states with chosen Graphic Layer Sequence items, reads them through
// the scene's module and checks the layer values that come out. OneLine makes the recipe for most
// cases, and ReadModule or Module turns a recipe into a module to be queried. The tests cover how
// grey and colour stand in for each other, how several matching items add up, what remains when
// nothing matches, and which reads fail.
class AnnotationModuleLayerTest : public AnnotationModuleScene {
protected:
    // A state whose one annotation item, in `layer`, holds one polyline, with `layers` in its
    // Graphic Layer Sequence.
    static Recipe OneLine(const std::string& layer, const std::vector<LayerSpec>& layers,
                          editedstates::Expected expected = {})
    {
        // The layer name and specs are captured by value because the lambda runs after OneLine has
        // returned. It returns false at the first item that can't be added, so a half-built state
        // is not taken for a finished one.
        return {[layer, layers](DcmDataset& data) {
                    for (const LayerSpec& spec : layers)
                        if (!AddLayer(data, spec))
                            return false;
                    // The annotation item is checked for null before the polyline is added to it;
                    // the polyline gives the read the object it needs to succeed.
                    DcmItem* annotation = AddAnnotation(data, layer);
                    return annotation != nullptr && AddGraphic(*annotation, {"POLYLINE", {1, 1, 20, 20}}) != nullptr;
                },
                std::move(expected)};
    }
};

TEST_F(AnnotationModuleLayerTest, TheLayerColoursComeFromTheGreyOrTheColourOfTheMatchingItem)
{
    constexpr COLORREF kGrey127 = RGB(127, 127, 127);
    constexpr COLORREF kGrey85 = RGB(85, 85, 85);
    constexpr COLORREF kGrey255 = RGB(255, 255, 255);
    // Three colours are expected from one layer: grey is the value for grey use, display prefers
    // the grey when both are given, and colour prefers the colour.
    struct Case {
        std::string name;
        LayerSpec layer;
        std::int32_t order;
        COLORREF grey, display, colour;
    };
    const std::vector<Case> cases{
        // 32768 * 255 / 65535 = 127.5, truncated.
        {"grey-only", {"MARKS", "2", 32768, std::nullopt, "Marks"}, 2, kGrey127, kGrey127, kGrey127},
        // A colour alone: its mean grey (255 / 3) where grey is wanted.
        {"colour-only", {"MARKS", "3", std::nullopt, kRedLab, "Marks"}, 3, kGrey85, kRed, kRed},
        // Both: each where it is wanted.
        {"grey-and-colour", {"MARKS", "4", 65535, kRedLab, "Marks"}, 4, kGrey255, kGrey255, kRed},
        // Neither: the settings.
        {"order-only",
         {"MARKS", "5", std::nullopt, std::nullopt, "Marks"},
         5,
         kSettingGrey,
         kSettingColour,
         kSettingColour},
    };
    // The case name goes into both the trace and the state's name, so the names in the table must
    // stay distinct.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModulePtr module = ReadModule("layer-" + c.name, OneLine("MARKS", {c.layer}));
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetLayerName(), L"MARKS");
        EXPECT_EQ(module->GetLayerOrder(), c.order);
        EXPECT_EQ(module->GetLayerDescription(), L"Marks");
        EXPECT_EQ(module->GetLayerGreyColour(), c.grey);
        // This is the getter that tells the grey-and-colour row apart: it gives white (65535 * 255
        // / 65535 = 255) while the plain layer colour is red.
        EXPECT_EQ(module->GetLayerDisplayColour(), c.display);
        EXPECT_EQ(module->GetLayerColour(), c.colour);
    }
}

TEST_F(AnnotationModuleLayerTest, OnlyTheItemsOfTheLayersNameCountAndTheLastOfThemWins)
{
    // OTHER comes first with red and a grey of 0, so a read that took the first item whatever its
    // name would show order 1 and the wrong colours. The two MARKS items differ in order and
    // description, which shows which of them was kept.
    const ModulePtr module =
        ReadModule("layer-matches", OneLine("MARKS", {{"OTHER", "1", 0, kRedLab, "Other"},
                                                      {"MARKS", "2", 32768, std::nullopt, "First"},
                                                      {"MARKS", "4", std::nullopt, std::nullopt, "Second"}}));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetLayerOrder(), 4);
    EXPECT_EQ(module->GetLayerDescription(), L"Second");
    // The last match gave no colour: the first match's grey stays.
    EXPECT_EQ(module->GetLayerGreyColour(), RGB(127, 127, 127));
    // With no colour in either match, the colour falls back on the kept grey: 32768 gives 127 in
    // all three channels, not OTHER's red.
    EXPECT_EQ(module->GetLayerColour(), RGB(127, 127, 127));
}

TEST_F(AnnotationModuleLayerTest, ALayerWithoutItemKeepsTheSettingsAndAnEmptyLayerNeedsNoSequence)
{
    struct Case {
        std::string name;
        Recipe recipe;
        std::wstring layer;
    };
    // The unmatched row has a sequence but no item for MARKS; the empty-layer row has no sequence
    // at all and still reads, because no name needs looking up. Its two expected messages are
    // there because the empty layer name itself is reported.
    const std::vector<Case> cases{
        {"unmatched", OneLine("MARKS", {{"OTHER", "1", 32768}}, {}), L"MARKS"},
        {"empty-layer",
         OneLine("", {},
                 {{"Empty attribute (no value) Type 1 Required Element=<GraphicLayer>"},
                  {"graphicAnnotationLayer absent or empty"}}),
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModulePtr module = ReadModule("layer-" + c.name, c.recipe);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetLayerName(), c.layer);
        // An order of -1 means that no item gave one, so code that sorts by order has to allow for
        // it.
        EXPECT_EQ(module->GetLayerOrder(), -1);
        EXPECT_EQ(module->GetLayerDescription(), L"");
        EXPECT_EQ(module->GetLayerGreyColour(), kSettingGrey);
        EXPECT_EQ(module->GetLayerDisplayColour(), kSettingColour);
        EXPECT_EQ(module->GetLayerColour(), kSettingColour);
        // The object is still read although the layer was not found; only the layer's own values
        // fall back.
        EXPECT_EQ(module->GetObjects().size(), 1U);
    }
}

TEST_F(AnnotationModuleLayerTest, AReadFailsWithoutItsItemWithoutTheLayerSequenceOfANamedLayerAndWithoutObjects)
{
    // Two annotation items share one layer, so the index alone decides which is read. The second
    // holds only a text, which shows that either kind of object is enough for a read.
    const Recipe twoItems = {[](DcmDataset& data) {
                                 DcmItem* first = AddAnnotation(data, "MARKS");
                                 DcmItem* second = AddAnnotation(data, "MARKS");
                                 return AddLayer(data, {"MARKS"}) && first != nullptr && second != nullptr &&
                                        AddGraphic(*first, {"POINT", {5, 5}}) != nullptr &&
                                        // The second item holds a text only.
                                        AddAnchoredText(*second, "T", {6, 6}) != nullptr;
                             },
                             {}};
    struct Case {
        std::string name;
        Recipe recipe;
        std::int32_t index;
        bool reads;
    };
    // With two items the indexes 0 and 1 read, while 2 (one past the end) and -1 fail. The last
    // two rows use index 0, so their failure comes from the content and not from the index.
    const std::vector<Case> cases{
        {"two-items", twoItems, 0, true},
        {"two-items", twoItems, 1, true},
        {"two-items", twoItems, 2, false},
        {"two-items", twoItems, -1, false},
        {"no-layer-sequence", OneLine("MARKS", {}, {}), 0, false},
        {"no-objects",
         {[](DcmDataset& data) { return AddLayer(data, {"MARKS"}) && AddAnnotation(data, "MARKS") != nullptr; },
          {{"Element=<GraphicObjectSequence>", "Element=<TextObjectSequence>"},
           {"without any graphic or text objects"}}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " item " + std::to_string(c.index));
        // The flag starts as the opposite of what is expected, so the test passes only if Module
        // really writes the result.
        bool read = !c.reads;
        const ModulePtr module = Module("layer-" + c.name, c.recipe, c.index, read);
        // A module is handed back even when the read fails; success has to be taken from the flag,
        // not from the pointer.
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(read, c.reads);
    }
}

}
