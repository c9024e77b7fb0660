// The dark scheme is the styled look's text with four extra sections beside the base ones they
// vary (MENU_EXTRA beside MENU, the three bar ones inside BARS). They are read in the same pass as
// the base sections, through the look's section points, because the text is read only once.
#include "ui/themes/DarkSchemeLoader.h"

#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleImageSet.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ResourceModule.h"
#include "ui/themes/DarkLightImageTable.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr const wchar_t* kDarkScheme = L"DARK_IDX_OFFICE2007_STYLE";
constexpr const wchar_t* kDarkPrefix = L"DARK_";
constexpr int kDarkType = 20;
constexpr COLORREF kDarkEditBackground = RGB(41, 41, 41);

using LightColourName = std::pair<std::string_view, COLORREF*>;

// Callers fill in fallbacks before the call and rely on a name the section lacks leaving its
// colour as it was. The pointers are dereferenced unchecked, so none may be null.
void ReadLightColours(StyleXmlReader& section, std::initializer_list<LightColourName> colors)
{
    for (const auto& [name, color] : colors)
        section.ReadColor(name, *color);
}

void RemakeSolidPen(CPen& pen, COLORREF colour)
{
    // The object owns a single GDI handle, so the old pen is released before a new one is made.
    // This lets a repeated load remake the pens in place.
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, colour);
}

void RemakeSolidBrush(CBrush& brush, COLORREF colour)
{
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
}

// A colour that, when the section gives it, also makes its pen or brush.
void ReadColorWithPen(StyleXmlReader& section, std::string_view name, COLORREF& colour, CPen& pen)
{
    if (section.ReadColor(name, colour))
        RemakeSolidPen(pen, colour);
}

void ReadColorWithBrush(StyleXmlReader& section, std::string_view name, COLORREF& colour, CBrush& brush)
{
    if (section.ReadColor(name, colour))
        RemakeSolidBrush(brush, colour);
}

