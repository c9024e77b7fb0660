#include "objectmodel/MammographyView.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Code {
    const char* scheme;
    const char* value;
};

void PutCode(DcmItem& item, const Code& code)
{
    ASSERT_TRUE(item.putAndInsertString(DCM_CodingSchemeDesignator, code.scheme).good());
    ASSERT_TRUE(item.putAndInsertString(DCM_CodeValue, code.value).good());
    ASSERT_TRUE(item.putAndInsertString(DCM_CodeMeaning, "view").good());
}

// A data set with a View Code Sequence of one item and its modifiers, built with the toolkit.
std::unique_ptr<DcmDataset> ViewCodeDataset(const Code& view, const std::vector<Code>& modifiers)
{
    auto data = std::make_unique<DcmDataset>();
    DcmItem* item = nullptr;
    EXPECT_TRUE(data->findOrCreateSequenceItem(DCM_ViewCodeSequence, item, 0).good());
    PutCode(*item, view);
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        DcmItem* modifier = nullptr;
        EXPECT_TRUE(item->findOrCreateSequenceItem(DCM_ViewModifierCodeSequence, modifier, long(i)).good());
        PutCode(*modifier, modifiers[i]);
    }
    return data;
}

DcmSequenceOfItems* ViewCodes(DcmDataset& data)
{
    DcmSequenceOfItems* sequence = nullptr;
    EXPECT_TRUE(data.findAndGetSequence(DCM_ViewCodeSequence, sequence).good());
    return sequence;
}

