// The styled look's reading of a whole style made at test time: every section's values through
// the manager's getters, every image element of the style image table as a renderer or image
// list, damaged styles and pictures, and mutated styles.
#include "platform/base/Utf8.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using striptest::PngOf;
using mfctest::OpaqueArgb;
using mfctest::StyleModule;
using mfctest::StyleTextBuilder;
using Manager = CMFCVisualManagerOffice2007;

// Must agree with the "6, 6" sizes that FullStyle writes. Corners of 2 leave 2 + 2 = 4 of the 6
// pixels, so an undamaged image has room for them.
constexpr int kTile = 6;   // the side of every state image of the test pictures

// The colour of state `state` of the picture of table row `row`.
COLORREF StateColour(std::size_t row, int state)
{
    // Row 5, state 2 gives RGB(80, 5, 200). The red channel tells states apart and the green one
    // tells rows apart, so a picture cut at the wrong offset or taken from another row shows up.
    // The fixed blue of 200 keeps every tile distinct from the magenta key, whose blue is 255.
    return RGB(20 + 30 * state, static_cast<int>(row), 200);
}

// A picture for every row of the table: its states side by side, each a solid tile of its own
// colour with a magenta (keyed) pixel in its middle.
mfctest::StylePictures AllPictures(const std::wstring& prefix)
{
    mfctest::StylePictures pictures;
    // The map key is the prefix plus the row's identifier, the same name a renderer later reports
    // as its resource. Rows sharing an identifier would share one entry, and the later row's
    // picture would stay.
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        const StyleImageElement& row = kStyleImageElements[i];
        pictures[prefix + platform::Utf8ToWide(row.identifier)] = PngOf(kTile * row.states, kTile, [i](int x, int y) {
            // With tiles of 6 the keyed pixel sits at y 3 and at x 3, 9, 15 and so on, one for
            // each state.
            if (x % kTile == kTile / 2 && y == kTile / 2)
                return OpaqueArgb(RGB(255, 0, 255));
            // Integer division turns the column into the state: x = 14 lies in state 2. The row
            // index is captured by value, so the colour does not depend on the loop variable
            // living on.
            return OpaqueArgb(StateColour(i, x / kTile));
        });
    }
    return pictures;
}

// A value the test style sets, and where the manager answers it.
struct SetValue {
    // The slash-separated path of the elements enclosing the value, below the STYLE root.
    const char* path;
    const char* element;
    // The text exactly as it stands in the style, so stray spaces around the numbers are part of
    // what is tested.
    const char* text;
    // Takes the manager as an argument, so that one entry can be asked of a loaded manager and of
    // one that holds only defaults.
    std::function<COLORREF(const Manager&)> read;
    COLORREF expected;
};

