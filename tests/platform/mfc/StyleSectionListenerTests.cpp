// A theme's reading beside the styled look's: a named style read with a listener told right after
// each section a theme extends, whether or not the section is there; and one picture of a style
// replaced from another element and picture.
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sectionpointtest {

using mfctest::OpaqueArgb;
using mfctest::StyleModule;
using mfctest::StyleTextBuilder;
using Manager = CMFCVisualManagerOffice2007;

constexpr const wchar_t* kResource = L"BLUE_IDX_OFFICE2007_STYLE";

// What the listener saw at each point: whether it had a parent, whether the base section was
// still in it, the theme's own section's colour it took from there, and a value of the base
// section as the manager had it by then.
struct Seen {
    StyleSectionPoint point;
    bool parent = false;
    bool baseLeft = false;
    COLORREF own = 0;
    COLORREF manager = 0;
    std::wstring prefix;
};

class RecordingListener : public StyleSectionListener {
public:
    explicit RecordingListener(Manager& manager) : m_manager(manager) {}

    void OnStyleSectionRead(StyleSectionPoint point, StyleXmlReader* parent, HINSTANCE,
                            const std::wstring& prefix) override
    {
        Seen seen{point, parent != nullptr, false, 0, 0, prefix};
        struct Place {
            const char* base;
            const char* own;
            COLORREF (*read)(Manager&);
        };
        static const Place places[] = {
            {"MENU", "MENU_MINE", [](Manager& m) { return m.GetMenuLightColor(); }},
            {"TOOLBAR", "TOOLBAR_MINE", [](Manager& m) { return m.GetToolbarGradientLightColor(nullptr); }},
            {"MENUBAR", "MENUBAR_MINE", [](Manager& m) { return m.GetMenuBarGradientLightColor(); }},
            {"STATUSBAR", "STATUSBAR_MINE", [](Manager& m) { return m.GetStatusBarTextNormalColor(); }},
            {"EDIT", "EDIT_MINE", [](Manager& m) { return m.GetEditColors().selection; }},
            {"OUTLOOK", "OUTLOOK_MINE", [](Manager& m) { return m.GetOutlookColors().captionText; }},
        };
        const Place& place = places[static_cast<int>(point)];
        if (parent != nullptr) {
            seen.baseLeft = parent->Take(place.base).has_value();
            if (auto own = parent->TakeChild(place.own))
                own->ReadColor("Colour", seen.own);
        }
        seen.manager = place.read(m_manager);
        m_seen.push_back(seen);
    }

    std::vector<Seen> m_seen;

private:
    Manager& m_manager;
};

StyleTextBuilder WholeStyle()
{
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "ID_PREFIX", "MINE_");
    style.Add("MENU", "Light", "1, 1, 1").Add("MENU_MINE", "Colour", "11, 11, 11");
    style.Add("BARS/TOOLBAR", "GradientLight", "2, 2, 2").Add("BARS/TOOLBAR_MINE", "Colour", "12, 12, 12");
    style.Add("BARS/MENUBAR", "GradientLight", "3, 3, 3").Add("BARS/MENUBAR_MINE", "Colour", "13, 13, 13");
    style.Add("BARS/STATUSBAR", "TextNormal", "4, 4, 4").Add("BARS/STATUSBAR_MINE", "Colour", "14, 14, 14");
    style.Add("EDIT", "Selection", "5, 5, 5").Add("EDIT_MINE", "Colour", "15, 15, 15");
    style.Add("OUTLOOK/CAPTION", "TextNormal", "6, 6, 6").Add("OUTLOOK_MINE", "Colour", "16, 16, 16");
    return style;
}

class StyleSectionPoints : public mfctest::StyleTest {};

