// How views write values: the number forms by step, magnitude and digits, values that are no
// finite number, the views' reference images (copies of pydicom's CT_small.dcm with the rescale
// slope changed), and the value-units submenu.
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/DicomSettings.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "views/menus/ValueFormatting.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace imageviewtest {

namespace {

std::wstring TextOf(CMenu& menu, int position)
{
    std::wstring text;
    menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    return text;
}

}

TEST(ValueFormatting, ChoosesTheFormByStepMagnitudeAndDigits)
{
    struct Case {
        const char* name;
        double step, value, magnitude;
        int digits;
        bool fixed;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"slope 1 prints integers", 1, 40, 2000, 2, false, L"40"},
        {"a small negative value is 0, never -0", 1, -0.4, 2000, 2, false, L"0"},
        {"rounded half away from zero", 1, -2.5, 2000, 2, false, L"-3"},
        {"fixed keeps the digits", 1, 40, 2000, 2, true, L"40.00"},
        {"a tenth step prints one decimal", 0.1, 12.34, 2000, 2, false, L"12.3"},
        {"below the tenth's precision is 0", 0.1, -0.004, 2000, 2, false, L"0.0"},
        {"a PET step of 0.01 prints two decimals", 0.01, 12.5, 50, 2, false, L"12.50"},
        {"a fine step prints three decimals", 0.001, 0.1234, 50, 2, false, L"0.123"},
        {"a fine step with fixed digits goes to the exponent", 0.001, 0.1234, 50, 2, true, L"1.23e-1"},
        {"a tiny step prints the exponent form", 1e-6, 0.00015, 0.03, 2, false, L"1.50e-4"},
        {"the example of a tiny value", 1e-6, 0.0000123, 0.03, 2, false, L"1.23e-5"},
        {"magnitude 200,000 with 1 digit is big even for step 1", 1, 123456, 200000, 1, false, L"1.2e+5"},
        {"magnitude 200,000 with 2 digits is not", 1, 123456, 200000, 2, false, L"123456"},
        {"a million with 2 digits is big", 1, 2500000, 1000000, 2, false, L"2.50e+6"},
        {"0 in the exponent form", 1e-6, 0, 0.03, 2, false, L"0.00e+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::FormatNumberWithExponent(c.step, c.value, c.magnitude, c.digits, c.fixed), c.text);
    }
}

TEST(ValueFormatting, ValuesThatAreNoFiniteNumberPrintWithoutLooping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double step, value;
        const wchar_t* text;
    };
    // Every branch: the integer, decimal and exponent forms.
    const Case cases[] = {
        {1, nan, L"nan"}, {1, inf, L"inf"}, {0.1, -inf, L"-inf"}, {1e-6, nan, L"nan"}, {1e-6, inf, L"inf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(views::FormatNumberWithExponent(c.step, c.value, 10, 2, false), c.text);
    }
    double value = nan;
    EXPECT_EQ(views::NormalizeMantissa(value), 0);
    EXPECT_TRUE(std::isnan(value));
    value = -inf;
    EXPECT_EQ(views::NormalizeMantissa(value), 0);
    EXPECT_EQ(value, -inf);
}

TEST(ValueFormatting, NormalizeMantissaAnswersTheDecimalExponent)
{
    struct Case {
        double value, mantissa;
        int exponent;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 0}, {9.5, 9.5, 0}, {10, 1, 1}, {-1234.5, -1.2345, 3}, {0.0000123, 1.23, -5}, {-0.5, -5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        EXPECT_EQ(views::NormalizeMantissa(value), c.exponent);
        EXPECT_NEAR(value, c.mantissa, 1e-12);
    }
    EXPECT_EQ(views::FormatFixed42(3.14159), L"3.14");
    EXPECT_EQ(views::FormatFixed42(-0.5), L"-0.50");
}

using ViewValueFormatting = ImageViewScene;

TEST_F(ViewValueFormatting, AViewWithoutReferenceImagePrintsTheGeneralForm)
{
    ASSERT_TRUE(MakeView());
    EXPECT_EQ(view->FormatValue(0.1234567, 2, false, false), L"0.123457");
    EXPECT_EQ(view->FormatPixelValue(40, true, 2, true, false), L"40");
    EXPECT_EQ(view->FormatValue(std::numeric_limits<double>::quiet_NaN(), 2, false, false), L"nan");
}