// One element of every value form in every section the look reads. Elements of one name at two
// depths (the panel caption's text before the panel's own) are both read.
const std::vector<SetValue>& SetValues()
{
    // After BarFace the channels count up from 1 to 99 without a repeat, so a getter that answers
    // a neighbouring element or swaps channels cannot match by chance. BarFace also carries spaces
    // before, between and after its numbers, which the reading has to tolerate.
    // DamagedStylesKeepTheDefaultsOfWhatTheyCannotRead searches for some of these texts literally,
    // so changing "19, 20, 21" here means changing it there.
    static const std::vector<SetValue> values = {
        {"GLOBALS", "BarFace", " 200 , 210 , 220 ", [](const Manager& m) { return m.GetStyleGlobalColors().barFace; }, RGB(200, 210, 220)},
        {"GLOBALS", "MenuShadowColor", "1,2,3", [](const Manager& m) { return m.GetStyleGlobalColors().menuShadowColor; }, RGB(1, 2, 3)},
        {"GLOBALS/TOOLTIP", "COLOR_FILLGRADIENT", "4, 5, 6", [](const Manager& m) { return m.GetStyleToolTip().fillGradient; }, RGB(4, 5, 6)},
        {"MAINWND/CAPTION", "ActiveFinish", "7, 8, 9", [](const Manager& m) { return m.GetCaptionActiveFinishColor(); }, RGB(7, 8, 9)},
        {"MAINWND", "MainClientArea", "10, 11, 12", [](const Manager& m) { return m.GetMainClientAreaColor(); }, RGB(10, 11, 12)},
        {"MENU/COLORS", "LtGray", "13, 14, 15", [](const Manager& m) { return m.GetMenuImageColors().ltGray; }, RGB(13, 14, 15)},
        {"MENU", "GroupBackground", "16, 17, 18", [](const Manager& m) { return m.GetMenuGroupBackgroundColor(); }, RGB(16, 17, 18)},
        {"BARS/DEFAULT", "Bkgnd", "19, 20, 21", [](const Manager& m) { return m.GetBarBackgroundColor(); }, RGB(19, 20, 21)},
        {"BARS/TOOLBAR", "CustomizeButtonGradientDark", "22, 23, 24", [](const Manager& m) { return const_cast<Manager&>(m).GetCustomizeButtonGradientDarkColor(nullptr); }, RGB(22, 23, 24)},
        {"BARS/MENUBAR", "GradientVertDark", "25, 26, 27", [](const Manager& m) { return m.GetMenuBarGradientVertDarkColor(); }, RGB(25, 26, 27)},
        {"BARS/STATUSBAR", "TextExtendedDisabled", "28, 29, 30", [](const Manager& m) { return m.GetStatusBarTextExtendedDisabledColor(); }, RGB(28, 29, 30)},
        {"BARS/CAPTIONBAR", "TextNormal", "31, 32, 33", [](const Manager& m) { return m.GetCaptionBarColors().textNormal; }, RGB(31, 32, 33)},
        {"EDIT", "Selection", "34, 35, 36", [](const Manager& m) { return m.GetEditColors().selection; }, RGB(34, 35, 36)},
        {"COMBO/BUTTON", "GradientFinishPressed", "37, 38, 39", [](const Manager& m) { return m.GetComboColors().gradientFinishPressed; }, RGB(37, 38, 39)},
        {"COMBO", "BorderPressed", "40, 41, 42", [](const Manager& m) { return m.GetComboColors().borderPressed; }, RGB(40, 41, 42)},
        {"TASK/GROUP/SPECIAL/CAPTION", "TextHighlighted", "43, 44, 45", [](const Manager& m) { return m.GetTaskColors().special.captionTextHighlighted; }, RGB(43, 44, 45)},
        {"TASK/GROUP/NORMAL/AREA", "LightNormal", "46, 47, 48", [](const Manager& m) { return m.GetTaskColors().normal.areaLightNormal; }, RGB(46, 47, 48)},
        {"TASK/GROUP", "BORDER", "49, 50, 51", [](const Manager& m) { return m.GetTaskColors().groupBorder; }, RGB(49, 50, 51)},
        {"TASK", "GradientLight", "52, 53, 54", [](const Manager& m) { return m.GetTaskColors().gradientLight; }, RGB(52, 53, 54)},
        {"TABS/FLAT", "BorderOuterActive", "55, 56, 57", [](const Manager& m) { return m.GetStyleTabColors().flatBorderOuterActive; }, RGB(55, 56, 57)},
        {"TABS", "TextColorInactive", "58, 59, 60", [](const Manager& m) { return m.GetStyleTabColors().textInactive; }, RGB(58, 59, 60)},
        {"HEADER", "PressedBorder", "61, 62, 63", [](const Manager& m) { return m.GetHeaderColors().pressedBorder; }, RGB(61, 62, 63)},
        {"RIBBON/CATEGORY/TAB", "TextDisabled", "64, 65, 66", [](const Manager& m) { return m.GetRibbonColors().categoryTextDisabled; }, RGB(64, 65, 66)},
        {"RIBBON/PANEL/CAPTION", "TextNormal", "67, 68, 69", [](const Manager& m) { return m.GetRibbonColors().panelCaptionTextNormal; }, RGB(67, 68, 69)},
        {"RIBBON/PANEL", "TextNormal", "70, 71, 72", [](const Manager& m) { return m.GetRibbonColors().panelTextNormal; }, RGB(70, 71, 72)},
        {"RIBBON/PANEL/EDIT", "BorderPressed", "73, 74, 75", [](const Manager& m) { return m.GetRibbonColors().editBorderPressed; }, RGB(73, 74, 75)},
        {"RIBBON/CONTEXT/CATEGORY/TAB", "TextNormal", "76, 77, 78", [](const Manager& m) { return m.GetRibbonColors().contextCategoryTextNormal; }, RGB(76, 77, 78)},
        {"RIBBON/CONTEXT/CATEGORY/CAPTION", "TextNormal", "79, 80, 81", [](const Manager& m) { return m.GetRibbonColors().contextCaptionTextNormal; }, RGB(79, 80, 81)},
        {"RIBBON/CONTEXT/PANEL", "TextHighlighted", "82, 83, 84", [](const Manager& m) { return m.GetRibbonColors().contextPanelTextHighlighted; }, RGB(82, 83, 84)},
        {"RIBBON/KEYTIP", "TextDisabled", "85, 86, 87", [](const Manager& m) { return m.GetRibbonColors().keyTipTextDisabled; }, RGB(85, 86, 87)},
        {"RIBBON/HYPERLINK", "StatusbarActive", "88, 89, 90", [](const Manager& m) { return m.GetRibbonColors().hyperlinkStatusBarActive; }, RGB(88, 89, 90)},
        {"OUTLOOK/CAPTION", "TextNormal", "91, 92, 93", [](const Manager& m) { return m.GetOutlookColors().captionText; }, RGB(91, 92, 93)},
        {"OUTLOOK/PAGEBUTTON", "TextPressed", "94, 95, 96", [](const Manager& m) { return m.GetOutlookColors().pageButtonTextPressed; }, RGB(94, 95, 96)},
        {"POPUP", "GradientFillDark", "97, 98, 99", [](const Manager& m) { return m.GetPopupColors().gradientFillDark; }, RGB(97, 98, 99)},
    };
    return values;
}

