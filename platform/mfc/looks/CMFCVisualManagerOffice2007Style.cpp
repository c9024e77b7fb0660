// The styled look's reading of its style: the defaults every value falls back to, then the
// sections in the order the format gives them. Inside a section its sub-sections are taken
// before its own values, so that an element of the same name deeper down (MAINWND/CAPTION/BORDER
// beside MAINWND/BORDER, the panel texts beside the panel caption's) is never taken for the
// section's own.
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleXmlReader.h"

#include <initializer_list>
#include <utility>

namespace {

// The number a style's VERSION must carry for the rest to be read.
constexpr int kStyleVersionNumber = 2007;

using NamedColor = std::pair<std::string_view, COLORREF*>;

// Takes pairs of an element name and the field it fills, so each section can be read as one table.
// The fields already hold their defaults, and a style need name only the colours it changes.
void ReadColors(StyleXmlReader& section, std::initializer_list<NamedColor> colors)
{
    for (const auto& [name, color] : colors)
        section.ReadColor(name, *color);
}

// Widens byte by byte, one character for each byte, with no UTF-8 decoding. The step through
// unsigned char matters where char is signed: byte 0xE9 becomes 0x00E9, where a direct cast would
// extend the sign to 0xFFE9.
std::wstring WidePrefix(const std::string& text)
{
    std::wstring wide;
    for (const char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Accepts 1 to 999 on each side. One bad side refuses the whole pair: 0 by 18 is rejected, and so
// is 1000 by 18.
bool PlausibleButtonSize(int cx, int cy)
{
    return cx > 0 && cy > 0 && cx < 1000 && cy < 1000;
}

// A caption buttons' section: the button size and the size of their glyphs.
void ReadButtonSizes(StyleXmlReader& buttons, CSize& constSize, CSize& iconSize)
{
    // Goes over both sizes with the same steps; the element name is chosen by comparing addresses,
    // so the loop has to point at the caller's objects and not at copies.
    for (CSize* size : {&constSize, &iconSize}) {
        int cx = size->cx;
        int cy = size->cy;
        // The pair is read into locals and stored only when it is complete and plausible, so a
        // missing or absurd value leaves the earlier size whole.
        if (buttons.ReadPair(size == &constSize ? "ConstSize" : "IconSize", cx, cy) && PlausibleButtonSize(cx, cy))
            *size = CSize(cx, cy);
    }
}

// The picture index for the small caption buttons' glyph strip, which LoadStyle cuts with the
// small icon size.
constexpr std::size_t kSmallCaptionGlyphs = StyleImageIndex("MAINWND/CAPTION/BUTTONS/SMALL", "IconSize");

// Reads one kind of task group; LoadStyle calls it for both NORMAL and SPECIAL, which have the
// same layout. A missing CAPTION or AREA leaves its colours as they were.
void ReadTaskGroup(StyleXmlReader& group, StyleTaskGroupColors& colors)
{
    if (auto caption = group.TakeChild("CAPTION")) {
        ReadColors(*caption, {{"DarkNormal", &colors.captionDarkNormal},
                              {"LightNormal", &colors.captionLightNormal},
                              {"DarkHighlighted", &colors.captionDarkHighlighted},
                              {"LightHighlighted", &colors.captionLightHighlighted},
                              {"TextNormal", &colors.captionTextNormal},
                              {"TextHighlighted", &colors.captionTextHighlighted}});
    }
    if (auto area = group.TakeChild("AREA"))
        ReadColors(*area, {{"DarkNormal", &colors.areaDarkNormal}, {"LightNormal", &colors.areaLightNormal}});
}

}

// Gives the style's values a starting point taken from the system colours and from the plain
// look's own fields. Some of those fields, such as m_clrHighlight and m_clrMenuLight, are only
// read here yet may be overwritten by LoadStyle, so they must hold the plain look's colours again
// before this runs, and this must run before LoadStyle.
void CMFCVisualManagerOffice2007::SetStyleDefaults()
{
    const CGlobalData& data = GetGlobalData();
    // Kept in the two-digit form to which LoadStyle converts a style's TYPE.
    m_nType = 20;
    // The values are matched to fields by position, so the order has to follow the struct's
    // declaration; a field added in the middle would shift every colour after it. The pressed and
    // checked highlights each pass one colour twice, so their gradients are flat until a style
    // gives two different ends.
    m_globals = StyleGlobalColors{data.clrBarText,
                                  data.clrBarFace,
                                  data.clrActiveCaption,
                                  GetSysColor(COLOR_CAPTIONTEXT),
                                  GetSysColor(COLOR_INACTIVECAPTION),
                                  GetSysColor(COLOR_INACTIVECAPTIONTEXT),
                                  data.clrBarShadow,
                                  data.clrBarDkShadow,
                                  data.clrBarLight,
                                  m_clrFloatToolBarBorder,
                                  m_clrHighlight,
                                  m_clrHighlightMenuItem,
                                  m_clrHighlightDn,
                                  m_clrHighlightDn,
                                  m_clrHighlightChecked,
                                  m_clrHighlightChecked,
                                  data.clrBarDkShadow,
                                  data.clrHilite,
                                  data.clrTextHilite,
                                  data.clrBarShadow};
    // Fill and gradient fill start out equal, so an unstyled tip is one flat colour.
    m_toolTip = StyleToolTipValues{TRUE, FALSE, GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOBK),
                                   GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOTEXT)};
    // Assigning fresh objects drops any font name, size or menu image colours left by a style read
    // earlier.
    m_captionFont = StyleCaptionFont{};
    m_menuImageColors = StyleMenuImageColors{};
    // The menu bar's gradients are copied from the toolbar's here, before any section is read.
    // LoadStyle does not repeat the copy after BARS/TOOLBAR, so a style that wants both bars alike
    // has to name the colours in both sections.
    m_clrMenuBarGradientLight = m_clrToolBarGradientLight;
    m_clrMenuBarGradientDark = m_clrToolBarGradientDark;
    m_clrMenuBarGradientVertLight = m_clrToolBarGradientVertLight;
    m_clrMenuBarGradientVertDark = m_clrToolBarGradientVertDark;
    // Menu bar, toolbar and menu texts share one colour to begin with but are separate fields,
    // because the style sets them in three different sections.
    m_clrMenuBarBtnText = m_clrToolBarBtnText = m_clrMenuText = data.clrBarText;
    m_clrMenuBarBtnTextHighlighted = m_clrToolBarBtnTextHighlighted = m_clrMenuTextHighlighted = data.clrBarText;
    m_clrMenuBarBtnTextDisabled = m_clrToolBarBtnTextDisabled = m_clrMenuTextDisabled = data.clrGrayedText;
    // The two lines of a menu separator: the first keeps the plain look's colour, and the second
    // takes the bar highlight colour.
    m_clrSeparator1 = m_clrSeparator;
    m_clrSeparator2 = data.clrBarHilite;
    m_clrMenuGroupBackground = m_clrMenuLight;
    m_clrMenuGroupText = data.clrBarText;
    m_clrStatusBarText = data.clrBarText;
    m_clrStatusBarTextDisabled = m_clrStatusBarTextExtendedDisabled = data.clrGrayedText;
    m_clrMainClientArea = data.clrBarShadow;
    // Start and finish are equal, so the caption is a flat system colour until the style gives a
    // gradient. The inactive caption below is set in the same way.
    m_clrAppCaptionActiveStart = m_clrAppCaptionActiveFinish = data.clrActiveCaption;
    m_clrAppCaptionInactiveStart = m_clrAppCaptionInactiveFinish = GetSysColor(COLOR_INACTIVECAPTION);
    // Caption text and title text are separate values for the style, both starting from the
    // system's caption text colour.
    m_clrAppCaptionActiveText = m_clrAppCaptionActiveTitleText = GetSysColor(COLOR_CAPTIONTEXT);
    m_clrAppCaptionInactiveText = m_clrAppCaptionInactiveTitleText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    m_bCaptionTextCenter = FALSE;
    // The plain look's sizes, not this look's answer, which is the loaded style's own.
    m_szNcBtnSize = CMFCVisualManagerOffice2003::GetNcBtnSize(FALSE);
    m_szNcBtnSizeSmall = CMFCVisualManagerOffice2003::GetNcBtnSize(TRUE);
    // Zero stands for a glyph size that has not been given. A style cannot bring it back, since
    // PlausibleButtonSize refuses zero.
    m_szNcIconSize = m_szNcIconSizeSmall = CSize(0, 0);
    // Built from the bar gradient as it stands now; a gradient read later from BARS/DEFAULT does
    // not reach the caption bar, which has its own section.
    m_captionBar = StyleCaptionBarColors{m_clrBarGradientLight, m_clrBarGradientDark, data.clrBarText};
    m_edit = StyleEditColors{data.clrBarShadow, m_clrMenuItemBorder, data.clrBarShadow, data.clrHilite};
    const COLORREF face = data.clrBarFace;
    // Filled by position as well. The start and finish of each button gradient get the same
    // colour, which makes the normal, highlighted, disabled and pressed faces flat unless the
    // style says otherwise.
    m_combo = StyleComboColors{data.clrBarShadow, m_clrMenuItemBorder, data.clrBarShadow, m_clrMenuItemBorder,
                               data.clrHilite, face, face, m_clrHighlight, m_clrHighlight, face, face,
                               m_clrHighlightDn, m_clrHighlightDn, data.clrBarShadow, m_clrMenuItemBorder,
                               data.clrBarShadow, m_clrMenuItemBorder};
    // One set of colours serves both the normal and the special groups, so they look alike until
    // the style tells them apart. The caption passes the same gradient for normal and highlighted,
    // so by default hovering does not change it.
    const StyleTaskGroupColors group{m_clrBarGradientDark, m_clrBarGradientLight, m_clrBarGradientDark,
                                     m_clrBarGradientLight, data.clrBarText, data.clrBarText,
                                     m_clrBarGradientLight, m_clrBarGradientLight};
    m_task = StyleTaskColors{m_clrBarGradientDark, m_clrBarGradientLight, group, group, data.clrBarShadow};
    m_tabs = StyleTabColors{data.clrBarText, m_clrInactiveTabText, data.clrBarDkShadow, data.clrBarHilite,
                            data.clrBarShadow, data.clrBarShadow, data.clrBarDkShadow, data.clrBarDkShadow};
    // Three states of start, finish and border each: normal from the bar face, highlighted and
    // pressed from the plain look's highlight colours, every gradient flat.
    m_header = StyleHeaderColors{face, face, data.clrBarShadow, m_clrHighlight, m_clrHighlight, m_clrMenuItemBorder,
                                 m_clrHighlightDn, m_clrHighlightDn, m_clrMenuItemBorder};
    // Built in a local object and assigned whole at the end, so no ribbon colour from a style read
    // earlier survives.
    StyleRibbonColors ribbon;
    // The loop goes over the addresses of the text fields that start as plain bar text. A text
    // colour added to the struct needs a place in this list, or it keeps whatever the struct
    // itself starts with.
    for (COLORREF* text : {&ribbon.categoryTextNormal, &ribbon.categoryTextHighlighted, &ribbon.panelCaptionTextNormal,
                           &ribbon.panelCaptionTextHighlighted, &ribbon.panelTextNormal, &ribbon.panelTextHighlighted,
                           &ribbon.contextCategoryTextNormal, &ribbon.contextCategoryTextHighlighted,
                           &ribbon.contextCaptionTextNormal, &ribbon.contextPanelCaptionTextNormal,
                           &ribbon.contextPanelCaptionTextHighlighted, &ribbon.contextPanelTextNormal,
                           &ribbon.contextPanelTextHighlighted, &ribbon.keyTipTextNormal})
        *text = data.clrBarText;
    ribbon.categoryTextDisabled = ribbon.contextCategoryTextDisabled = ribbon.keyTipTextDisabled = data.clrGrayedText;
    // Edit boxes start in the window colour in every state but disabled, where they take the bar
    // face to look inactive.
    ribbon.editNormal = ribbon.editHighlighted = ribbon.editPressed = GetSysColor(COLOR_WINDOW);
    ribbon.editDisabled = face;
    // Normal and disabled edits share the shadow border; highlighted and pressed ones share the
    // menu item border.
    ribbon.editBorderNormal = ribbon.editBorderDisabled = data.clrBarShadow;
    ribbon.editBorderHighlighted = ribbon.editBorderPressed = m_clrMenuItemBorder;
    ribbon.editSelection = data.clrHilite;
    ribbon.hyperlinkInactive = ribbon.hyperlinkStatusBarInactive = data.clrHilite;
    ribbon.hyperlinkActive = ribbon.hyperlinkStatusBarActive = data.clrHilite;
    m_ribbon = ribbon;
    m_outlook = StyleOutlookColors{data.clrBarText, data.clrBarText, data.clrBarText, data.clrBarText};
    // Only a first value: LoadStyle sets it again once BARS/DEFAULT has been read, and POPUP may
    // then replace it.
    m_popup = StylePopupColors{m_clrBarGradientLight, m_clrBarGradientDark};
}