TEST_F(ViewValueFormatting, TheShownImagesRescaleSlopeChoosesTheDecimals)
{
    struct Case {
        const char* slope;
        double value;
        int digits;
        bool fixed;
        const wchar_t* text;
    };
    const Case cases[] = {
        // CT_small's own slope 1: Hounsfield units print as integers.
        {nullptr, 40, 2, false, L"40"},
        {nullptr, -0.4, 2, false, L"0"},
        {nullptr, 40, 2, true, L"40.00"},
        // One stored step of 0.01 over values below 10,000.
        {"0.01", 12.5, 2, false, L"12.50"},
        // One stored step of a millionth.
        {"0.000001", 0.00015, 2, false, L"1.50e-4"},
        // A slope of 10 makes values beyond 100,000: with 1 digit the exponent form.
        {"10", 1234, 1, false, L"1.2e+3"},
        {"10", 1234, 2, false, L"1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope != nullptr ? c.slope : "1");
        const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) {
            if (c.slope != nullptr)
                data.putAndInsertString(DCM_RescaleSlope, c.slope);
        });
        ASSERT_EQ(images.size(), 1u);
        ASSERT_TRUE(MakeView());
        view->ShowObject(At(images[0]), 0, true, false);
        ASSERT_EQ(view->GetCurrentImage(), images[0]);
        EXPECT_EQ(view->FormatValue(c.value, c.digits, c.fixed, false), c.text);
        // Without a fused view the fused form is the view's own.
        EXPECT_EQ(view->FormatValue(c.value, c.digits, c.fixed, true), c.text);
        view.reset();
    }
}

TEST_F(ViewValueFormatting, AWidthTakesTheMagnitudeOfADifferenceNotOfTheIntercept)
{
    // CT_small's stored values span 0..65535; an intercept of -1,000,000 moves the
    // displayed values beyond a million (big for 2 digits) while a width stays below 65,536.
    const std::vector<ImagePtr> images = ImportCopies(
        "CT_small.dcm", 1, [](DcmDataset& data) { data.putAndInsertString(DCM_RescaleIntercept, "-1000000"); });
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(images[0]), 0, true, false);
    ASSERT_EQ(images[0]->GetMaxStoredValue(false), 65535);
    EXPECT_EQ(view->FormatPixelValue(400, true, 2, false, false), L"400");
    EXPECT_EQ(view->FormatPixelValue(400, false, 2, false, false), L"4.00e+2");
    EXPECT_EQ(view->FormatValue(400, 2, false, false), L"4.00e+2");
    // The touch panel's window and level texts are the view's own, with 2 digits.
    IFrameView& frames = *view;
    EXPECT_EQ(frames.FormatPixelValue(400, true, 2, false, false), L"400");
    EXPECT_EQ(frames.FormatPixelValue(400, false, 2, false, false), L"4.00e+2");
}

TEST_F(ViewValueFormatting, TheUnitsSubmenuGoesWithItsSeparatorWhenTheImageOffersNoUnits)
{
    ASSERT_TRUE(MakeView());
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu stale;
    ASSERT_TRUE(stale.CreatePopupMenu());
    ASSERT_TRUE(stale.AppendMenu(MF_STRING, ID_MSR_VALUE_UNITS_FIRST, L"HU"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, L"Copy"));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(stale.Detach()), L"Units"));
    // An item that opens no submenu stays.
    view->AddValueUnitsMenu(&menu, 0);
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    view->AddValueUnitsMenu(&menu, 2);
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_EQ(menu.GetMenuItemID(0), 100u);
}

TEST_F(ViewValueFormatting, TheUnitsSubmenuListsTheImagesUnitsAndIsReplacedInPlace)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    image->GetSuvConverter().SetRescaleTypeUnit("HU");
    ASSERT_TRUE(MakeView());
    view->ShowObject(At(image), 0, true, false);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, L"Copy"));
    view->AddValueUnitsMenu(&menu, 1);
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(TextOf(menu, 2), L"Value &Units");
    CMenu* units = menu.GetSubMenu(2);
    ASSERT_NE(units, nullptr);
    // The template's item that shows no unit, then the image's one unit.
    ASSERT_EQ(units->GetMenuItemCount(), 2u);
    EXPECT_EQ(units->GetMenuItemID(0), static_cast<UINT>(ID_NONE_VALUE_UNITS));
    EXPECT_EQ(units->GetMenuItemID(1), static_cast<UINT>(ID_MSR_VALUE_UNITS_FIRST));
    EXPECT_EQ(TextOf(*units, 1), image->GetSuvConverter().GetRescaleTypeUnit().text);
    // Asked again at the submenu's position: replaced, no second separator.
    view->AddValueUnitsMenu(&menu, 2);
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    ASSERT_NE(menu.GetSubMenu(2), nullptr);
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemCount(), 2u);
    // At the end (-1): no separator.
    view->AddValueUnitsMenu(&menu, -1);
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_NE(menu.GetSubMenu(3), nullptr);
    // With units shown, the unit the image shows is checked.
    const bool shown = Settings::GetDisplayMsrValueUnits();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        Settings::SetDisplayMsrValueUnits(on);
        image->ResetSuvEvaluation();
        view->AddValueUnitsMenu(&menu, 3);
        ASSERT_NE(menu.GetSubMenu(3), nullptr);
        EXPECT_EQ(menu.GetSubMenu(3)->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, on ? MF_CHECKED : 0u);
    }
    Settings::SetDisplayMsrValueUnits(shown);
    image->ResetSuvEvaluation();
}