// The whole test style: VERSION, the values above, the other value forms, and an element for
// every image of the table (every other one with SIDES).
StyleTextBuilder FullStyle()
{
    StyleTextBuilder style;
    // NUMBER has to be 2007 for anything past VERSION to be read, and ID_PREFIX has to match the
    // prefix that Pictures() puts before its names, or no picture would be found.
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "TYPE", "2").Add("VERSION", "ID_PREFIX", "TT_");
    for (const SetValue& value : SetValues())
        style.Add(value.path, value.element, value.text);
    // These cover the forms that are not colours: a truth value, plain text, a signed number, a
    // pair and a single count. EverySectionSetsItsValues checks each of them by hand.
    style.Add("GLOBALS/TOOLTIP", "DRAW_SEPARATOR", "FALSE")
        .Add("MAINWND/CAPTION/FONT", "FACENAME", "Caption Face")
        .Add("MAINWND/CAPTION/FONT", "HEIGHT", "-13")
        .Add("MAINWND/CAPTION", "TextCenter", "TRUE")
        .Add("MAINWND/CAPTION/BUTTONS/NORMAL", "ConstSize", "25, 21")
        .Add("MAINWND/CAPTION/BUTTONS/SMALL", "ConstSize", "15, 13")
        .Add("MENU", "BorderSize", "3");
    // The loop follows the table, so a row added there gets its element here and its picture in
    // AllPictures without further work.
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        const StyleImageElement& row = kStyleImageElements[i];
        const std::string path(row.path);
        const std::string element(row.element);
        // An IconSize row holds its pair directly as the element's text, so it gets none of the
        // SIZE, CORNERS or TRANSPARENT children that the other rows need.
        if (row.element == "IconSize") {
            style.Add(path, element, "6, 6");
            continue;
        }
        const std::string imagePath = path + "/" + element;
        style.Add(imagePath, "SIZE", "6, 6").Add(imagePath, "CORNERS", "2, 2, 2, 2");
        // Odd rows go without SIDES on purpose: the test of the renderers expects an empty
        // rectangle from them, which covers the omitted element as well as the present one.
        if (i % 2 == 0)
            style.Add(imagePath, "SIDES", "1, 1, 1, 1");
        // The same magenta that AllPictures paints into the middle of each tile, so that keying
        // has a pixel to act on.
        style.Add(imagePath, "TRANSPARENT", "255, 0, 255");
    }
    return style;
}

class StyleLoading : public mfctest::StyleTest {
protected:
    // Built on first use and then shared by the tests of the process. It is handed out as a const
    // reference, so a test that wants to change pictures has to copy the map first.
    static const mfctest::StylePictures& Pictures()
    {
        static const auto pictures = AllPictures(L"TT_");
        return pictures;
    }
    // A manager that read only VERSION: the defaults of every other value.
    static std::unique_ptr<Manager> Defaults()
    {
        // The module is gone when this returns while the manager lives on, so callers ask the
        // result only for values it has already taken in. No pictures are supplied, because no
        // image element is named.
        StyleModule module("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION></STYLE>", {});
        return module.Load();
    }
};

TEST_F(StyleLoading, EverySectionSetsItsValues)
{
    // The module has to stay in scope while the test uses what was loaded from it, so it is a
    // named local rather than a temporary.
    StyleModule module(FullStyle().Text(), Pictures());
    const auto manager = module.Load();
    // Fatal, because after a failed load each value below would be reported as a separate failure
    // that says nothing new.
    ASSERT_TRUE(manager->IsStyleLoaded());
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), L"TT_");
    EXPECT_EQ(manager->GetStyleType(), 20);   // TYPE 2, below ten, counts ten times
    for (const SetValue& value : SetValues()) {
        SCOPED_TRACE(std::string(value.path) + "/" + value.element);
        EXPECT_EQ(value.read(*manager), value.expected);
    }
    EXPECT_FALSE(manager->GetStyleToolTip().drawSeparator);
    EXPECT_EQ(manager->GetCaptionFont().faceName, "Caption Face");
    // The minus sign has to survive the reading.
    EXPECT_EQ(manager->GetCaptionFont().height, -13);
    EXPECT_TRUE(manager->GetCaptionTextCenter());
    EXPECT_EQ(manager->GetCaptionButtonConstSize(), CSize(25, 21));
    EXPECT_EQ(manager->GetSmallCaptionButtonConstSize(), CSize(15, 13));
    // The icon sizes come from the IconSize rows of the image table, while the button sizes above
    // come from the ConstSize elements that FullStyle adds separately.
    EXPECT_EQ(manager->GetCaptionButtonIconSize(), CSize(kTile, kTile));
    EXPECT_EQ(manager->GetSmallCaptionButtonIconSize(), CSize(kTile, kTile));
    EXPECT_EQ(manager->GetMenuBorderSizeValue(), 3);
}

TEST_F(StyleLoading, EveryImageElementMakesItsRendererOrList)
{
    StyleModule module(FullStyle().Text(), Pictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
        const StyleImageElement& row = kStyleImageElements[i];
        SCOPED_TRACE(std::string(row.path) + "/" + std::string(row.element));
        // The row's kind decides which of the two lookups answers. For a list the renderer lookup
        // has to give null, so one element is never reachable as both.
        if (row.kind == StyleImageKind::List) {
            CMFCToolBarImages* images = manager->GetStyleImages(row.path, row.element);
            ASSERT_NE(images, nullptr);
            EXPECT_EQ(manager->GetStyleRenderer(row.path, row.element), nullptr);
            EXPECT_EQ(images->GetCount(), row.states);
            EXPECT_EQ(images->GetImageSize(), CSize(kTile, kTile));
            // The keyed middle pixel is transparent, the rest the state's colour.
            EXPECT_EQ(images->GetImagePixel(0, kTile / 2, kTile / 2), 0u);
            // Looks at the last state's corner pixel, which proves that the strip was cut through
            // to its end. With three states it is state 2, whose red is 80.
            EXPECT_EQ(images->GetImagePixel(row.states - 1, 0, 0), OpaqueArgb(StateColour(i, row.states - 1)));
            continue;
        }
        CMFCControlRenderer* renderer = manager->GetStyleRenderer(row.path, row.element);
        ASSERT_NE(renderer, nullptr);
        // Fatal, since the size, count and parameters below mean something only for a renderer
        // that has its image.
        ASSERT_TRUE(renderer->IsValid());
        EXPECT_EQ(renderer->GetImageCount(), static_cast<UINT>(row.states));
        EXPECT_EQ(renderer->GetImageSize(), CSize(kTile, kTile));
        EXPECT_EQ(renderer->GetParams().rectCorners, CRect(2, 2, 2, 2));
        // An even row was given sides of 1. An odd row had no SIDES element, and nothing may carry
        // over to it from the row read before.
        EXPECT_EQ(renderer->GetParams().rectSides, i % 2 == 0 ? CRect(1, 1, 1, 1) : CRect());
        EXPECT_EQ(renderer->GetParams().clrTransparent, RGB(255, 0, 255));
        // The renderer remembers the full resource name, prefix included. The test of a second
        // module relies on this to see which prefix was used.
        EXPECT_EQ(renderer->GetParams().strResourceName, L"TT_" + platform::Utf8ToWide(row.identifier));
    }
    // A name outside the table answers null, whereas a table row whose image did not load answers
    // an object that is not valid. Callers have to tell the two apart.
    EXPECT_EQ(manager->GetStyleRenderer("MENU", "NoSuchElement"), nullptr);
    // CleanUp lets every image go.
    manager->CleanUp();
    // The lookups still answer objects after the clean-up, now without an image, so they can be
    // asked for IsValid without a null check.
    EXPECT_FALSE(manager->GetStyleRenderer("MENU", "ItemBack")->IsValid());
    EXPECT_FALSE(manager->GetStyleImages("MENU", "ItemCheck")->IsValid());
}