TEST(MammographyView, ParsesCodedViewsAndFallsBackToViewPosition)
{
    struct Case {
        const char* name;
        Code view;
        std::vector<Code> modifiers;
        const char* viewPosition;
        std::int32_t kind;
        std::vector<std::int32_t> modifierKinds;
        const char* label;
    };
    const Case cases[] = {
        {"MLO axillary tail", {"SRT", "R-10226"}, {{"SRT", "R-102D1"}}, nullptr, 2, {10}, "AT"},
        {"magnified CC with implant displaced", {"SNM3", "R-10242"}, {{"SRT", "R-102D6"}, {"SNM3", "R-102D5"}},
         nullptr, 5, {15, 16}, "MCCID"},
        {"spot magnified CC, implant displaced", {"SRT", "R-10242"},
         {{"SRT", "R-102D5"}, {"SRT", "R-102D7"}, {"SRT", "R-102D6"}}, nullptr, 5, {15, 16, 17}, "MSCCID"},
        {"view code of an unknown scheme", {"DCM", "R-10242"}, {{"SRT", "R-102D6"}}, "CC", 5, {}, "CC"},
        {"unknown code, unknown position", {"SRT", "R-99999"}, {}, "XYZ", 0, {}, ""},
        {"second code of XCCL", {"SRT", "Y-X1770"}, {}, nullptr, 9, {}, "XCCL"},
        {"cleavage CC", {"SRT", "R-10242"}, {{"SRT", "R-102C2"}, {"SRT", "R-102D2"}}, nullptr, 5, {9, 18}, "CV"},
        {"tangential FB", {"SRT", "R-10244"}, {{"SRT", "R-102C2"}}, nullptr, 6, {18}, "TAN"},
        {"suffixes in order", {"SRT", "R-10224"},
         {{"SRT", "R-40AB3"}, {"SRT", "R-40ABE"}, {"SRT", "R-40AB2"}, {"SRT", "P2-00161"}}, nullptr, 1,
         {19, 20, 21, 22}, "MLACAXMFNP"},
        {"DCM modifier is kept", {"SRT", "R-10226"}, {{"DCM", "111069"}, {"XX", "R-102D1"}}, nullptr, 2, {7},
         "MLO"},
        {"view without a label, spot", {"SRT", "R-10252"}, {{"SRT", "R-102D7"}}, nullptr, 38, {17}, "S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = ViewCodeDataset(c.view, c.modifiers);
        odm::MammographyView view;
        view.kind = 99;
        view.modifiers = {1};
        odm::ParseMammographyView(view, ViewCodes(*data), c.viewPosition);
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_EQ(view.modifiers, c.modifierKinds);
        EXPECT_EQ(odm::GetMammographyViewLabel(view), c.label);
    }
}

TEST(MammographyView, ViewPositionTextsAlone)
{
    struct Case {
        const char* text;
        std::int32_t kind;
        const char* label;
    };
    const Case cases[] = {
        {"ANTERO_POSTERIOR", 12, "AP"}, {"LATERAL", 31, "Lateral"}, {"LL", 25, "LL"},
        {"cc", 0, ""},  // exact, case-sensitive
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        odm::MammographyView view;
        odm::ParseMammographyView(view, nullptr, c.text);
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_TRUE(view.modifiers.empty());
        EXPECT_EQ(odm::GetMammographyViewLabel(view), c.label);
    }
    odm::MammographyView none;
    odm::ParseMammographyView(none, nullptr, nullptr);
    EXPECT_EQ(none.kind, 0);
}

TEST(MammographyView, ItemWithoutCodeValueFallsBack)
{
    DcmDataset data;
    DcmItem* item = nullptr;
    ASSERT_TRUE(data.findOrCreateSequenceItem(DCM_ViewCodeSequence, item, 0).good());
    ASSERT_TRUE(item->putAndInsertString(DCM_CodingSchemeDesignator, "SRT").good());
    odm::MammographyView view;
    odm::ParseMammographyView(view, ViewCodes(data), "MLO");
    EXPECT_EQ(view.kind, 2);
}

TEST(MammographyView, ProtocolLookupsAcceptOnlyMammographyKinds)
{
    struct Case {
        const char* scheme;
        const char* value;
        std::int32_t view;
        std::int32_t modifier;
    };
    const Case cases[] = {
        {"", "AP", 0, 0},                 // kind 12 is not a mammography view
        {"", "XCC", 11, 0},
        {"SRT", "R-10226", 2, 0},
        {"SNM3", "Y-X1771", 10, 0},
        {"DCM", "111069", 0, 0},          // modifier kind 7 is parsed but not offered
        {"SRT", "R-102D2", 0, 9},
        {"SNM3", "R-102C2", 0, 18},       // a view of kind 32 (not mammography) and modifier 18
        {"SRT", "R-40AB3", 0, 0},         // modifier 19 lies beyond the protocols' range
        {"srt", "R-10226", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.value);
        EXPECT_EQ(odm::FindMammographyViewKind(c.scheme, c.value), c.view);
        EXPECT_EQ(odm::FindMammographyModifierKind(c.scheme, c.value), c.modifier);
    }
}

TEST(MammographyView, CriterionTextsAndLists)
{
    std::string text = "unchanged";
    EXPECT_FALSE(odm::FormatCodeCriterion("", "R-10226", text));
    EXPECT_FALSE(odm::FormatCodeCriterion("SRT", "", text));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(odm::FormatCodeCriterion("SRT", "R-10226", text));
    EXPECT_EQ(text, "SRT \\ R-10226");

    std::vector<std::string> texts{"kept"};
    odm::ListMammographyViewTexts(texts, {2, 9}, true);
    EXPECT_EQ(texts, (std::vector<std::string>{"kept", "SRT \\ R-10226", "SNM3 \\ R-10226", "SRT \\ R-1024A",
                                               "SNM3 \\ R-1024A", "SRT \\ Y-X1770", "SNM3 \\ Y-X1770"}));
    texts.clear();
    odm::ListMammographyViewTexts(texts, {12, 5}, false);
    EXPECT_EQ(texts, (std::vector<std::string>{"CC", "AP", "ANTERO_POSTERIOR"}));
    texts.clear();
    odm::ListMammographyModifierTexts(texts, {7, 16});
    EXPECT_EQ(texts, (std::vector<std::string>{"SRT \\ R-102D6", "SNM3 \\ R-102D6"}));
}

}