// Each point comes once, in the order of the text's sections, right after its base section was
// read into the manager and taken out of the text, with the theme's own section still there.
TEST_F(StyleSectionPoints, EachComesRightAfterItsSection)
{
    const StyleModule module(WholeStyle().Text(), {});
    Manager manager;
    RecordingListener listener(manager);
    ASSERT_TRUE(manager.LoadStyleResource(module.Handle(), kResource, L"DEFAULT_", 30, &listener));
    EXPECT_EQ(manager.GetStyleType(), 30);
    EXPECT_EQ(Manager::GetImagePrefix(), L"MINE_");
    const StyleSectionPoint order[] = {StyleSectionPoint::Menu,    StyleSectionPoint::ToolBar,
                                       StyleSectionPoint::MenuBar, StyleSectionPoint::StatusBar,
                                       StyleSectionPoint::Edit,    StyleSectionPoint::Outlook};
    ASSERT_EQ(listener.m_seen.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        const Seen& seen = listener.m_seen[i];
        const int n = static_cast<int>(i) + 1;
        EXPECT_EQ(seen.point, order[i]);
        EXPECT_TRUE(seen.parent);
        EXPECT_FALSE(seen.baseLeft);
        EXPECT_EQ(seen.own, RGB(10 + n, 10 + n, 10 + n));
        EXPECT_EQ(seen.manager, RGB(n, n, n));
        EXPECT_EQ(seen.prefix, L"MINE_");
    }

    // A plain reading afterwards tells nobody.
    module.SelectBlue();
    manager.OnUpdateSystemColors();
    EXPECT_EQ(listener.m_seen.size(), std::size(order));
}

// Without BARS the three bar points come all the same, with no parent; without the other
// sections their points come with the style as parent.
TEST_F(StyleSectionPoints, ComeWhetherOrNotTheSectionIsThere)
{
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("GLOBALS", "BarFace", "1, 2, 3");
    const StyleModule module(style.Text(), {});
    Manager manager;
    RecordingListener listener(manager);
    ASSERT_TRUE(manager.LoadStyleResource(module.Handle(), kResource, L"DEFAULT_", 20, &listener));
    EXPECT_EQ(Manager::GetImagePrefix(), L"DEFAULT_");
    ASSERT_EQ(listener.m_seen.size(), 6u);
    for (const Seen& seen : listener.m_seen) {
        const bool bar = seen.point == StyleSectionPoint::ToolBar || seen.point == StyleSectionPoint::MenuBar ||
                         seen.point == StyleSectionPoint::StatusBar;
        EXPECT_EQ(seen.parent, !bar) << static_cast<int>(seen.point);
    }
}

// A style of another version, a text without STYLE, a missing resource or a display of too few
// colours: nobody is told. The missing one and the display leave the manager as it was; the
// others, like the look's own reading, leave it at its defaults.
TEST_F(StyleSectionPoints, NoneForAStyleThatIsNotRead)
{
    const StyleModule loaded(WholeStyle().Text(), {});
    Manager manager;
    ASSERT_TRUE(manager.LoadStyleResource(loaded.Handle(), kResource, L"DEFAULT_", 20, nullptr));
    ASSERT_EQ(manager.GetMenuLightColor(), RGB(1, 1, 1));

    RecordingListener listener(manager);
    EXPECT_FALSE(manager.LoadStyleResource(loaded.Handle(), L"NO_SUCH_STYLE", L"DEFAULT_", 20, &listener));
    EXPECT_TRUE(manager.IsStyleLoaded());
    EXPECT_EQ(manager.GetMenuLightColor(), RGB(1, 1, 1));

    // At 256 colours no style is read, as the look's own reading reads none.
    platform::ScreenFormat format = platform::GetScreenFormat();
    format.bitsPerPixel = 8;
    platform::SetScreenFormat(format);
    const StyleModule other(StyleTextBuilder().Add("VERSION", "NUMBER", "2007").Add("MENU", "Light", "9, 9, 9").Text(),
                            {});
    EXPECT_FALSE(manager.LoadStyleResource(other.Handle(), kResource, L"DEFAULT_", 20, &listener));
    EXPECT_EQ(manager.GetMenuLightColor(), RGB(1, 1, 1));
    platform::SetScreenFormat(m_format);

    const StyleModule unbalanced("<STYLE><VERSION><NUMBER>2007</NUMBER></VERSION>", {});
    EXPECT_FALSE(manager.LoadStyleResource(unbalanced.Handle(), kResource, L"DEFAULT_", 20, &listener));
    EXPECT_EQ(manager.GetMenuLightColor(), RGB(1, 1, 1));

    const StyleModule foreign(
        StyleTextBuilder().Add("VERSION", "NUMBER", "2006").Add("MENU", "Light", "9, 9, 9").Text(), {});
    EXPECT_FALSE(manager.LoadStyleResource(foreign.Handle(), kResource, L"DEFAULT_", 20, &listener));
    EXPECT_FALSE(manager.IsStyleLoaded());
    EXPECT_NE(manager.GetMenuLightColor(), RGB(9, 9, 9));
    EXPECT_TRUE(listener.m_seen.empty());
}