TEST_F(StyleLoading, AStyleOfAnotherNumberReadsNothingButItsVersion)
{
    std::string text = FullStyle().Text();
    // "<NUMBER>2007" is 12 characters, 8 for the tag and 4 for the digits, and the replacement is
    // equally long. The rest of the text stays a complete style, so only the number can be the
    // reason that nothing is read.
    text.replace(text.find("<NUMBER>2007"), 12, "<NUMBER>2006");
    StyleModule module(text, Pictures());
    const auto manager = module.Load();
    const auto defaults = Defaults();
    EXPECT_FALSE(manager->IsStyleLoaded());
    for (const SetValue& value : SetValues()) {
        SCOPED_TRACE(std::string(value.path) + "/" + value.element);
        // Comparing through the same getter avoids repeating the default colours here, so a
        // changed default does not break this test.
        EXPECT_EQ(value.read(*manager), value.read(*defaults));
    }
    EXPECT_FALSE(manager->GetStyleRenderer("MENU", "ItemBack")->IsValid());
}

TEST_F(StyleLoading, AnotherModuleLooksItsPicturesUpUnderItsOwnPrefix)
{
    // The first module's style names its prefix; the second's names none, so its pictures go by
    // the blue style's own prefix, not by the prefix the first module read.
    StyleModule first(FullStyle().Text(), Pictures());
    // Loading matters here for its side effect: the prefix is static, shared by all managers, and
    // this leaves TT_ in it for the second module to meet.
    ASSERT_TRUE(first.Load()->IsStyleLoaded());
    ASSERT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), L"TT_");

    std::string text = FullStyle().Text();
    const std::string prefix = "<ID_PREFIX>TT_</ID_PREFIX>";
    // Only the prefix element goes. The rest of the style is unchanged, so the pictures can be
    // found only through a prefix that did not come from this text.
    text.erase(text.find(prefix), prefix.size());
    StyleModule second(text, AllPictures(L"BLUE_"));
    // Sets the handle directly instead of calling Load, so that the prefix can be checked in the
    // moment between choosing the module and reading its style.
    CMFCVisualManagerOffice2007::SetResourceHandle(second.Handle(), FALSE);
    // The old TT_ has to be gone as soon as the handle changes, before any manager has read the
    // second style.
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), L"BLUE_");
    Manager manager;
    // This call is what reads the style. Constructing the manager is not relied on for it.
    manager.OnUpdateSystemColors();
    ASSERT_TRUE(manager.IsStyleLoaded());
    CMFCControlRenderer* renderer = manager.GetStyleRenderer("MENU", "ItemBack");
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsValid());
    // Five characters are the length of "BLUE_". Validity alone would not show the name under
    // which the picture was found.
    EXPECT_EQ(renderer->GetParams().strResourceName.substr(0, 5), L"BLUE_");
}

// The five looks the program ships: each makes every renderer and list of the table.
TEST_F(StyleLoading, EachShippedStyleMakesEveryImage)
{
    // Declared outside the loop, so the pack outlives every manager made from it.
    const mfctest::ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    for (const Manager::Style style : {Manager::Office2007_LunaBlue, Manager::Office2007_ObsidianBlack,
                                       Manager::Office2007_Aqua, Manager::Office2007_Silver, Manager::Windows7}) {
        SCOPED_TRACE(static_cast<int>(style));
        // The selection has to come before the manager reads, since the manager picks up whichever
        // style is selected at that time.
        ASSERT_TRUE(pack.Select(style));
        Manager manager;
        manager.OnUpdateSystemColors();
        ASSERT_TRUE(manager.IsStyleLoaded());
        // Only counts and validity are checked, because the shipped pictures have sizes and
        // colours of their own. The expected number of states still comes from the table.
        for (const StyleImageElement& row : kStyleImageElements) {
            SCOPED_TRACE(std::string(row.path) + "/" + std::string(row.element));
            if (row.kind == StyleImageKind::List) {
                CMFCToolBarImages* images = manager.GetStyleImages(row.path, row.element);
                ASSERT_TRUE(images->IsValid());
                EXPECT_EQ(images->GetCount(), row.states);
            } else {
                CMFCControlRenderer* renderer = manager.GetStyleRenderer(row.path, row.element);
                ASSERT_TRUE(renderer->IsValid());
                EXPECT_EQ(renderer->GetImageCount(), static_cast<UINT>(row.states));
            }
        }
    }
}