TEST(ValueFormatting, TakeFirstSubmenuLeavesItToTheCaller)
{
    constexpr UINT kValueUnitsMenuTemplate = 752;
    EXPECT_EQ(views::TakeFirstSubmenu(1), nullptr) << "no such menu resource";
    CMenu taken;
    // The menu loaded for it is gone by now; the submenu must outlive it.
    ASSERT_TRUE(taken.Attach(views::TakeFirstSubmenu(kValueUnitsMenuTemplate)));
    EXPECT_TRUE(::IsMenu(taken.GetSafeHmenu()));
    EXPECT_GT(taken.GetMenuItemCount(), 0u);
}

TEST(ValueFormatting, InsertPopupWithTitleOwnsOrDestroysThePopup)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_WLPRESET_MENU, L"&Presets"));
    EXPECT_FALSE(views::InsertPopupWithTitle(menu.GetSafeHmenu(), 0, MF_BYPOSITION, nullptr, IDS_VALUE_UNITS));

    const HMENU lost = ::CreatePopupMenu();
    EXPECT_FALSE(
        views::InsertPopupWithTitle(menu.GetSafeHmenu(), ID_WLPRESET_MENU + 1, MF_BYCOMMAND, lost, IDS_VALUE_UNITS));
    EXPECT_FALSE(::IsMenu(lost)) << "a popup no menu took is destroyed";

    struct Case {
        UINT position;
        UINT flags;
        int expectedAt;
    };
    for (const Case& item : {Case{ID_WLPRESET_MENU, MF_BYCOMMAND, 0}, Case{static_cast<UINT>(-1), MF_BYPOSITION, 2}}) {
        const HMENU popup = ::CreatePopupMenu();
        ASSERT_TRUE(
            views::InsertPopupWithTitle(menu.GetSafeHmenu(), item.position, item.flags, popup, IDS_VALUE_UNITS));
        ASSERT_NE(menu.GetSubMenu(item.expectedAt), nullptr);
        EXPECT_EQ(menu.GetSubMenu(item.expectedAt)->GetSafeHmenu(), popup);
        EXPECT_EQ(TextOf(menu, item.expectedAt), L"Value &Units");
    }
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
}

}

namespace {

// The popup an item becomes belongs to the menu that holds the item: the source it came from can
// go without taking the popup with it.
TEST(ValueFormatting, ReplaceMenuItemByPopupHandsThePopupToTheMenu)
{
    for (const bool useFirstSubmenu : {true, false}) {
        SCOPED_TRACE(useFirstSubmenu);
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_WLPRESET_MENU, L"&Presets"));
        HMENU popup = nullptr;
        {
            CMenu source;
            ASSERT_TRUE(source.CreatePopupMenu());
            CMenu inner;
            ASSERT_TRUE(inner.CreatePopupMenu());
            ASSERT_TRUE(inner.AppendMenu(MF_STRING, 1, L"one"));
            popup = useFirstSubmenu ? inner.GetSafeHmenu() : source.GetSafeHmenu();
            ASSERT_TRUE(source.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(inner.Detach()), L"inner"));
            EXPECT_FALSE(views::ReplaceMenuItemByPopup(&menu, &source, ID_WLPRESET_MENU + 1, useFirstSubmenu))
                << "no item with that command";
            ASSERT_TRUE(views::ReplaceMenuItemByPopup(&menu, &source, ID_WLPRESET_MENU, useFirstSubmenu));
        }
        EXPECT_TRUE(::IsMenu(popup)) << "the source went and took the popup with it";
        CMenu* item = menu.GetSubMenu(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSafeHmenu(), popup);
        std::wstring text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, L"&Presets");
    }
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_WLPRESET_MENU, L"&Presets"));
    CMenu empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    EXPECT_FALSE(views::ReplaceMenuItemByPopup(&menu, &empty, ID_WLPRESET_MENU, false));
    EXPECT_FALSE(views::ReplaceMenuItemByPopup(nullptr, &empty, ID_WLPRESET_MENU, false));
}

}