// Channel by channel (a x 95 + 255 x 5) / 100: a little lighter.
COLORREF TouchOfWhite(COLORREF colour)
{
    // 255 x 5 is 1275, so 0 becomes 12, 100 becomes 107 and 255 stays 255. The division truncates,
    // and no channel can leave the byte range, so the cast loses nothing.
    auto channel = [](int value) { return static_cast<BYTE>((value * 95 + 255 * 5) / 100); };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// The mid-colour of two, channel by channel: the look's mix of equal weights that keeps the
// lightness.
COLORREF EvenMix(COLORREF a, COLORREF b)
{
    // The sum is taken in int because two bytes can pass 255: 200 and 255 give 455 and then 227,
    // the half being dropped.
    auto channel = [](int x, int y) { return static_cast<BYTE>((x + y) / 2); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Where a light picture goes in the set; the renderer or the list is null.
struct LightTarget {
    CMFCControlRenderer* renderer = nullptr;
    CMFCToolBarImages* images = nullptr;
};

// The identifier alone picks the target; path and element play no part here. The pointers lead
// into `set`, which has to outlive them. At most one is set, and an identifier with no entry gives
// two nulls, which ReadImages passes over.
LightTarget LightTargetOf(DarkLightSet& set, const DarkLightImage& image)
{
    const std::string_view id = image.identifier;
    if (id == "IDB_OFFICE2007_MENU_ITEM_BACK_EXTRA")
        return {&set.menuItemBack, nullptr};
    if (id == "IDB_OFFICE2007_MENU_ITEM_MARKER_C_EXTRA")
        return {nullptr, &set.menuItemCheck};
    if (id == "IDB_OFFICE2007_MENU_ITEM_MARKER_R_EXTRA")
        return {nullptr, &set.menuItemRadio};
    if (id == "IDB_OFFICE2007_MENU_BTN_EXTRA")
        return {&set.menuHighlighted, nullptr};
    if (id == "IDB_OFFICE2007_MENU_BTN_DISABLED_EXTRA")
        return {&set.menuHighlightedDisabled, nullptr};
    if (id == "IDB_OFFICE2007_MENU_BTN_VERT_SEPARATOR_EXTRA")
        return {&set.menuButtonBorder, nullptr};
    if (id == "IDB_OFFICE2007_GRIPPER_EXTRA")
        return {nullptr, &set.toolbarGripper};
    if (id == "IDB_OFFICE2007_TEAR_EXTRA")
        return {nullptr, &set.toolbarTear};
    if (id == "IDB_OFFICE2007_TOOLBAR_BTN_EXTRA")
        return {&set.toolbarButton, nullptr};
    if (id == "IDB_OFFICE2007_TOOLBAR_BORDER_EXTRA")
        return {&set.toolbarBorder, nullptr};
    if (id == "IDB_OFFICE2007_MENUBAR_BTN_EXTRA")
        return {&set.menuBarButton, nullptr};
    if (id == "IDB_OFFICE2007_STATUSBAR_BACK_EXTRA")
        return {&set.statusBarBack, nullptr};
    if (id == "IDB_OFFICE2007_STATUSBAR_BACK_EXT_EXTRA")
        return {&set.statusBarBackExtended, nullptr};
    if (id == "IDB_OFFICE2007_STATUSBAR_PANEBORDER_EXTRA")
        return {nullptr, &set.statusBarPaneBorder};
    if (id == "IDB_OFFICE2007_STATUSBAR_SIZEBOX_EXTRA")
        return {nullptr, &set.statusBarSizeBox};
    // The top scroll button's light form: no light-set drawing uses it.
    return {};
}

// Fills the light set while the look reads its own sections. Each call handles one section point,
// and later points build on earlier ones: the light menu bar starts from the light toolbar's
// gradients, and the light status bar from the light menu bar's texts. The reader therefore
// depends on the points arriving in the order toolbar, menu bar, status bar.
class DarkSchemeReader : public StyleSectionListener {
public:
    DarkSchemeReader(CMFCVisualManagerOffice2007& manager, DarkLightSet& set, DarkSchemeResult& result)
        : m_manager(manager), m_set(set), m_result(result)
    {
    }

    void OnStyleSectionRead(StyleSectionPoint point, StyleXmlReader* parent, HINSTANCE module,
                            const std::wstring& prefix) override
    {
        // Declared ahead of the switch so that each case can assign the taken child inside its
        // condition and still use it in the body. `parent` may be null, and the test before each
        // TakeChild covers that; a missing section leaves the optional empty.
        std::optional<StyleXmlReader> section;
        switch (point) {
        case StyleSectionPoint::Menu:
            if (parent != nullptr && (section = parent->TakeChild("MENU_EXTRA")))
                ReadMenu(*section, module, prefix);
            break;
        case StyleSectionPoint::ToolBar:
            if (parent != nullptr && (section = parent->TakeChild("TOOLBAR_EXTRA")))
                ReadToolBar(*section, module, prefix);
            // The separator pens stand whether or not the section does.
            RemakeSolidPen(m_set.toolbarSeparatorPen, TouchOfWhite(m_manager.GetToolBarBottomLineValue()));
            // Both separator pens are made at this point and not in ReadToolBar, since their
            // colours come from the look and a constant, not from the light section.
            RemakeSolidPen(m_set.toolbarSeparatorWhitePen, RGB(255, 255, 255));
            break;
        case StyleSectionPoint::MenuBar:
            if (parent != nullptr && (section = parent->TakeChild("MENUBAR_EXTRA")))
                ReadMenuBar(*section, module, prefix);
            else
                CopyBaseMenuBar();
            // Made after both branches, because each of them sets menuBarBackground; made any
            // earlier, the brush would keep the colour of a previous load.
            RemakeSolidBrush(m_set.barBackgroundBrush, m_set.menuBarBackground);
            break;
        case StyleSectionPoint::StatusBar:
            // There is no fallback branch here: without the section the light status bar's colours
            // and pictures stay as the set already had them.
            if (parent != nullptr && (section = parent->TakeChild("STATUSBAR_EXTRA")))
                ReadStatusBar(*section, module, prefix);
            break;
        case StyleSectionPoint::Edit:
            // Nothing is read from the scheme for this: the colour is fixed, and the section point
            // only gives the moment to make the brush. The brush is made from the stored value, so
            // the two agree.
            m_result.editBackground = kDarkEditBackground;
            RemakeSolidBrush(m_result.editBackgroundBrush, m_result.editBackground);
            break;
        case StyleSectionPoint::Outlook:
            // Both sides of the frame get the same colour, so it draws flat. The value is the
            // look's at this moment, so the look's menu colours must have been read before this
            // point.
            m_result.pageButtonBorderLight = m_manager.GetMenuSeparator2Color();
            m_result.pageButtonBorderDark = m_manager.GetMenuSeparator2Color();
            break;
        }
    }

private:
    // Walks the whole picture table and loads the rows whose path equals `path` exactly. The
    // callers therefore pass the full path, such as "BARS/TOOLBAR_EXTRA", although the section was
    // taken from its parent under the short name "TOOLBAR_EXTRA". A path spelt differently from
    // the table loads no picture and reports nothing.
    void ReadImages(StyleXmlReader& section, std::string_view path, HINSTANCE module, const std::wstring& prefix)
    {
        for (const DarkLightImage& image : kDarkLightImages) {
            if (image.path != path)
                continue;
            const LightTarget target = LightTargetOf(m_set, image);
            const std::wstring name = StyleImageSet::PictureName(prefix, image.identifier);
            // The type of target decides how the element is read: a renderer takes one route, an
            // image list the other. With neither set, the row is skipped and its element is left
            // unread.
            if (target.renderer != nullptr)
                StyleImageSet::LoadRendererElement(section, image.element, name, module, *target.renderer);
            else if (target.images != nullptr)
                StyleImageSet::LoadListElement(section, image.element, name, module, *target.images);
        }
    }

    void ReadMenu(StyleXmlReader& menu, HINSTANCE module, const std::wstring& prefix)
    {
        DarkLightSet& s = m_set;
        ReadLightColours(menu, {{"ToolbarMenuBorder", &s.menuToolbarBorder},
                                {"Rarely", &s.menuRarely},
                                {"Border", &s.menuBorder},
                                {"GroupText", &s.menuGroupText},
                                {"TextNormal", &s.menuTextNormal},
                                {"TextHighlighted", &s.menuTextHighlighted},
                                {"TextDisabled", &s.menuTextDisabled}});
        // For the colours from here on, pen or brush is remade only when the section names the
        // colour; otherwise the object keeps its earlier state together with the colour.
        ReadColorWithBrush(menu, "Light", s.menuLight, s.menuLightBrush);
        ReadColorWithPen(menu, "Separator1", s.menuSeparator1, s.menuSeparator1Pen);
        ReadColorWithPen(menu, "Separator2", s.menuSeparator2, s.menuSeparator2Pen);
        ReadColorWithPen(menu, "ItemBorder", s.menuItemBorder, s.menuItemBorderPen);
        // The set keeps only the brush of the group background, so the colour needs no more than a
        // local. Its 0 never reaches the brush, which is made only after a successful read.
        COLORREF group = 0;
        ReadColorWithBrush(menu, "GroupBackground", group, s.menuGroupBackgroundBrush);
        ReadImages(menu, "MENU_EXTRA", module, prefix);
    }

    void ReadToolBar(StyleXmlReader& toolbar, HINSTANCE module, const std::wstring& prefix)
    {
        DarkLightSet& s = m_set;
        // The look's pane colours stand in for a gradient the section leaves out, so they have to
        // be assigned before the read that may replace them.
        s.toolbarGradientLight = m_manager.GetPaneLightColor();
        s.toolbarGradientDark = m_manager.GetPaneDarkColor();
        ReadLightColours(toolbar,
                         {{"GradientLight", &s.toolbarGradientLight}, {"GradientDark", &s.toolbarGradientDark}});
        // Worked out between the two reads: after the horizontal gradient is final, and before the
        // vertical one can differ from it. With 60 and 100 in a channel the disabled colour gets
        // 80.
        s.toolbarDisabled = EvenMix(s.toolbarGradientDark, s.toolbarGradientLight);
        // The vertical gradient follows the horizontal one unless the next read names it. A
        // section giving only GradientLight thus changes the light end of both. The customize and
        // text colours in that read have no such fallback and keep what the set held.
        s.toolbarGradientVertLight = s.toolbarGradientLight;
        s.toolbarGradientVertDark = s.toolbarGradientDark;
        ReadLightColours(toolbar, {{"GradientVertLight", &s.toolbarGradientVertLight},
                                   {"GradientVertDark", &s.toolbarGradientVertDark},
                                   {"CustomizeButtonGradientLight", &s.toolbarCustomizeGradientLight},
                                   {"CustomizeButtonGradientDark", &s.toolbarCustomizeGradientDark},
                                   {"TextNormal", &s.toolbarTextNormal},
                                   {"TextHighlighted", &s.toolbarTextHighlighted},
                                   {"TextDisabled", &s.toolbarTextDisabled}});
        ReadColorWithPen(toolbar, "BottomLineColor", s.toolbarBottomLine, s.toolbarBottomLinePen);
        ReadImages(toolbar, "BARS/TOOLBAR_EXTRA", module, prefix);
    }

    void ReadMenuBar(StyleXmlReader& menuBar, HINSTANCE module, const std::wstring& prefix)
    {
        DarkLightSet& s = m_set;
        // The fallback here is the light toolbar's gradient, not the base menu bar's, so
        // ReadToolBar's values must already be in the set.
        s.menuBarGradientLight = s.toolbarGradientLight;
        s.menuBarGradientDark = s.toolbarGradientDark;
        ReadLightColours(menuBar,
                         {{"GradientLight", &s.menuBarGradientLight}, {"GradientDark", &s.menuBarGradientDark}});
        s.menuBarGradientVertLight = s.menuBarGradientLight;
        s.menuBarGradientVertDark = s.menuBarGradientDark;
        // The text fallbacks are the look's toolbar texts, whereas CopyBaseMenuBar takes the
        // look's menu bar texts. The two routes can therefore give different colours.
        s.menuBarTextNormal = m_manager.GetToolBarTextNormalColor();
        s.menuBarTextHighlighted = m_manager.GetToolBarTextHighlightedColor();
        s.menuBarTextDisabled = m_manager.GetToolBarTextDisabledColor();
        s.menuBarBackground = m_manager.GetBarBackgroundColor();
        ReadLightColours(menuBar, {{"GradientVertLight", &s.menuBarGradientVertLight},
                                   {"GradientVertDark", &s.menuBarGradientVertDark},
                                   {"TextNormal", &s.menuBarTextNormal},
                                   {"TextHighlighted", &s.menuBarTextHighlighted},
                                   {"TextDisabled", &s.menuBarTextDisabled},
                                   {"Bkgnd", &s.menuBarBackground}});
        ReadImages(menuBar, "BARS/MENUBAR_EXTRA", module, prefix);
    }

    // Without a light menu bar the light set's is the base scheme's.
    void CopyBaseMenuBar()
    {
        // Copies colours only: the light menu bar button's picture is loaded by ReadMenuBar alone.
        DarkLightSet& s = m_set;
        const CMFCVisualManagerOffice2007& m = m_manager;
        s.menuBarGradientLight = m.GetMenuBarGradientLightColor();
        s.menuBarGradientDark = m.GetMenuBarGradientDarkColor();
        s.menuBarGradientVertLight = m.GetMenuBarGradientVertLightColor();
        s.menuBarGradientVertDark = m.GetMenuBarGradientVertDarkColor();
        s.menuBarTextNormal = m.GetMenuBarTextNormalColor();
        s.menuBarTextHighlighted = m.GetMenuBarTextHighlightedColor();
        s.menuBarTextDisabled = m.GetMenuBarTextDisabledColor();
        s.menuBarBackground = m.GetBarBackgroundColor();
    }

    void ReadStatusBar(StyleXmlReader& statusBar, HINSTANCE module, const std::wstring& prefix)
    {
        DarkLightSet& s = m_set;
        s.statusBarTextNormal = s.menuBarTextNormal;
        // The extended text starts from the menu bar's disabled colour, not from the status bar's
        // own. A section that gives TextDisabled but no TextExtendedDisabled therefore changes
        // only the first.
        s.statusBarTextDisabled = s.statusBarTextExtendedDisabled = s.menuBarTextDisabled;
        ReadLightColours(statusBar, {{"TextNormal", &s.statusBarTextNormal},
                                     {"TextDisabled", &s.statusBarTextDisabled},
                                     {"TextExtendedDisabled", &s.statusBarTextExtendedDisabled}});
        ReadImages(statusBar, "BARS/STATUSBAR_EXTRA", module, prefix);
    }

    // All three are borrowed from the caller of LoadDarkScheme; the reader owns nothing and lives
    // only for that call.
    CMFCVisualManagerOffice2007& m_manager;
    DarkLightSet& m_set;
    DarkSchemeResult& m_result;
};

// The resource module stays switched to the scheme's for the load and is given back however the
// load ends.
class ResourceModuleSwitch {
public:
    // The initialiser saves the current handle before the body replaces it; the other way round,
    // the destructor would restore the new module.
    explicit ResourceModuleSwitch(HINSTANCE module) : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(module);
    }
    ~ResourceModuleSwitch() { AfxSetResourceHandle(m_previous); }
    // A copy would restore the handle a second time, possibly after another switch had been made.
    ResourceModuleSwitch(const ResourceModuleSwitch&) = delete;
    ResourceModuleSwitch& operator=(const ResourceModuleSwitch&) = delete;

private:
    HINSTANCE m_previous;
};

}

void DarkSchemeResult::Clear()
{
    editBackgroundBrush.DeleteObject();
    editBackground = pageButtonBorderLight = pageButtonBorderDark = 0;
}

bool LoadDarkScheme(CMFCVisualManagerOffice2007& manager, DarkLightSet& lightSet, DarkSchemeResult& result)
{
    lightSet.Clear();
    // The edit brush tells the theme that a scheme was read: one of an earlier load must not
    // outlive a load that fails.
    result.Clear();
    if (CMFCVisualManagerOffice2007::GetResourceHandle() == nullptr)
        CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    // Asked again because SetStyle may just have recorded a module. If there still is none, the
    // application's current resource module is used.
    HINSTANCE module = CMFCVisualManagerOffice2007::GetResourceHandle();
    if (module == nullptr)
        module = AfxGetResourceHandle();
    DarkSchemeReader reader(manager, lightSet, result);
    BOOL loaded = FALSE;
    {
        // The inner block ends the switch as soon as the load is over, and the object needs its
        // name: an unnamed temporary would restore the old module before the load began.
        const ResourceModuleSwitch use(module);
        loaded = manager.LoadStyleResource(module, kDarkScheme, kDarkPrefix, kDarkType, &reader);
    }
    return loaded != FALSE;
}
