// The custom text drawer in a real image view: copies of pydicom's CT_small and of its Japanese
// and Greek character-set files, edited with dcmodify, imported and shown; the field definitions
// stored in the settings as the options dialog stores them.
#include "core/dicomtext/DicomDateTime.h"
#include "platform/base/Utf8.h"
#include "settings/CustomTexts.h"
#include "settings/ViewKindNames.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "views/drawers/CCustomTextDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace customtexttest {
namespace {

using drawertest::PixelTarget;

constexpr const char* kCtSmall = "CT_small.dcm";
// Relative to pydicom's test files.
constexpr const char* kJapanese = "../charset_files/chrH31.dcm";
constexpr const char* kGreek = "../charset_files/chrGreek.dcm";

// The identifier of the field the tests define.
constexpr const wchar_t* kField = L"Field 1";

// The expected date comes from the application's own formatter with %x, the locale's short form,
// so the tests hold whatever date form the machine uses. The input must be a DICOM DA value such
// as 20040119.
std::wstring ShortDate(const char* da)
{
    // Zero-filled, so the result is an empty string if nothing is written.
    wchar_t buffer[50] = {};
    DicomDateTime::FormatDateW(DicomDateTime::ParseDA(da), L"%x", std::size(buffer), buffer);
    return buffer;
}

// The definitions stored for one test; none afterwards.
class CustomTextsScope {
public:
    // The definitions go through the settings because the drawer is given only an identifier and
    // has to find group, element and format there.
    explicit CustomTextsScope(const Settings::CustomTextMap& texts) { Settings::SaveCustomTexts(texts); }
    // Stores an empty map instead of putting back what was there before. Scopes therefore must not
    // be nested: the end of an inner one would leave the outer one without definitions.
    ~CustomTextsScope() { Settings::SaveCustomTexts({}); }
    // The destructor of a copy would clear the definitions while the original is still in use.
    CustomTextsScope(const CustomTextsScope&) = delete;
    CustomTextsScope& operator=(const CustomTextsScope&) = delete;
};

// The map's key is what a drawer is asked for. The name "Test field" appears in no expected text,
// so a drawer that showed the name instead of the formatted value would fail.
Settings::CustomTextMap OneField(std::uint16_t group, std::uint16_t element, const std::wstring& format)
{
    return {{kField, Settings::CustomText{L"Test field", group, element, format}}};
}

class CustomTextScene : public drawertest::CornerTextViewScene {
protected:
    // A copy of the pydicom file (a study, series and image of its own) with dcmodify's
    // insertions, imported and shown in the view; its image, or null.
    bridgetest::ImagePtr ShowCopy(const std::string& name, const std::vector<std::string>& insertions)
    {
        // Without UIDs of their own, repeated copies of one file, as the case table makes them,
        // would all carry the same identifiers.
        std::vector<std::string> all = drawertest::OwnUidInsertions();
        all.insert(all.end(), insertions.begin(), insertions.end());
        // The counter gives each copy within a test its own file name: custom-text-1.dcm, then
        // custom-text-2.dcm.
        const std::string copy = raw.File("custom-text-" + std::to_string(++m_copies) + ".dcm");
        if (!bridgetest::WriteEditedCopy(copy, name, all))
            return nullptr;
        // A failed import also ends in null, with the view left as it was; callers assert on the
        // result before they read any text.
        bridgetest::ImagePtr image = ImportPath(copy);
        if (image)
            imageSide->ShowObject(image, PackedPosition{0, 0}, 0);
        return image;
    }

    // The text of a drawer of that identifier attached to the view.
    std::wstring TextOf(const std::wstring& identifier)
    {
        // The drawer lives only for this call, and the text is copied out before it is destroyed.
        // The attachment is checked with EXPECT because gtest's ASSERT macros need a function that
        // returns void.
        views::CCustomTextDrawer drawer(identifier);
        EXPECT_TRUE(drawer.Attach(view));
        return drawer.GetText();
    }