// One element's picture replaced from another element text and picture; an element or picture
// that is not usable, or a row the table lacks, keeps what the style gave.
TEST_F(StyleSectionPoints, APictureIsReplacedOnlyByAUsableOne)
{
    auto solid = [](int cx, int cy, COLORREF colour) {
        return striptest::PngOf(cx, cy, [colour](int, int) { return OpaqueArgb(colour); });
    };
    StyleTextBuilder style;
    style.Add("VERSION", "NUMBER", "2007").Add("VERSION", "ID_PREFIX", "BLUE_");
    style.Add("MENU/Highlighted", "SIZE", "6, 6").Add("MENU/Highlighted", "CORNERS", "2, 2, 2, 2");
    style.Add("MENU/ItemCheck", "SIZE", "4, 4");
    const StyleModule module(style.Text(), {{L"BLUE_IDB_OFFICE2007_MENU_BTN", solid(6, 6, RGB(1, 2, 3))},
                                            {L"BLUE_IDB_OFFICE2007_MENU_ITEM_MARKER_C", solid(8, 4, RGB(1, 2, 3))},
                                            {L"NEW_TILE", solid(3, 6, RGB(4, 5, 6))},
                                            {L"NEW_MARKS", solid(15, 5, RGB(4, 5, 6))}});
    const auto manager = module.Load();
    ASSERT_TRUE(manager->IsStyleLoaded());
    const CMFCControlRenderer* highlighted = manager->GetStyleRenderer("MENU", "Highlighted");
    ASSERT_TRUE(highlighted->IsValid());
    ASSERT_EQ(highlighted->GetImageSize(), CSize(6, 6));

    struct Replacement {
        const char* name;
        const char* path;
        const char* element;
        std::string text; // the section holding the new element
        const char* identifier;
        bool replaced;
    };
    const Replacement replacements[] = {
        {"no such row", "MENU", "Nothing", "<Nothing><SIZE>3, 3</SIZE></Nothing>", "TILE", false},
        {"no element", "MENU", "Highlighted", "<Other><SIZE>3, 3</SIZE></Other>", "TILE", false},
        {"no size", "MENU", "Highlighted", "<Highlighted><SIZE>3</SIZE></Highlighted>", "TILE", false},
        {"no picture", "MENU", "Highlighted", "<Highlighted><SIZE>3, 3</SIZE></Highlighted>", "NONE", false},
        {"a picture too small", "MENU", "Highlighted", "<Highlighted><SIZE>30, 30</SIZE></Highlighted>", "TILE", false},
    };
    for (const Replacement& r : replacements) {
        SCOPED_TRACE(r.name);
        StyleXmlReader section(r.text);
        EXPECT_FALSE(manager->ReplaceStyleImage(section, r.path, r.element, r.identifier, module.Handle(), L"NEW_"));
        EXPECT_TRUE(highlighted->IsValid());
        EXPECT_EQ(highlighted->GetImageSize(), CSize(6, 6));
    }

    StyleXmlReader grid("<Highlighted><SIZE>3, 3</SIZE><CORNERS>1, 1, 1, 1</CORNERS></Highlighted>");
    EXPECT_TRUE(manager->ReplaceStyleImage(grid, "MENU", "Highlighted", "TILE", module.Handle(), L"NEW_"));
    EXPECT_EQ(highlighted->GetImageSize(), CSize(3, 3));
    EXPECT_EQ(highlighted->GetImageCount(), 2u);

    StyleXmlReader list("<ItemCheck><SIZE>5, 5</SIZE></ItemCheck>");
    EXPECT_TRUE(manager->ReplaceStyleImage(list, "MENU", "ItemCheck", "MARKS", module.Handle(), L"NEW_"));
    EXPECT_EQ(manager->GetStyleImages("MENU", "ItemCheck")->GetImageSize(), CSize(5, 5));
    EXPECT_EQ(manager->GetStyleImages("MENU", "ItemCheck")->GetCount(), 3);
}

}