// Reads the style over the values SetStyleDefaults left. prefix comes in as the caller's default
// and may be replaced by the style's own; every picture loaded below uses it, so VERSION has to
// come first. Derived classes join in through OnStyleSectionRead, called at fixed points whose
// order they can rely on.
void CMFCVisualManagerOffice2007::LoadStyle(StyleXmlReader& style, HINSTANCE module, std::wstring& prefix)
{
    // VERSION: a style of another number is not read further.
    auto version = style.TakeChild("VERSION");
    // Starts at 0, which is not the required number. Leaving here keeps the defaults and does not
    // touch m_bLoaded.
    int number = 0;
    if (!version || !version->ReadInt("NUMBER", number) || number != kStyleVersionNumber)
        return;
    int type = m_nType;
    // One-digit types are scaled up to the two-digit form: 2 becomes 20, while 21 stays 21. Zero
    // and negative numbers are ignored and the default type is kept.
    if (version->ReadInt("TYPE", type) && type > 0)
        m_nType = type < 10 ? type * 10 : type;
    std::string idPrefix;
    // An empty prefix counts as none given, and the caller's stays in use.
    if (version->ReadText("ID_PREFIX", idPrefix) && !idPrefix.empty())
        prefix = WidePrefix(idPrefix);
    // Set as soon as the version is accepted: from here on every section is optional, and a
    // missing one just leaves its defaults.
    m_bLoaded = TRUE;

    // TOOLTIP is taken out before the section's own colours are read.
    if (auto globals = style.TakeChild("GLOBALS")) {
        if (auto tip = globals->TakeChild("TOOLTIP")) {
            tip->ReadBool("DRAW_SEPARATOR", m_toolTip.drawSeparator);
            tip->ReadBool("ROUNDED_CORNERS", m_toolTip.roundedCorners);
            ReadColors(*tip, {{"COLOR_FILL", &m_toolTip.fill},
                              {"COLOR_FILLGRADIENT", &m_toolTip.fillGradient},
                              {"COLOR_TEXT", &m_toolTip.text},
                              {"COLOR_BORDER", &m_toolTip.border}});
        }
        // A short name for the member itself, not a copy, so the colours land directly in
        // m_globals.
        StyleGlobalColors& g = m_globals;
        ReadColors(*globals, {{"BarText", &g.barText},
                              {"BarFace", &g.barFace},
                              {"ActiveCaption", &g.activeCaption},
                              {"CaptionText", &g.captionText},
                              {"InactiveCaption", &g.inactiveCaption},
                              {"InactiveCaptionText", &g.inactiveCaptionText},
                              {"BarShadow", &g.barShadow},
                              {"BarDkShadow", &g.barDkShadow},
                              {"BarLight", &g.barLight},
                              {"FloatToolBarBorder", &g.floatToolBarBorder},
                              {"HighlightGradientDark", &g.highlightGradientDark},
                              {"HighlightGradientLight", &g.highlightGradientLight},
                              {"HighlightDnGradientDark", &g.highlightDnGradientDark},
                              {"HighlightDnGradientLight", &g.highlightDnGradientLight},
                              {"HighlightCheckedGradientDark", &g.highlightCheckedGradientDark},
                              {"HighlightCheckedGradientLight", &g.highlightCheckedGradientLight},
                              {"PressedButtonBorder", &g.pressedButtonBorder},
                              {"Highlight", &g.highlight},
                              {"HighlightText", &g.highlightText},
                              {"MenuShadowColor", &g.menuShadowColor}});
        // The look's own fields that these colours stand for.
        m_clrPaneBorder = g.barShadow;
        // Copied whether or not the style named them. For this field and the four below that is
        // harmless, since SetStyleDefaults filled the global colour from the very same field and
        // the old value simply comes back.
        m_clrFloatToolBarBorder = g.floatToolBarBorder;
        // The light end of the highlight gradient colours menu items and the dark end, on the next
        // line, colours buttons, the same pairing as in SetStyleDefaults.
        m_clrHighlightMenuItem = g.highlightGradientLight;
        m_clrHighlight = g.highlightGradientDark;
        m_clrHighlightDn = g.highlightDnGradientDark;
        m_clrHighlightChecked = g.highlightCheckedGradientDark;
        // The style's bar colours become the whole interface's: panes, dialogs on bars and the
        // controls on them fill with the global bar face. The record is process-wide, so only
        // its writer thread gives it a style's colours.
        if (CGlobalData::IsWriterThread()) {
            // Eight colours, matched by position. Those the style left out still hold what
            // SetStyleDefaults took from the global record, so they go back as they were. A style
            // without GLOBALS leaves the record alone.
            GetGlobalData().SetLookColors({g.barText, g.barFace, g.activeCaption, g.barShadow, g.barDkShadow,
                                           g.barLight, g.highlight, g.highlightText});
        }
    }

    if (auto mainWindow = style.TakeChild("MAINWND")) {
        if (auto caption = mainWindow->TakeChild("CAPTION")) {
            // The font values are read straight into the member, so a style may give the height
            // alone and keep the default face and weight.
            if (auto font = caption->TakeChild("FONT")) {
                font->ReadText("FACENAME", m_captionFont.faceName);
                font->ReadInt("HEIGHT", m_captionFont.height);
                font->ReadInt("WEIGHT", m_captionFont.weight);
            }
            if (auto buttons = caption->TakeChild("BUTTONS")) {
                if (auto normal = buttons->TakeChild("NORMAL")) {
                    // The sizes have to be read before the next line, which passes the icon size
                    // on for cutting the glyph strip. If the style gives no usable size, the strip
                    // is loaded with the (0, 0) from the defaults.
                    ReadButtonSizes(*normal, m_szNcBtnSize, m_szNcIconSize);
                    m_images.LoadSizedList(kCaptionGlyphs, m_szNcIconSize, module, prefix);
                }
                // The small buttons have their own sizes and their own strip; without this section
                // nothing is loaded for them here.
                if (auto small = buttons->TakeChild("SMALL")) {
                    ReadButtonSizes(*small, m_szNcBtnSizeSmall, m_szNcIconSizeSmall);
                    m_images.LoadSizedList(kSmallCaptionGlyphs, m_szNcIconSizeSmall, module, prefix);
                }
            }
            // FONT and BUTTONS are already out of the caption, so only its own elements are left
            // to match these names.
            ReadColors(*caption, {{"ActiveStart", &m_clrAppCaptionActiveStart},
                                  {"ActiveFinish", &m_clrAppCaptionActiveFinish},
                                  {"InactiveStart", &m_clrAppCaptionInactiveStart},
                                  {"InactiveFinish", &m_clrAppCaptionInactiveFinish},
                                  {"ActiveText", &m_clrAppCaptionActiveText},
                                  {"InactiveText", &m_clrAppCaptionInactiveText},
                                  {"ActiveTitleText", &m_clrAppCaptionActiveTitleText},
                                  {"InactiveTitleText", &m_clrAppCaptionInactiveTitleText}});
            caption->ReadBool("TextCenter", m_bCaptionTextCenter);
            // The path passed along is the section part of the names given to StyleImageIndex, so
            // a typing slip here would leave the section's pictures unfound by the drawing code.
            m_images.Load(*caption, "MAINWND/CAPTION", module, prefix);
        }
        // Loaded after the caption has been taken out, so that the window's own pictures are the
        // ones found.
        m_images.Load(*mainWindow, "MAINWND", module, prefix);
        mainWindow->ReadColor("MainClientArea", m_clrMainClientArea);
    }

    if (auto menu = style.TakeChild("MENU")) {
        // Two ways to colour the menu glyphs: a full COLORS section, or one ImagesColor for all of
        // them. When COLORS is present, ImagesColor is not read, even if the section sets only
        // some of the six.
        if (auto colors = menu->TakeChild("COLORS")) {
            StyleMenuImageColors& c = m_menuImageColors;
            ReadColors(*colors, {{"Black", &c.black},
                                 {"Black2", &c.black2},
                                 {"Gray", &c.gray},
                                 {"LtGray", &c.ltGray},
                                 {"White", &c.white},
                                 {"DkGray", &c.dkGray}});
        } else {
            // The starting value is never used as a colour, because the assignment below happens
            // only when the element was read.
            COLORREF images = CLR_NONE;
            if (menu->ReadColor("ImagesColor", images))
                m_menuImageColors = StyleMenuImageColors{images, images, images, images, images, images};
        }
        // Light, Rarely, Border and ItemBorder replace fields of the plain look itself, so the
        // base's menu drawing uses the style's colours too.
        ReadColors(*menu, {{"Light", &m_clrMenuLight},
                           {"Rarely", &m_clrMenuRarelyUsed},
                           {"Border", &m_clrMenuBorder},
                           {"Separator1", &m_clrSeparator1},
                           {"Separator2", &m_clrSeparator2},
                           {"GroupBackground", &m_clrMenuGroupBackground},
                           {"GroupText", &m_clrMenuGroupText},
                           {"ItemBorder", &m_clrMenuItemBorder},
                           {"TextNormal", &m_clrMenuText},
                           {"TextHighlighted", &m_clrMenuTextHighlighted},
                           {"TextDisabled", &m_clrMenuTextDisabled}});
        // Only widths from 0 to 16 are taken; a style asking for 17 keeps the current width and is
        // not cut down to 16.
        int borderSize = m_nMenuBorderSize;
        if (menu->ReadInt("BorderSize", borderSize) && borderSize >= 0 && borderSize <= 16)
            m_nMenuBorderSize = borderSize;
        m_images.Load(*menu, "MENU", module, prefix);
    }
    // Called whether or not the style has a MENU section. It gets the whole style's reader, not
    // the menu's, so that an override can take further sections of its own.
    OnStyleSectionRead(StyleSectionPoint::Menu, &style, module, prefix);

    // A style without BARS still reports the three bar points, in the usual order but with a null
    // reader, so that an override can finish its set-up. Overrides must therefore accept null at
    // these points.
    if (auto bars = style.TakeChild("BARS"); !bars) {
        for (const StyleSectionPoint point :
             {StyleSectionPoint::ToolBar, StyleSectionPoint::MenuBar, StyleSectionPoint::StatusBar})
            OnStyleSectionRead(point, nullptr, module, prefix);
    } else {
        // DEFAULT comes first because the popup gradient just below is copied from the bar
        // gradient it sets.
        if (auto defaults = bars->TakeChild("DEFAULT")) {
            ReadColors(*defaults, {{"Bkgnd", &m_clrBarBkgnd},
                                   {"GradientLight", &m_clrBarGradientLight},
                                   {"GradientDark", &m_clrBarGradientDark}});
        }
        // The popup gradient defaults to the bar gradient as the style set it.
        m_popup = StylePopupColors{m_clrBarGradientLight, m_clrBarGradientDark};
        // These colours go into the plain look's toolbar fields, so the gradients the base paints,
        // including those behind a styled border picture, follow the style.
        if (auto toolbar = bars->TakeChild("TOOLBAR")) {
            ReadColors(*toolbar, {{"GradientLight", &m_clrToolBarGradientLight},
                                  {"GradientDark", &m_clrToolBarGradientDark},
                                  {"GradientVertLight", &m_clrToolBarGradientVertLight},
                                  {"GradientVertDark", &m_clrToolBarGradientVertDark},
                                  {"CustomizeButtonGradientLight", &m_clrCustomizeButtonGradientLight},
                                  {"CustomizeButtonGradientDark", &m_clrCustomizeButtonGradientDark},
                                  {"TextNormal", &m_clrToolBarBtnText},
                                  {"TextHighlighted", &m_clrToolBarBtnTextHighlighted},
                                  {"TextDisabled", &m_clrToolBarBtnTextDisabled},
                                  {"BottomLineColor", &m_clrToolBarBottomLine}});
            // Brings in the button, border and gripper pictures that the toolbar hooks look up
            // under this same path.
            m_images.Load(*toolbar, "BARS/TOOLBAR", module, prefix);
        }
        // Passes the BARS reader, with TOOLBAR already taken out of it. The reader is local to
        // this block, so an override may use the pointer only during the call.
        OnStyleSectionRead(StyleSectionPoint::ToolBar, &*bars, module, prefix);
        // Read after the toolbar so that the hook calls keep the order toolbar, menu bar, status
        // bar.
        if (auto menuBar = bars->TakeChild("MENUBAR")) {
            ReadColors(*menuBar, {{"GradientLight", &m_clrMenuBarGradientLight},
                                  {"GradientDark", &m_clrMenuBarGradientDark},
                                  {"GradientVertLight", &m_clrMenuBarGradientVertLight},
                                  {"GradientVertDark", &m_clrMenuBarGradientVertDark},
                                  {"TextNormal", &m_clrMenuBarBtnText},
                                  {"TextHighlighted", &m_clrMenuBarBtnTextHighlighted},
                                  {"TextDisabled", &m_clrMenuBarBtnTextDisabled}});
            m_images.Load(*menuBar, "BARS/MENUBAR", module, prefix);
        }
        OnStyleSectionRead(StyleSectionPoint::MenuBar, &*bars, module, prefix);
        // The resize bar inside the popup bar is taken first, so that its pictures are not
        // mistaken for the popup's own, such as the BORDER that OnDrawMenuBorder draws.
        if (auto popupBar = bars->TakeChild("POPUPBAR")) {
            if (auto resizeBar = popupBar->TakeChild("RESIZEBAR"))
                m_images.Load(*resizeBar, "BARS/POPUPBAR/RESIZEBAR", module, prefix);
            m_images.Load(*popupBar, "BARS/POPUPBAR", module, prefix);
        }
        // The extended part of the status bar has only its disabled text colour set apart; its
        // normal text uses the same colour as the rest.
        if (auto statusBar = bars->TakeChild("STATUSBAR")) {
            ReadColors(*statusBar, {{"TextNormal", &m_clrStatusBarText},
                                    {"TextDisabled", &m_clrStatusBarTextDisabled},
                                    {"TextExtendedDisabled", &m_clrStatusBarTextExtendedDisabled}});
            m_images.Load(*statusBar, "BARS/STATUSBAR", module, prefix);
        }
        OnStyleSectionRead(StyleSectionPoint::StatusBar, &*bars, module, prefix);
        // Only colours are read for the caption bar. Its buttons borrow the toolbar's button
        // picture and take textNormal from here.
        if (auto captionBar = bars->TakeChild("CAPTIONBAR")) {
            ReadColors(*captionBar, {{"GradientLight", &m_captionBar.gradientLight},
                                     {"GradientDark", &m_captionBar.gradientDark},
                                     {"TextNormal", &m_captionBar.textNormal}});
        }
    }

    if (auto edit = style.TakeChild("EDIT")) {
        ReadColors(*edit, {{"BorderNormal", &m_edit.borderNormal},
                           {"BorderHighlighted", &m_edit.borderHighlighted},
                           {"BorderDisabled", &m_edit.borderDisabled},
                           {"Selection", &m_edit.selection}});
    }
    // As with the menu, called even when the style has no EDIT section, and with the whole style's
    // reader.
    OnStyleSectionRead(StyleSectionPoint::Edit, &style, module, prefix);

    if (auto combo = style.TakeChild("COMBO")) {
        StyleComboColors& c = m_combo;
        // The drop button's section is taken before the box's own colours. The two use different
        // border names, BtnBorderNormal and BorderNormal, and fill separate fields of m_combo.
        if (auto button = combo->TakeChild("BUTTON")) {
            ReadColors(*button, {{"GradientStartNormal", &c.gradientStartNormal},
                                 {"GradientFinishNormal", &c.gradientFinishNormal},
                                 {"BtnBorderNormal", &c.btnBorderNormal},
                                 {"GradientStartHighlighted", &c.gradientStartHighlighted},
                                 {"GradientFinishHighlighted", &c.gradientFinishHighlighted},
                                 {"GradientStartDisabled", &c.gradientStartDisabled},
                                 {"GradientFinishDisabled", &c.gradientFinishDisabled},
                                 {"GradientStartPressed", &c.gradientStartPressed},
                                 {"GradientFinishPressed", &c.gradientFinishPressed},
                                 {"BtnBorderHighlighted", &c.btnBorderHighlighted},
                                 {"BtnBorderDisabled", &c.btnBorderDisabled},
                                 {"BtnBorderPressed", &c.btnBorderPressed}});
            // This picture decides how OnDrawComboDropButton works: with it, the face comes from
            // the image; without it, the base draws.
            m_images.Load(*button, "COMBO/BUTTON", module, prefix);
        }
        ReadColors(*combo, {{"BorderNormal", &c.borderNormal},
                            {"BorderHighlighted", &c.borderHighlighted},
                            {"BorderDisabled", &c.borderDisabled},
                            {"BorderPressed", &c.borderPressed},
                            {"Selection", &c.selection}});
    }

    if (auto task = style.TakeChild("TASK")) {
        // Works from the inside out: both kinds of group, then the border they share, then the
        // task pane's own gradient.
        if (auto group = task->TakeChild("GROUP")) {
            if (auto normal = group->TakeChild("NORMAL"))
                ReadTaskGroup(*normal, m_task.normal);
            if (auto special = group->TakeChild("SPECIAL"))
                ReadTaskGroup(*special, m_task.special);
            // Read once NORMAL and SPECIAL have been taken out, so it can only be the group's own
            // element.
            group->ReadColor("BORDER", m_task.groupBorder);
        }
        ReadColors(*task, {{"GradientDark", &m_task.gradientDark}, {"GradientLight", &m_task.gradientLight}});
        m_images.Load(*task, "TASK", module, prefix);
    }

    if (auto tabs = style.TakeChild("TABS")) {
        // The 3D tabs bring only pictures, while the flat ones also have colours of their own.
        if (auto threeD = tabs->TakeChild("3D"))
            m_images.Load(*threeD, "TABS/3D", module, prefix);
        if (auto flat = tabs->TakeChild("FLAT")) {
            ReadColors(*flat, {{"Black", &m_tabs.flatBlack},
                               {"Highlight", &m_tabs.flatHighlight},
                               {"BorderInnerNormal", &m_tabs.flatBorderInnerNormal},
                               {"BorderInnerActive", &m_tabs.flatBorderInnerActive},
                               {"BorderOuterNormal", &m_tabs.flatBorderOuterNormal},
                               {"BorderOuterActive", &m_tabs.flatBorderOuterActive}});
            m_images.Load(*flat, "TABS/FLAT", module, prefix);
        }
        // The text colours belong to TABS itself and serve both kinds of tab, so they are read
        // after the two sub-sections are gone.
        ReadColors(*tabs, {{"TextColorActive", &m_tabs.textActive}, {"TextColorInactive", &m_tabs.textInactive}});
    }

    // Header colours come in threes, gradient start, finish and border, for each of the three
    // states. The section has no pictures.
    if (auto header = style.TakeChild("HEADER")) {
        StyleHeaderColors& h = m_header;
        ReadColors(*header, {{"NormalStart", &h.normalStart},
                             {"NormalFinish", &h.normalFinish},
                             {"NormalBorder", &h.normalBorder},
                             {"HighlightedStart", &h.highlightedStart},
                             {"HighlightedFinish", &h.highlightedFinish},
                             {"HighlightedBorder", &h.highlightedBorder},
                             {"PressedStart", &h.pressedStart},
                             {"PressedFinish", &h.pressedFinish},
                             {"PressedBorder", &h.pressedBorder}});
    }

    // The prefix is final by now, and LoadRibbon takes it as const.
    if (auto ribbon = style.TakeChild("RIBBON"))
        LoadRibbon(*ribbon, module, prefix);

    if (auto outlook = style.TakeChild("OUTLOOK")) {
        if (auto caption = outlook->TakeChild("CAPTION"))
            caption->ReadColor("TextNormal", m_outlook.captionText);
        // The three text colours are used by OnFillOutlookPageButton even when this section brings
        // no usable picture.
        if (auto pageButton = outlook->TakeChild("PAGEBUTTON")) {
            ReadColors(*pageButton, {{"TextNormal", &m_outlook.pageButtonTextNormal},
                                     {"TextHighlighted", &m_outlook.pageButtonTextHighlighted},
                                     {"TextPressed", &m_outlook.pageButtonTextPressed}});
            m_images.Load(*pageButton, "OUTLOOK/PAGEBUTTON", module, prefix);
        }
        if (auto bar = outlook->TakeChild("BAR"))
            m_images.Load(*bar, "OUTLOOK/BAR", module, prefix);
    }
    // The last of the hook points, called whether or not the style has an OUTLOOK section.
    OnStyleSectionRead(StyleSectionPoint::Outlook, &style, module, prefix);

    // Has to stay after BARS, which resets m_popup to the bar gradient and would wipe out colours
    // read earlier.
    if (auto popup = style.TakeChild("POPUP")) {
        ReadColors(*popup, {{"GradientFillLight", &m_popup.gradientFillLight},
                            {"GradientFillDark", &m_popup.gradientFillDark}});
    }
}