    // Held for the whole test, so the painting test can find the text by its exact colour.
    drawertest::TextSettingsScope colours{drawertest::kTextGreen};

private:
    int m_copies = 0;
};

TEST_F(CustomTextScene, ShowsTheElementOfTheCurrentImageInTheFormat)
{
    const std::wstring studyDate = ShortDate("20040119");
    // 5,000 dollars. Doubled in a format they are 10,000, which pair up to 5,000 literal ones; one
    // more has no partner and becomes the value.
    const std::wstring dollars(5000, L'$');
    struct Case {
        const char* what;
        const char* file;
        std::vector<std::string> insertions;
        std::uint16_t group;
        std::uint16_t element;
        std::wstring format;
        std::wstring text;
    };
    // An absent element empties the whole text, label included, while a present one without value
    // still shows the label: "Date: ". With the unknown character set, each byte above 0x7F is
    // expected at U+E000 plus its low seven bits: 0xC4, the Greek capital delta in ISO_IR 126,
    // becomes U+E044.
    const Case cases[] = {
        {"a label, a blank and the value", kCtSmall, {}, 0x0010, 0x0010, L"Name: $", L"Name: CompressedSamples^CT1"},
        {"a Japanese name in ISO 2022 with its ideographic and phonetic parts",
         kJapanese,
         {},
         0x0010,
         0x0010,
         L"Name: $",
         L"Name: Yamada^Tarou=\u5C71\u7530^\u592A\u90CE=\u3084\u307E\u3060^\u305F\u308D\u3046"},
        {"a Greek name in ISO_IR 126",
         kGreek,
         {},
         0x0010,
         0x0010,
         L"Name: $",
         L"Name: \u0394\u03B9\u03BF\u03BD\u03C5\u03C3\u03B9\u03BF\u03C2"},
        {"an unknown character set keeps the bytes apart from the default repertoire's",
         kGreek,
         {"(0008,0005)=ISO_IR 999"},
         0x0010,
         0x0010,
         L"$",
         L"\uE044\uE069\uE06F\uE06D\uE075\uE073\uE069\uE06F\uE072"},
        {"a Japanese file's plain text", kJapanese, {}, 0x0010, 0x0020, L"ID $", L"ID H31EXAMPLE"},
        {"a doubled dollar is one dollar", kCtSmall, {}, 0x0010, 0x0010, L"$$ $", L"$ CompressedSamples^CT1"},
        {"every single dollar is the value", kCtSmall, {}, 0x0020, 0x0011, L"[$]$", L"[1]1"},
        {"a format without dollar shows itself", kCtSmall, {}, 0x0010, 0x0010, L"Patient", L"Patient"},
        {"... and nothing for an absent element", kCtSmall, {}, 0x0010, 0x1040, L"Patient", L""},
        {"an absent element with a dollar", kCtSmall, {}, 0x0010, 0x1040, L"Address: $", L""},
        {"an empty format", kCtSmall, {}, 0x0010, 0x0010, L"", L""},
        {"a present element without value is an empty value", kJapanese, {}, 0x0008, 0x0020, L"Date: $", L"Date: "},
        {"10,000 dollars are 5,000", kCtSmall, {}, 0x0010, 0x0010, dollars + dollars, dollars},
        {"10,001 dollars end with the value",
         kCtSmall,
         {},
         0x0010,
         0x0010,
         dollars + dollars + L"$",
         dollars + L"CompressedSamples^CT1"},
        {"a date in the user's form", kCtSmall, {}, 0x0008, 0x0020, L"$", studyDate},
        {"a date the parser rejects stays", kCtSmall, {"(0008,0020)=2004XY19"}, 0x0008, 0x0020, L"$", L"2004XY19"},
        {"a time of day", kCtSmall, {}, 0x0008, 0x0030, L"at $", L"at 07:27:30"},
        {"a date-time", kCtSmall, {"(0008,002A)=20040119072730"}, 0x0008, 0x002A, L"$", studyDate + L" 07:27:30"},
        {"a number of a VR that holds no characters", kCtSmall, {}, 0x0028, 0x0010, L"Rows: $", L"Rows: 128"},
        {"several values, padding removed", kCtSmall, {"(0028,0030)=0.5 \\0.25"}, 0x0028, 0x0030, L"$", L"0.5\\0.25"},
        {"a code sequence shows its meaning",
         kCtSmall,
         {"(0008,1032)[0].(0008,0100)=T-D3000", "(0008,1032)[0].(0008,0104)=Chest"},
         0x0008,
         0x1032,
         L"Procedure: $",
         L"Procedure: Chest"},
        {"... its code value when the meaning is empty",
         kCtSmall,
         {"(0008,1032)[0].(0008,0100)=T-D3000", "(0008,1032)[0].(0008,0104)="},
         0x0008,
         0x1032,
         L"Procedure: $",
         L"Procedure: T-D3000"},
        {"... and nothing when its first item has neither",
         kCtSmall,
         {"(0008,1032)[0].(0008,0102)=SRT", "(0008,1032)[1].(0008,0104)=Second"},
         0x0008,
         0x1032,
         L"Procedure: $",
         L""},
        {"the meaning in the image's character set",
         kGreek,
         {"(0008,1032)[0].(0008,0100)=T-D3000", "(0008,1032)[0].(0008,0104)=\xC4"},
         0x0008,
         0x1032,
         L"$",
         L"\u0394"},
        {"the tag (FFFF,FFFF) shows nothing", kCtSmall, {}, 0xFFFF, 0xFFFF, L"Nothing $", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the import, as a user defines a field before opening studies.
        const CustomTextsScope texts(OneField(c.group, c.element, c.format));
        ASSERT_TRUE(ShowCopy(c.file, c.insertions));
        EXPECT_EQ(TextOf(kField), c.text);
    }
}

TEST_F(CustomTextScene, AnIdentifierWithoutDefinitionShowsNothing)
{
    const CustomTextsScope texts(OneField(0x0010, 0x0010, L"$"));
    ASSERT_TRUE(ShowCopy(kCtSmall, {}));
    // Shows that the definition and the image work, so the empty texts below can only come from
    // the identifiers. "field 1" differs from the defined one in case alone.
    ASSERT_EQ(TextOf(kField), L"CompressedSamples^CT1");
    for (const wchar_t* identifier : {L"Field 2", L"field 1", L""}) {
        SCOPED_TRACE(platform::WideToUtf8(identifier));
        EXPECT_EQ(TextOf(identifier), L"");
    }
}

TEST_F(CustomTextScene, FollowsTheViewsCurrentImageAndShowsNothingWithoutOne)
{
    const CustomTextsScope texts(OneField(0x0010, 0x0010, L"$"));
    // One drawer is kept through all the steps, unlike in TextOf, so a text remembered from an
    // earlier image would be noticed.
    views::CCustomTextDrawer drawer(kField);
    ASSERT_TRUE(drawer.Attach(view));
    EXPECT_EQ(drawer.GetText(), L"");
    ASSERT_TRUE(ShowCopy(kCtSmall, {}));
    EXPECT_EQ(drawer.GetText(), L"CompressedSamples^CT1");
    ASSERT_TRUE(ShowCopy(kGreek, {}));
    EXPECT_EQ(drawer.GetText(), L"\u0394\u03B9\u03BF\u03BD\u03C5\u03C3\u03B9\u03BF\u03C2");
    // A drawer attached to no view has no image.
    views::CCustomTextDrawer detached(kField);
    // The definition is still stored and the view still shows an image; only the attachment is
    // absent.
    EXPECT_EQ(detached.GetText(), L"");
}

TEST_F(CustomTextScene, ATemplateItemOfTypeFourMakesTheDrawerThatPaintsItsText)
{
    const CustomTextsScope texts(OneField(0x0010, 0x0010, L"Name: $"));
    drawertest::TemplatesScope::Cells cells{};
    // The first index runs from left to right and the second from top to bottom: [2][0] is the
    // right top, [0][2] the left bottom. The number before the colon is the drawer's type.
    cells[2][0] = L"4:Field 1";
    cells[0][2] = L"4:Field 2";
    const drawertest::TemplatesScope templates(Settings::kImageViewKind, cells);
    // The drawers already there were made before these templates were set, so they are removed and
    // made anew.
    view->RemoveAllDrawers();
    view->CreateDrawers();
    ASSERT_TRUE(ShowCopy(kGreek, {}));
    views::CInformationContainerDrawer* container = drawertest::ContainerOf(*view);
    ASSERT_NE(container, nullptr);

    // Borrowed pointers: the container's children own the drawers, so these hold only while the
    // view keeps them.
    std::vector<views::CCustomTextDrawer*> made;
    for (const auto& child : container->GetChildren())
        if (auto* text = dynamic_cast<views::CCustomTextDrawer*>(child.get()))
            made.push_back(text);
    // The undefined field gets a drawer too. The order follows the cells' first index, so Field 2
    // from [0][2] comes before Field 1 from [2][0].
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetIdentifier(), L"Field 2");
    EXPECT_EQ(made[1]->GetIdentifier(), L"Field 1");
    EXPECT_EQ(made[1]->GetType(), 4);
    EXPECT_EQ(made[1]->GetTypeName(), L"CustomTextDrawer");
    EXPECT_EQ(made[0]->GetText(), L"");
    EXPECT_EQ(made[1]->GetText(), L"Name: \u0394\u03B9\u03BF\u03BD\u03C5\u03C3\u03B9\u03BF\u03C2");

    PixelTarget target(kViewSize, kViewSize);
    ASSERT_EQ(view->DrawContent(&target.dc, views::kDrawStateReady), S_OK);
    const std::uint32_t green = drawertest::PixelOf(drawertest::kTextGreen);
    // Right and bottom are exclusive, as usual for a RECT. Only exact matches count, so blended
    // edge pixels of the glyphs are left out.
    const auto greenIn = [&](const RECT& rect) {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += target.At(x, y) == green ? 1 : 0;
        return count;
    };
    // The defined field paints at the right top in the corner texts' colour; the undefined one
    // takes no room and paints nothing.
    const RECT shown = made[1]->GetRect();
    EXPECT_GT(greenIn(shown), 0);
    EXPECT_GT(shown.left, kViewSize / 2);
    EXPECT_LT(shown.bottom, kViewSize / 4);
    EXPECT_EQ(greenIn(RECT{0, kViewSize / 2, kViewSize / 2, kViewSize}), 0);
    // Equal counts for the whole view and the field's rectangle mean that no green pixel lies
    // outside it.
    EXPECT_EQ(greenIn(RECT{0, 0, kViewSize, kViewSize}), greenIn(shown));

    drawertest::SaveWhenAsked(target, "views-custom-text-greek.png");
}

}
}
