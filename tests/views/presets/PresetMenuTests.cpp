// The window/level preset submenus of an image view showing copies of CT_small with DICOM
// window presets (multi-valued, with and without explanation), beside the CT settings presets.
#include "tests/views/presets/PresetScene.h"

#include "frames/generic/StoredWindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/ViewSelection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace presettest {

namespace {

// The last field decides how the two numbers are read: WL holds width and centre, LU the lower and
// upper bound, so Lung means -1000 to 200, a width of 1200 around -400. The WL_SUV entry is listed
// only for an image that offers SUV.
const std::vector<StoredPreset> kCtPresets = {
    {L"Abdomen", L"400", L"40", L"F5", L"WL"},
    {L"Lung", L"-1000", L"200", L"", L"LU"},
    {L"PET hot", L"5", L"2.5", L"", L"WL_SUV"},
};

}

using PresetMenu = PresetScene;

// Each row stores its settings, shows a fresh copy and builds the submenu directly, then compares
// labels and identifiers. In the expected labels a leading * stands for the check mark and "-" for
// the separator.
TEST_F(PresetMenu, GroupsSeparatorsAndLabelsAsATable)
{
    struct Case {
        const char* name;
        std::vector<StoredPreset> settings;
        const WindowModule* module;
        const char* slope;
        const char* adjust; // the CT grey-scale adjustment
        double suvFactor;   // 0: the image offers no SUV
        bool withImage;     // false: the fused series' form, settings presets only
        std::vector<std::wstring> items;
        std::vector<UINT> ids; // 0 for the separator
    };
    // Adjusted by bounds or percent, a window is labelled by its ends: width 400 at 40 gives 40 -
    // 200 = -160 and 40 + 200 = 240, width 1500 at 300 gives -450 and 1050. The settings group
    // starts at 38099 however few DICOM presets precede it. A %PRESET2 entry adds no item of its
    // own; it only lends its key F8 to the second DICOM preset.
    const Case cases[] = {
        {"DICOM and settings presets, a separator between; SUV hidden for a CT",
         kCtPresets,
         &kNamedWindows,
         nullptr,
         "",
         0,
         true,
         {L"*SOFT", L"BONE", L"-", L"Abdomen\tF5", L"Lung"},
         {38000, 38001, 0, 38099, 38100}},
        {"SUV shown once the image offers SUV",
         kCtPresets,
         &kNamedWindows,
         nullptr,
         "",
         2.0,
         true,
         {L"*SOFT", L"BONE", L"-", L"Abdomen\tF5", L"Lung", L"PET hot"},
         {38000, 38001, 0, 38099, 38100, 38101}},
        {"DICOM presets only: no separator; the placeholder's key goes to its DICOM preset",
         {{L"%PRESET2", L"0", L"0", L"F8", L"WL"}},
         &kUnnamedWindows,
         nullptr,
         "",
         0,
         true,
         {L"*W:400, L:40", L"W:1500, L:300\tF8"},
         {38000, 38001}},
        {"settings presets only (the fused series' form): no separator, no mark",
         kCtPresets,
         &kNamedWindows,
         nullptr,
         "",
         0,
         false,
         {L"Abdomen\tF5", L"Lung"},
         {37900, 37901}},
        {"unnamed presets of a grey scale adjusted by bounds",
         {{L"%PRESET1", L"0", L"0", L"", L"WL"}},
         &kUnnamedWindows,
         nullptr,
         "Min,Max",
         0,
         true,
         {L"*L:-160, U:240", L"L:-450, U:1050"},
         {38000, 38001}},
        {"unnamed presets in percent adjustment",
         {{L"%PRESET1", L"0", L"0", L"", L"WL"}},
         &kUnnamedWindows,
         nullptr,
         "%",
         0,
         true,
         {L"*L:-160, U:240", L"L:-450, U:1050"},
         {38000, 38001}},
        {"a slope of 0.01 writes the labels' 2 digits",
         {{L"%PRESET1", L"0", L"0", L"", L"WL"}},
         &kUnnamedWindows,
         "0.01",
         "",
         0,
         true,
         {L"*W:400.00, L:40.00", L"W:1500.00, L:300.00"},
         {38000, 38001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and adjustment are rewritten for each row, the empty adjustment included, so
        // the "%" of one row cannot shape the labels of the next.
        StorePresets(c.settings);
        Settings::SetModalityAdjustGrayScale("CT", c.adjust);
        const ImagePtr image = ShowCopy(c.module, c.slope);
        ASSERT_TRUE(image);
        // A factor of 0 leaves the converter untouched, which is how a row keeps its image without
        // SUV.
        if (c.suvFactor != 0)
            image->GetSuvConverter().SetFactor(c.suvFactor, odm::SuvConverter::FactorCondition::AnyUnit);
        const views::SeriesRef series = views::GetViewSeriesObject(*view, false, false);
        ASSERT_TRUE(series);
        // A null image with -1 as first DICOM identifier asks for the settings group alone,
        // numbered from the fused series' range. The returned menu is attached to nothing, so the
        // test has to destroy it itself.
        const HMENU popup = c.withImage
                                ? view->BuildWindowLevelPresetMenu(view->GetWindowLevelPreset(), series, image,
                                                                   ID_DICOM_WLPRESET_FIRST, ID_SERIES_WLPRESET_FIRST)
                                : view->BuildWindowLevelPresetMenu(view->GetWindowLevelPreset(), series, nullptr, -1,
                                                                   ID_FUSION_SERIES_WLPRESET_FIRST);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Items(popup), c.items);
        EXPECT_EQ(Ids(popup), c.ids);
        ::DestroyMenu(popup);
        // Dropping the view keeps its state, such as the current preset, from reaching the next
        // row.
        view.reset();
    }
}

// Neither stored entry can become an item: the placeholder only refers to a DICOM preset, and the
// SUV preset is hidden because the copy offers no SUV. The null image keeps the copy's own windows
// out as well. The result is then null rather than an empty menu, so callers have to check for it.
TEST_F(PresetMenu, NoItemGivesNoMenu)
{
    StorePresets({{L"%PRESET1", L"0", L"0", L"F7", L"WL"}, {L"PET hot", L"5", L"2.5", L"", L"WL_SUV"}});
    ASSERT_TRUE(ShowCopy(&kNamedWindows));
    EXPECT_EQ(view->BuildWindowLevelPresetMenu(view->GetWindowLevelPreset(),
                                               views::GetViewSeriesObject(*view, false, false), nullptr, -1,
                                               ID_FUSION_SERIES_WLPRESET_FIRST),
              nullptr);
}

TEST_F(PresetMenu, TheCurrentPresetIsCheckedTheLastOfEqualItems)
{
    // A settings preset of the DICOM preset's name and window matches it as well.
    StorePresets({{L"BONE", L"1500", L"300", L"", L"WL"}, {L"Lung", L"-1000", L"200", L"", L"LU"}});
    const ImagePtr image = ShowCopy(&kNamedWindows);
    ASSERT_TRUE(image);
    const views::SeriesRef series = views::GetViewSeriesObject(*view, false, false);
    // The current preset is handed to the builder as an argument, so each match is tried without
    // applying anything to the view.
    struct Case {
        const char* name;
        ImageData::WindowLevelPreset current;
        std::vector<std::wstring> items;
    };
    ImageData::WindowLevelPreset bone;
    // The index counts from 0, so 1 reads the second window, BONE. Taking it from the image gives
    // exactly the values the builder will compare; the reference cast throws if the image is of
    // another class.
    ASSERT_TRUE(dynamic_cast<Slice_C&>(*image).GetWindowLevelPreset(1, bone));
    ASSERT_EQ(bone.name, "BONE");
    // These are the stored bounds -1000 and 200 resolved by hand: width 200 + 1000 = 1200, centre
    // (-1000 + 200) / 2 = -400. The mark thus depends on the resolved window, not on the stored
    // numbers.
    ImageData::WindowLevelPreset lung;
    lung.width = 1200;
    lung.centre = -400;
    lung.name = "Lung";
    // In the first row both BONE items match, but only the later one, from the settings group,
    // carries the mark. A default preset matches nothing, and the menu comes without a mark.
    const Case cases[] = {
        {"the DICOM preset and the settings preset alike", bone, {L"SOFT", L"BONE", L"-", L"*BONE", L"Lung"}},
        {"a settings preset by its resolved window", lung, {L"SOFT", L"BONE", L"-", L"BONE", L"*Lung"}},
        {"nothing alike", ImageData::WindowLevelPreset(), {L"SOFT", L"BONE", L"-", L"BONE", L"Lung"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HMENU popup = view->BuildWindowLevelPresetMenu(c.current, series, image, ID_DICOM_WLPRESET_FIRST,
                                                             ID_SERIES_WLPRESET_FIRST);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Items(popup), c.items);
        ::DestroyMenu(popup);
    }
}

// The preset is first resolved through the frame's own function and then passed as the current
// one, so the mark appears only if the menu arrives at the same shape and window.
TEST_F(PresetMenu, StoredPresetsAreOfferedAndMarkedAsTheFrameAppliesThem)
{
    // A shape stored beyond the integer range and a window that is no number: the frame applies
    // the first at the range's bound and refuses the second.
    StorePresets({{L"Huge shape", L"400", L"40", L"", L"WL", L"1e20"}, {L"No number", L"nan", L"40", L"", L"WL"}});
    ASSERT_TRUE(ShowCopy(nullptr));
    Settings::ModalityPreset stored;
    // The call below receives the address of this variable, and its value goes on into the
    // conversion together with the stored preset.
    int curve = 1;
    Settings::GetWindowLevelPreset(stored, "CT", L"Huge shape", &curve);
    const std::optional<ImageData::WindowLevelPreset> applied =
        frames::MakeStoredWindowLevelPreset(stored, curve, false);
    // The conversion returns an optional that is empty for a refused preset, so it is checked
    // before being dereferenced.
    ASSERT_TRUE(applied);
    const HMENU popup = view->BuildWindowLevelPresetMenu(*applied, views::GetViewSeriesObject(*view, false, false),
                                                         nullptr, -1, ID_SERIES_WLPRESET_FIRST);
    ASSERT_NE(popup, nullptr);
    // One expected item covers both rules: the huge shape is offered and marked, and the entry
    // whose width is no number is left out.
    EXPECT_EQ(Items(popup), (std::vector<std::wstring>{L"*Huge shape"}));
    ::DestroyMenu(popup);
}

TEST_F(PresetMenu, ItemsStayInTheirGroupsIdentifiers)
{
    // Past its group's last identifier an item would carry the next group's command (the
    // settings presets' end is followed by the commands that add and delete presets).
    std::string centres = "40";
    // Backslashes separate the values of a DICOM attribute. The first value is already in each
    // string, so the loop adds 99 more: centres 40 to 139, each with width 400.
    std::string widths = "400";
    for (int index = 1; index < 100; ++index) {
        centres += "\\" + std::to_string(40 + index);
        widths += "\\400";
    }
    // The module is built from pointers into the two strings, so neither may be changed from here
    // on, and both have to stay in scope while it is used.
    const WindowModule hundredWindows{centres.c_str(), widths.c_str()};
    std::vector<std::wstring> names;
    std::vector<StoredPreset> hundredAndOne;
    // Numbering from 1000 gives all names four digits, so sorting by text keeps the numeric order
    // from P1000 to P1100; with plain numbers P10 would come before P2.
    for (int index = 0; index < 101; ++index)
        names.push_back(L"P" + std::to_wstring(1000 + index)); // in list order
    // The pointers are taken in a second loop, once the list of names is complete: a growing
    // vector moves its strings, which could leave earlier pointers dangling.
    for (const std::wstring& name : names)
        hundredAndOne.push_back({name.c_str(), L"400", L"40", L"", L"WL"});
    // Both ends are included, since the LAST constants name an identifier that is still in use.
    const auto range = [](UINT first, UINT last) {
        std::vector<UINT> ids;
        for (UINT id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    };
    // The DICOM group starts at 38000 and the settings group at 38099, which leaves room for 99
    // identifiers, so the hundredth window gets no item. The separator and the single settings
    // preset still follow with their usual numbers.
    std::vector<UINT> dicomThenOne = range(ID_DICOM_WLPRESET_FIRST, ID_DICOM_WLPRESET_LAST);
    dicomThenOne.push_back(0);
    dicomThenOne.push_back(ID_SERIES_WLPRESET_FIRST);
    struct Case {
        const char* name;
        std::vector<StoredPreset> settings;
        const WindowModule* module;
        bool fused;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {"100 DICOM presets", {{L"Abdomen", L"400", L"40", L"", L"WL"}}, &hundredWindows, false, dicomThenOne},
        {"101 settings presets", hundredAndOne, nullptr, false,
         range(ID_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST)},
        {"101 settings presets of the fused series", hundredAndOne, nullptr, true,
         range(ID_FUSION_SERIES_WLPRESET_FIRST, ID_FUSION_SERIES_WLPRESET_LAST)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorePresets(c.settings);
        const ImagePtr image = ShowCopy(c.module);
        ASSERT_TRUE(image);
        const views::SeriesRef series = views::GetViewSeriesObject(*view, false, false);
        // In the row without a module the image is withheld even though the view shows one, so the
        // list holds settings presets only and the expected range starts without a DICOM group.
        const HMENU popup = c.fused
                                ? view->BuildWindowLevelPresetMenu(view->GetWindowLevelPreset(), series, nullptr, -1,
                                                                   ID_FUSION_SERIES_WLPRESET_FIRST)
                                : view->BuildWindowLevelPresetMenu(view->GetWindowLevelPreset(), series,
                                                                   c.module != nullptr ? image : nullptr,
                                                                   ID_DICOM_WLPRESET_FIRST, ID_SERIES_WLPRESET_FIRST);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Ids(popup), c.ids);
        ::DestroyMenu(popup);
        view.reset();
    }
}

// One menu passes through three stages: without the placeholder, with it but no series in the
// view, and with it while an image is shown. Each stage builds on the items left by the one
// before.
TEST_F(PresetMenu, UpdateContextMenuPutsTheSubmenuInPlaceOfThePlaceholder)
{
    StorePresets(kCtPresets);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 100, L"Copy"));
    // No placeholder: -1, the menu unchanged.
    ASSERT_TRUE(MakeView());
    EXPECT_EQ(view->UpdateContextMenu(&menu), -1);
    EXPECT_EQ(menu.GetMenuItemCount(), 1u);
    // A null menu is accepted and answered like a menu without the placeholder.
    EXPECT_EQ(view->UpdateContextMenu(nullptr), -1);

    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_WLPRESET_MENU, L"Presets"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 101, L"Close"));
    // A view without series: the placeholder goes, no submenu comes.
    EXPECT_NE(view->UpdateContextMenu(&menu), 0);
    // Copy and Close are left next to each other; the placeholder must not remain as a dead item
    // when there is nothing to offer.
    EXPECT_EQ(Ids(menu.GetSafeHmenu()), (std::vector<UINT>{100, 101}));

    // The previous update removed the placeholder, so it is put back at position 1, between Copy
    // and Close. The submenu then has to appear there and not at the end.
    ASSERT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_STRING, ID_WLPRESET_MENU, L"Presets"));
    ASSERT_TRUE(ShowCopy(&kNamedWindows));
    EXPECT_NE(view->UpdateContextMenu(&menu), 0);
    // Copy, the submenu and Close make three; the lookups by index below rely on this count.
    ASSERT_EQ(menu.GetMenuItemCount(), 3u);
    // GetMenuState returns -1 for a command it cannot find and searches submenus too, so the
    // placeholder is gone at both levels.
    EXPECT_EQ(menu.GetMenuState(ID_WLPRESET_MENU, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(Items(menu.GetSafeHmenu())[1], L"Window/Level &Presets");
    CMenu* presets = menu.GetSubMenu(1);
    ASSERT_NE(presets, nullptr);
    // The contents equal the first row of the table test, which shows that this path passes the
    // image and offers the DICOM group as well as the settings.
    EXPECT_EQ(Items(presets->GetSafeHmenu()),
              (std::vector<std::wstring>{L"*SOFT", L"BONE", L"-", L"Abdomen\tF5", L"Lung"}));
}

}