// Reads the ribbon's sections by the same rule as LoadStyle: inner sections are taken out first,
// then the colours and pictures of the section itself. It changes only m_ribbon and m_images, and
// a missing section leaves its defaults.
void CMFCVisualManagerOffice2007::LoadRibbon(StyleXmlReader& ribbon, HINSTANCE module, const std::wstring& prefix)
{
    // Refers to the member itself, so each colour read replaces the default set by
    // SetStyleDefaults.
    StyleRibbonColors& r = m_ribbon;
    // Context categories first: they hold elements named as the plain categories' and panels'.
    if (auto context = ribbon.TakeChild("CONTEXT")) {
        // The tab and the caption are both taken out before the category's own pictures are
        // loaded, since all three may use the same element names.
        if (auto category = context->TakeChild("CATEGORY")) {
            if (auto tab = category->TakeChild("TAB")) {
                ReadColors(*tab, {{"TextNormal", &r.contextCategoryTextNormal},
                                  {"TextHighlighted", &r.contextCategoryTextHighlighted},
                                  {"TextDisabled", &r.contextCategoryTextDisabled}});
                m_images.Load(*tab, "RIBBON/CONTEXT/CATEGORY/TAB", module, prefix);
            }
            if (auto caption = category->TakeChild("CAPTION")) {
                // The one colour a context caption has; a highlighted or disabled variant is not
                // read.
                caption->ReadColor("TextNormal", r.contextCaptionTextNormal);
                m_images.Load(*caption, "RIBBON/CONTEXT/CATEGORY/CAPTION", module, prefix);
            }
            m_images.Load(*category, "RIBBON/CONTEXT/CATEGORY", module, prefix);
        }
        if (auto panel = context->TakeChild("PANEL")) {
            if (auto back = panel->TakeChild("BACK"))
                m_images.Load(*back, "RIBBON/CONTEXT/PANEL/BACK", module, prefix);
            // Only colours are read for a context panel's caption, whereas the plain panel's
            // caption further down also loads pictures.
            if (auto caption = panel->TakeChild("CAPTION")) {
                ReadColors(*caption, {{"TextNormal", &r.contextPanelCaptionTextNormal},
                                      {"TextHighlighted", &r.contextPanelCaptionTextHighlighted}});
            }
            // Uses the same names as the caption just taken; if the caption were still inside, its
            // texts could be read as the panel's.
            ReadColors(*panel, {{"TextNormal", &r.contextPanelTextNormal},
                                {"TextHighlighted", &r.contextPanelTextHighlighted}});
        }
        m_images.Load(*context, "RIBBON/CONTEXT", module, prefix);
    }
    // By now CONTEXT is out of the ribbon, so this can only be the plain category.
    if (auto category = ribbon.TakeChild("CATEGORY")) {
        if (auto tab = category->TakeChild("TAB")) {
            ReadColors(*tab, {{"TextNormal", &r.categoryTextNormal},
                              {"TextHighlighted", &r.categoryTextHighlighted},
                              {"TextDisabled", &r.categoryTextDisabled}});
            m_images.Load(*tab, "RIBBON/CATEGORY/TAB", module, prefix);
        }
        m_images.Load(*category, "RIBBON/CATEGORY", module, prefix);
    }
    // The plain panel holds four inner sections, BACK, CAPTION, BUTTONS and EDIT, and its own
    // texts and pictures come after them.
    if (auto panel = ribbon.TakeChild("PANEL")) {
        if (auto back = panel->TakeChild("BACK"))
            m_images.Load(*back, "RIBBON/PANEL/BACK", module, prefix);
        if (auto caption = panel->TakeChild("CAPTION")) {
            ReadColors(*caption, {{"TextNormal", &r.panelCaptionTextNormal},
                                  {"TextHighlighted", &r.panelCaptionTextHighlighted}});
            m_images.Load(*caption, "RIBBON/PANEL/CAPTION", module, prefix);
        }
        // Brings in the small button picture and the four group pictures among which
        // RibbonButtonRenderer chooses. A style that leaves one out has only buttons in that
        // position drawn by the base.
        if (auto buttons = panel->TakeChild("BUTTONS"))
            m_images.Load(*buttons, "RIBBON/PANEL/BUTTONS", module, prefix);
        // The edit's drop button is taken first and brings only pictures. The colours after it are
        // the box's fill and border in four states, and its selection.
        if (auto edit = panel->TakeChild("EDIT")) {
            if (auto button = edit->TakeChild("BUTTON"))
                m_images.Load(*button, "RIBBON/PANEL/EDIT/BUTTON", module, prefix);
            ReadColors(*edit, {{"Normal", &r.editNormal},
                               {"Highlighted", &r.editHighlighted},
                               {"Disabled", &r.editDisabled},
                               {"Pressed", &r.editPressed},
                               {"BorderNormal", &r.editBorderNormal},
                               {"BorderHighlighted", &r.editBorderHighlighted},
                               {"BorderDisabled", &r.editBorderDisabled},
                               {"BorderPressed", &r.editBorderPressed},
                               {"Selection", &r.editSelection}});
        }
        // By this point the caption is gone, so these texts are the panel's own;
        // OnFillRibbonButton returns them for buttons that are not disabled.
        ReadColors(*panel, {{"TextNormal", &r.panelTextNormal}, {"TextHighlighted", &r.panelTextHighlighted}});
        m_images.Load(*panel, "RIBBON/PANEL", module, prefix);
    }
    if (auto mainMenu = ribbon.TakeChild("MAIN"))
        m_images.Load(*mainMenu, "RIBBON/MAIN", module, prefix);
    if (auto caption = ribbon.TakeChild("CAPTION"))
        m_images.Load(*caption, "RIBBON/CAPTION", module, prefix);
    // The slider and the progress bar are taken first. What remains belongs to the status bar
    // itself, such as the pane button picture used for CMFCRibbonStatusBarPane.
    if (auto status = ribbon.TakeChild("STATUS")) {
        if (auto slider = status->TakeChild("SLIDER"))
            m_images.Load(*slider, "RIBBON/STATUS/SLIDER", module, prefix);
        if (auto progress = status->TakeChild("PROGRESS"))
            m_images.Load(*progress, "RIBBON/STATUS/PROGRESS", module, prefix);
        m_images.Load(*status, "RIBBON/STATUS", module, prefix);
    }
    if (auto borders = ribbon.TakeChild("BORDERS"))
        m_images.Load(*borders, "RIBBON/BORDERS", module, prefix);
    // Key tips have a normal and a disabled text colour but no highlighted one.
    if (auto keyTip = ribbon.TakeChild("KEYTIP")) {
        ReadColors(*keyTip, {{"TextNormal", &r.keyTipTextNormal}, {"TextDisabled", &r.keyTipTextDisabled}});
        m_images.Load(*keyTip, "RIBBON/KEYTIP", module, prefix);
    }
    // Links on the status bar have their own pair of colours. All four start from the same system
    // highlight colour, so a style that sets only Inactive and Active leaves the status bar's
    // links at that default.
    if (auto hyperlink = ribbon.TakeChild("HYPERLINK")) {
        ReadColors(*hyperlink, {{"Inactive", &r.hyperlinkInactive},
                                {"Active", &r.hyperlinkActive},
                                {"StatusbarInactive", &r.hyperlinkStatusBarInactive},
                                {"StatusbarActive", &r.hyperlinkStatusBarActive}});
    }
    // Comes last, when every section named above has been taken out, so that only the ribbon's own
    // pictures are found under this path.
    m_images.Load(ribbon, "RIBBON", module, prefix);
}
