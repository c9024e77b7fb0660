// The text drawer of one placeholder: its formatter looked up exactly, its text asked again at
// every call with runs of line feeds made one, and its description; for real image views showing
// pydicom's CT_small edited with dcmodify.
#include "platform/base/Utf8.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CDynamicTextDrawer.h"

#include <gtest/gtest.h>

#include <string>

namespace drawertest {
namespace {

using views::CDynamicTextDrawer;

TEST(CDynamicTextDrawer, WithoutAFormatterShowsNothingAndTakesNoRoom)
{
    const TextSettingsScope settings(RGB(10, 200, 30), 1);
    struct Case {
        const wchar_t* placeholder;
        const char* format;
    };
    // A name of a built-in template that is no placeholder, another case, and a null text.
    const Case cases[] = {{L"%numOfDraws", "%numOfDraws"}, {L"%Patient_Name", "%Patient_Name"}, {nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CDynamicTextDrawer drawer(c.placeholder);
        EXPECT_EQ(drawer.GetType(), 1);
        EXPECT_EQ(drawer.GetTypeName(), L"DynamicTextDrawer");
        // The colour and style of the corner-text settings.
        EXPECT_EQ(drawer.GetTextColor(), RGB(10, 200, 30));
        EXPECT_EQ(drawer.GetStyle(), 1);
        EXPECT_EQ(drawer.GetText(), L"");
        PixelTarget target(40, 40);
        RECT size{1, 2, 3, 4};
        drawer.GetSize(size, &target.dc);
        EXPECT_EQ(size.right - size.left, 0);
        EXPECT_EQ(size.bottom - size.top, 0);
        Json::Value json;
        ASSERT_TRUE(drawer.WriteJson(json));
        EXPECT_EQ(json["format"].asString(), c.format);
        EXPECT_EQ(json["text"].asString(), "");
        EXPECT_EQ(json["type"].asString(), "TextDrawer");
    }
}

TEST(CDynamicTextDrawer, DescribesItsPlaceholderInUtf8)
{
    // A lone surrogate cannot be carried by UTF-8.
    CDynamicTextDrawer drawer(std::wstring(L"%\u00E9t\u00E9 ") + wchar_t(0xD800));
    Json::Value json;
    ASSERT_TRUE(drawer.WriteJson(json));
    EXPECT_EQ(json["format"].asString(), "%\xC3\xA9t\xC3\xA9 \xEF\xBF\xBD");
}

class DynamicTextInView : public CornerTextViewScene {};

TEST_F(DynamicTextInView, AsksItsFormatterForTheViewAtEveryCall)
{
    CDynamicTextDrawer drawer(L"%patient_name");
    // Detached: the formatter is asked without a view.
    EXPECT_EQ(drawer.GetText(), L"");
    ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {}));
    ASSERT_TRUE(drawer.Attach(view));
    EXPECT_EQ(drawer.GetText(), L"CompressedSamples^CT1");
    Json::Value json;
    ASSERT_TRUE(drawer.WriteJson(json));
    EXPECT_EQ(json["type"].asString(), "TextDrawer");
    EXPECT_EQ(json["format"].asString(), "%patient_name");
    EXPECT_EQ(json["text"].asString(), "CompressedSamples^CT1");

    // Another placeholder, looked up exactly.
    drawer.SetPlaceholder(L"%patient_id");
    EXPECT_EQ(drawer.GetText(), L"1CT1");
    drawer.SetPlaceholder(L"%Patient_id");
    EXPECT_EQ(drawer.GetText(), L"");
    EXPECT_EQ(drawer.GetPlaceholder(), L"%Patient_id");

    // The next image's value, without being told.
    drawer.SetPlaceholder(L"%patient_name");
    ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {"(0010,0010)=Other^Patient"}));
    EXPECT_EQ(drawer.GetText(), L"Other^Patient");
    drawer.Detach();
}

TEST_F(DynamicTextInView, MakesEveryRunOfLineFeedsOne)
{
    // The image comments are shown as stored: a text with line feeds of the file's own.
    struct Case {
        const char* stored;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"A\n\n\nB", L"A\nB"},
        {"\nA", L"\nA"},
        {"A\n\nB\n\n\n\nC\n", L"A\nB\nC\n"},
        {"A\nB", L"A\nB"},
    };
    CDynamicTextDrawer drawer(L"%image_comments");
    ASSERT_TRUE(drawer.Attach(view));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(ShowEditedCopy("CT_small.dcm", {std::string("(0020,4000)=") + c.stored}));
        EXPECT_EQ(drawer.GetText(), c.shown);
    }
    drawer.Detach();
}

}
}