// --- Damaged styles and pictures ----------------------------------------------------------------

struct Damage {
    // Shown in the trace of a failure, which is the only thing that tells the cases of the loop
    // apart.
    const char* name;
    // Changes the whole style's text and pictures.
    std::function<void(std::string&, mfctest::StylePictures&)> apply;
    // Checks the manager that read it against one that read only the defaults.
    std::function<void(Manager&, Manager&)> check;
};

// Replaces the first `from` after the first `anchor` (the whole text's first without one).
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to, const std::string& anchor = {})
{
    // The assertions in this helper end only the helper, not the test that called it. A text that
    // was not found is reported, the style stays unchanged, and the caller's later checks still
    // run. Both offsets are tested before use, since replacing at npos would throw.
    const std::size_t start = anchor.empty() ? 0 : text.find(anchor);
    ASSERT_NE(start, std::string::npos) << anchor;
    // The search starts at the anchor itself, so it finds the first match inside or after that
    // element and passes over equal text in earlier ones.
    const std::size_t at = text.find(from, start);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

bool RendererLoaded(Manager& manager, const char* path, const char* element)
{
    // Expects an element of the table whose kind is a renderer. Any other name would give a null
    // pointer here.
    return manager.GetStyleRenderer(path, element)->IsValid() != FALSE;
}

TEST_F(StyleLoading, DamagedStylesKeepTheDefaultsOfWhatTheyCannotRead)
{
    using PictureMap = mfctest::StylePictures;
    // Each case spoils one thing and then checks both the loss and, where it can, that the
    // neighbours survived. Two rules are visible only in the numbers: a channel of 300 is held at
    // 255 rather than wrapped round to 44, and a colour with only two numbers is dropped whole, so
    // its first two channels are not used.
    const std::vector<Damage> damages = {
        {"truncated text",
         [](std::string& text, PictureMap&) { text.resize(text.size() / 2); },
         [](Manager& m, Manager& d) {
             // Cutting the text in half loses the end tag of STYLE itself, so the root is
             // incomplete and the style as a whole does not count as loaded.
             EXPECT_FALSE(m.IsStyleLoaded());
             EXPECT_EQ(m.GetStyleGlobalColors().barFace, d.GetStyleGlobalColors().barFace);
             EXPECT_FALSE(RendererLoaded(m, "MENU", "ItemBack"));
         }},
        {"an end tag missing",
         [](std::string& text, PictureMap&) { ReplaceFirst(text, "</MENU>", ""); },
         [](Manager& m, Manager& d) {
             // In contrast to the truncated text, the root is still closed here. The damage stays
             // within MENU, which falls back to its defaults and has no images.
             EXPECT_TRUE(m.IsStyleLoaded());
             EXPECT_EQ(m.GetMenuGroupBackgroundColor(), d.GetMenuGroupBackgroundColor());
             EXPECT_FALSE(RendererLoaded(m, "MENU", "ItemBack"));
             // The sections around it are read.
             EXPECT_EQ(m.GetMainClientAreaColor(), RGB(10, 11, 12));
             EXPECT_EQ(m.GetBarBackgroundColor(), RGB(19, 20, 21));
         }},
        {"a channel above 255",
         [](std::string& text, PictureMap&) { ReplaceFirst(text, "19, 20, 21", "300, 0, 0"); },
         [](Manager& m, Manager&) { EXPECT_EQ(m.GetBarBackgroundColor(), RGB(255, 0, 0)); }},
        {"a colour of two numbers",
         [](std::string& text, PictureMap&) { ReplaceFirst(text, "19, 20, 21", "19, 20"); },
         [](Manager& m, Manager& d) { EXPECT_EQ(m.GetBarBackgroundColor(), d.GetBarBackgroundColor()); }},
        {"a picture named but absent",
         [](std::string&, PictureMap& pictures) { pictures.erase(L"TT_IDB_OFFICE2007_MENU_BTN"); },
         [](Manager& m, Manager&) {
             EXPECT_FALSE(RendererLoaded(m, "MENU", "Highlighted"));
             // This element uses a different picture. One missing resource must not stop the
             // images that come after it.
             EXPECT_TRUE(RendererLoaded(m, "MENU", "HighlightedDisabled"));
         }},
        {"a picture that is no PNG",
         [](std::string&, PictureMap& pictures) { pictures[L"TT_IDB_OFFICE2007_MENU_BTN"] = {0x89, 'P', 'N', 'G', 1, 2, 3}; },
         [](Manager& m, Manager&) { EXPECT_FALSE(RendererLoaded(m, "MENU", "Highlighted")); }},
        {"an image smaller than its corners",
         [](std::string& text, PictureMap&) {
             // MENU/ItemBack's corners grow past its 6 x 6 image.
             ReplaceFirst(text, "<CORNERS>2, 2, 2, 2", "<CORNERS>4, 4, 4, 4", "<ItemBack>");
         },
         [](Manager& m, Manager&) {
             // Two corners of 4 need 8 pixels across an image of 6, while the usual 2 + 2 = 4 fit.
             // The picture itself is intact, so the renderer is refused for its geometry alone.
             EXPECT_FALSE(RendererLoaded(m, "MENU", "ItemBack"));
             EXPECT_TRUE(RendererLoaded(m, "MENU", "Highlighted"));
         }},
        {"a picture smaller than its image",
         [](std::string&, PictureMap& pictures) {
             // The style still asks for 6 x 6, which a picture of 4 x 4 cannot supply even once.
             pictures[L"TT_IDB_OFFICE2007_STATUSBAR_BACK"] = PngOf(4, 4, [](int, int) { return OpaqueArgb(RGB(1, 1, 1)); });
         },
         [](Manager& m, Manager&) { EXPECT_FALSE(RendererLoaded(m, "BARS/STATUSBAR", "BACK")); }},
        {"a list picture narrower than one image",
         [](std::string&, PictureMap& pictures) {
             // The height of 6 is sufficient, so only the width of 4 against 6 can make the list
             // fail.
             pictures[L"TT_IDB_OFFICE2007_MENU_ITEM_MARKER_C"] = PngOf(4, 6, [](int, int) { return OpaqueArgb(RGB(1, 1, 1)); });
         },
         [](Manager& m, Manager&) { EXPECT_FALSE(m.GetStyleImages("MENU", "ItemCheck")->IsValid()); }},
        {"negative corners",
         [](std::string& text, PictureMap&) { ReplaceFirst(text, "<CORNERS>2, 2, 2, 2", "<CORNERS>-1, 2, 2, 2"); },
         [](Manager& m, Manager&) {
             // The first image element of the text is MAINWND/CAPTION/BORDER.
             EXPECT_FALSE(RendererLoaded(m, "MAINWND/CAPTION", "BORDER"));
             // The element of the same name one level up keeps its corners, which shows that only
             // the damaged occurrence is refused.
             EXPECT_TRUE(RendererLoaded(m, "MAINWND", "BORDER"));
         }},
        {"a text over sixteen megabytes",
         [](std::string& text, PictureMap&) {
             // A whole style, padded after its end to one byte over the largest text read.
             text.resize(16U * 1024U * 1024U + 1U, ' ');
         },
         [](Manager& m, Manager& d) {
             // The style inside the text is complete and would load at a smaller length, so the
             // refusal can come only from the size of the text.
             EXPECT_FALSE(m.IsStyleLoaded());
             EXPECT_EQ(m.GetBarBackgroundColor(), d.GetBarBackgroundColor());
             EXPECT_FALSE(RendererLoaded(m, "MENU", "ItemBack"));
         }},
        {"a size of millions",
         [](std::string& text, PictureMap&) { ReplaceFirst(text, "<SIZE>6, 6", "<SIZE>6000000, 6"); },
         [](Manager& m, Manager&) { EXPECT_FALSE(RendererLoaded(m, "MAINWND/CAPTION", "BORDER")); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Text and pictures are made afresh for each case, so no damage reaches the next one.
        std::string text = FullStyle().Text();
        // Plain auto makes a copy. Binding a reference would not let the case change the map, and
        // the shared pictures have to stay whole for the other tests.
        auto pictures = Pictures();
        damage.apply(text, pictures);
        StyleModule module(text, pictures);
        const auto manager = module.Load();
        // Read after the damaged style, so the manager under test also has to keep its own values
        // while another style is loaded.
        const auto defaults = Defaults();
        damage.check(*manager, *defaults);
    }
}

// The style's global colours become the whole interface's (panes, dialogs and controls on bars
// paint with the global bar colours) on the thread that writes the process's record, and the
// next look starts from the system's colours again. Another thread's look leaves the record alone.
TEST_F(StyleLoading, TheGlobalColoursBecomeTheInterfacesUntilTheNextLook)
{
    struct GlobalColour {
        const char* element;
        COLORREF value;
        // Pointers to members let one table drive both the field and the brush checks, instead of
        // repeating them for each colour.
        COLORREF CGlobalData::*field;
        CBrush CGlobalData::*brush; // null: no brush of it
        // The index for GetSysColor of the colour the field returns to when no style sets it.
        int system;
    };
    const GlobalColour colours[] = {
        {"BarText", RGB(1, 2, 3), &CGlobalData::clrBarText, nullptr, COLOR_BTNTEXT},
        {"BarFace", RGB(200, 210, 220), &CGlobalData::clrBarFace, &CGlobalData::brBarFace, COLOR_BTNFACE},
        {"ActiveCaption", RGB(4, 5, 6), &CGlobalData::clrActiveCaption, &CGlobalData::brActiveCaption,
         COLOR_ACTIVECAPTION},
        {"BarShadow", RGB(7, 8, 9), &CGlobalData::clrBarShadow, &CGlobalData::brBarShadow, COLOR_BTNSHADOW},
        {"BarDkShadow", RGB(10, 11, 12), &CGlobalData::clrBarDkShadow, &CGlobalData::brBarDkShadow, COLOR_3DDKSHADOW},
        {"BarLight", RGB(13, 14, 15), &CGlobalData::clrBarLight, &CGlobalData::brBarLight, COLOR_3DLIGHT},
        {"Highlight", RGB(16, 17, 18), &CGlobalData::clrHilite, &CGlobalData::brHilite, COLOR_HIGHLIGHT},
        {"HighlightText", RGB(19, 20, 21), &CGlobalData::clrTextHilite, nullptr, COLOR_HIGHLIGHTTEXT},
    };
    std::string globals;
    for (const GlobalColour& c : colours) {
        // Builds one element for each colour, such as <BarFace>200, 210, 220</BarFace>, from the
        // same number that is later expected.
        globals += std::string("<") + c.element + ">" + std::to_string(GetRValue(c.value)) + ", " +
                   std::to_string(GetGValue(c.value)) + ", " + std::to_string(GetBValue(c.value)) + "</" + c.element +
                   ">";
    }
    const StyleModule module(
        "<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION><GLOBALS>" + globals + "</GLOBALS></STYLE>", {});
    // Asks GDI for the colour of the brush itself, since a brush could still hold an older colour
    // than the field beside it. For a missing handle the zeroed description remains and reads as
    // black.
    const auto brushColour = [](const CBrush& brush) {
        LOGBRUSH description{};
        GetObjectW(brush.GetSafeHandle(), sizeof(description), &description);
        return description.lbColor;
    };
    // A reference to the one shared record, so the checks below see each change without fetching
    // it again.
    CGlobalData& global = GetGlobalData();
    // Reads the system's colours at the time of the check, so the test does not depend on the
    // colour scheme of the machine. It is used before the styled look as well as after, so the
    // record also has to hold the system's colours at the start.
    const auto expectSystem = [&](const char* when) {
        for (const GlobalColour& c : colours) {
            SCOPED_TRACE(std::string(when) + ": " + c.element);
            EXPECT_EQ(global.*c.field, GetSysColor(c.system));
            if (c.brush != nullptr) {
                EXPECT_EQ(brushColour(global.*c.brush), GetSysColor(c.system));
            }
        }
    };
    {
        std::unique_ptr<Manager> elsewhere;
        // The join comes before anything is read, so the pointer and the record are looked at only
        // once the other thread has finished. The manager is declared outside the thread and can
        // be checked here.
        std::thread([&] { elsewhere = module.Load(); }).join();
        // Without this, a load that simply failed on the other thread would also leave the record
        // alone and the test would prove nothing.
        ASSERT_TRUE(elsewhere->IsStyleLoaded());
        expectSystem("loaded on another thread");
    }
    // The same module is loaded again, now on the test's own thread. The thread is therefore the
    // only difference from the load above.
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    for (const GlobalColour& c : colours) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(global.*c.field, c.value);
        if (c.brush != nullptr) {
            // Field and brush have to change together, or text and filled areas would be painted
            // from different colours.
            EXPECT_EQ(brushColour(global.*c.brush), c.value);
        }
    }
    // The styled manager is still alive at this point, so the colours have to be reset by the next
    // look and not by the end of the old one.
    CMFCVisualManager plain;
    plain.OnUpdateSystemColors();
    expectSystem("a plain look after it");
}

TEST_F(StyleLoading, AStyleOfSeveralMegabytesIsReadWhole)
{
    // Four megabytes of text no element is looked for in, inside the busiest section.
    std::string text = FullStyle().Text();
    // 4,194,304 spaces, well below the sixteen megabytes at which a text is refused.
    const std::string padding(4U * 1024U * 1024U, ' ');
    ReplaceFirst(text, "<RIBBON>", "<RIBBON>" + padding);
    StyleModule module(text, Pictures());
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    // This value lies in a subsection of RIBBON, behind the padding, so the reader has to get past
    // all of it to answer.
    EXPECT_EQ(manager->GetRibbonColors().hyperlinkStatusBarActive, RGB(88, 89, 90));
    EXPECT_TRUE(manager->GetStyleRenderer("RIBBON/BORDERS", "FLOATY")->IsValid());
}

// A manager that reads a style text directly, with its pictures from a module of their own.
class TextReadingManager : public CMFCVisualManagerOffice2007 {
public:
    void Read(const std::string& text, HINSTANCE module, std::wstring prefix)
    {
        // The call is qualified to skip the 2007 look's own override, which would load the style
        // of the selected module. Only the base look's colours are set up again here.
        CMFCVisualManagerOffice2003::OnUpdateSystemColors();
        m_bLoaded = FALSE;
        // One manager reads many texts in turn. Without clearing the images first, those of an
        // earlier round could be counted as made by a text that has none.
        m_images.CleanUp();
        // Has to come before the parsing, so that whatever the text leaves out or spoils keeps a
        // default instead of the previous round's value.
        SetStyleDefaults();
        StyleXmlReader reader(text);
        auto style = reader.TakeChild("STYLE");
        // A text without a readable root ends here in a clean state: not loaded, no images and
        // default values.
        if (!style)
            return;
        // The prefix was taken by value, so whatever happens to it during the loading does not
        // reach the caller, which passes the same one for the next round.
        LoadStyle(*style, module, prefix);
    }
};

// A style to mutate: its text, the module of its pictures and their prefix, and the number of
// pixels of each row's picture (0 for none), which no image made of it may exceed.
struct FuzzSeed {
    std::string name;
    std::string text;
    // Borrowed, not owned. The module or pack it came from has to outlive the seed.
    HINSTANCE module;
    std::wstring prefix;
    // Runs parallel to kStyleImageElements: entry i belongs to row i of the table.
    std::vector<long> pictureArea;
};

// The pixels of a PNG resource, from its header (0 when absent or no PNG).
long PngArea(HINSTANCE module, const std::wstring& name)
{
    // The first 24 bytes of a PNG reach just past its dimensions: 8 of signature, 4 of chunk
    // length, 4 of chunk type, then width and height with 4 each. Anything shorter counts as no
    // picture.
    const auto bytes = platform::FindResourceBytes(module, 0, L"PNG", 0, name);
    if (!bytes || bytes->size() < 24)
        return 0;
    // PNG stores its numbers with the highest byte first, so they are put together byte by byte.
    // The bytes 0, 0, 0, 18 give 18.
    const auto be32 = [&](std::size_t at) {
        return static_cast<long>((*bytes)[at]) << 24 | static_cast<long>((*bytes)[at + 1]) << 16 |
               static_cast<long>((*bytes)[at + 2]) << 8 | static_cast<long>((*bytes)[at + 3]);
    };
    // The width stands at offset 16 and the height at 20. A strip of three 6 x 6 states is 18 x 6
    // and gives 108.
    return be32(16) * be32(20);
}

FuzzSeed SeedOf(std::string name, std::string text, HINSTANCE module, const std::wstring& prefix)
{
    // The name and text are moved in, as a style text can be large. The areas are filled
    // afterwards, in table order.
    FuzzSeed seed{std::move(name), std::move(text), module, prefix, {}};
    for (const StyleImageElement& row : kStyleImageElements)
        seed.pictureArea.push_back(PngArea(module, prefix + platform::Utf8ToWide(row.identifier)));
    return seed;
}

TEST_F(StyleLoading, MutatedStylesLoadWithinTheirBounds)
{
    // Serves only as a holder of the pictures. Its own style is empty, since the texts are given
    // to Read directly.
    StyleModule pictures("<STYLE/>", Pictures());
    const mfctest::ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    // The style made here, then the five shipped ones with the pack's pictures.
    std::vector<FuzzSeed> seeds;
    seeds.push_back(SeedOf("test style", FullStyle().Text(), pictures.Handle(), L"TT_"));
    for (const Manager::Style style : {Manager::Office2007_LunaBlue, Manager::Office2007_ObsidianBlack,
                                       Manager::Office2007_Aqua, Manager::Office2007_Silver, Manager::Windows7}) {
        const std::wstring resource = Manager::GetStyleResourceID(style);
        std::string text = pack.Text(style);
        // Checked before the text is moved into the seed. An empty text would pass through every
        // round without a single edit.
        ASSERT_FALSE(text.empty()) << platform::WideToUtf8(resource);
        // Keeps everything up to and including the first underscore. A name without one gives an
        // empty prefix, because npos + 1 wraps to 0.
        const std::wstring prefix = resource.substr(0, resource.find(L'_') + 1);
        seeds.push_back(SeedOf(platform::WideToUtf8(resource), std::move(text), pack.Pack(), prefix));
    }
    // The generator's default seed: every run mutates alike.
    std::mt19937 random;
    // Pieces that upset the structure at different points: loose brackets, tags that open or close
    // a section out of place, extra separators and signs, and a number too large for 32 bits.
    const std::string tokens[] = {"<", ">", "</", ",", "-", "9999999999", "<MENU>", "</BARS>", " ", "\r\n"};
    // Shared by all the rounds, so the test also covers reading a good text after a broken one.
    TextReadingManager manager;
    constexpr int kRoundsPerSeed = 15;
    for (const FuzzSeed& seed : seeds) {
        int imagesMade = 0;
        for (int round = 0; round < kRoundsPerSeed; ++round) {
            // Every round starts from the unchanged seed, so the damage does not pile up until
            // nothing is readable.
            std::string text = seed.text;
            const int edits = 1 + static_cast<int>(random() % 8);
            // A text may become empty through a cut at 0. The check then stops the edits, as the
            // remainder by a size of zero below would be undefined.
            for (int edit = 0; edit < edits && !text.empty(); ++edit) {
                const std::size_t at = random() % text.size();
                switch (random() % 4) {
                // Removes 1 to 40 characters. Near the end of the text erase takes only what is
                // left.
                case 0: text.erase(at, 1 + random() % 40); break;
                case 1: text.insert(at, tokens[random() % std::size(tokens)]); break;
                // Any byte value may appear, including zero and bytes that are not valid UTF-8.
                case 2: text[at] = static_cast<char>(random() % 256); break;
                default: text.resize(at); break;
                }
            }
            SCOPED_TRACE(testing::Message() << seed.name << ", round " << round);
            manager.Read(text, seed.module, seed.prefix);
            // Whatever sizes were read, every image made lies inside its picture.
            for (std::size_t i = 0; i < kStyleImageElements.size(); ++i) {
                const StyleImageElement& row = kStyleImageElements[i];
                CMFCControlRenderer* renderer = manager.GetStyleRenderer(row.path, row.element);
                // List rows answer null here, and rows whose element or picture was spoiled answer
                // a renderer without an image. Neither is an error in a mutated style.
                if (renderer == nullptr || !renderer->IsValid())
                    continue;
                ++imagesMade;
                const CSize size = renderer->GetImageSize();
                // Both sides are checked separately, because two negative ones would multiply to a
                // positive area and a single one would pass the upper bound.
                EXPECT_GT(size.cx, 0);
                EXPECT_GT(size.cy, 0);
                // Counts all the images together: three states of 6 x 6 make 108 pixels, exactly
                // what an 18 x 6 picture holds. A row without a picture has area 0, so any valid
                // renderer for it fails here.
                EXPECT_LE(static_cast<long>(size.cx) * size.cy * static_cast<long>(renderer->GetImageCount()),
                          seed.pictureArea[i]);
            }
        }
        // Most edits leave most of the style readable.
        EXPECT_GT(imagesMade, 0) << seed.name;
    }
    manager.CleanUp();
}

}
