/*
 * Turns a colour palette, or fixed tables, into the text of a style scheme: nested tags under one
 * STYLE root, each line ended by CR LF. Rows give a section path, an element name and a function
 * that makes its value from the palette; together with the image tables they fill a tree of
 * sections, which is then written out. The tree must be complete before writing, because the order
 * of sibling sections depends on the names inside them. The dark look replaces some mixed values
 * and adds further sections, while the flat blue one builds its tree without the rows or a
 * palette.
 */
#include "StyleSchemeText.h"

#include "StyleImageShape.h"

#include "ui/themes/DarkLightImageTable.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qvtools {

namespace {

using Value = std::function<std::string(const StylePalette&)>;

// Gives the form colours have throughout the scheme: decimal parts split by a comma and a space,
// so parts 255, 0 and 255 come out as "255, 0, 255". The fixed tables below spell their colours
// the same way by hand.
std::string Text(Rgb c)
{
    return std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b);
}

// The order is left, top, right, bottom. FlatTileText spells its corners by hand in this same
// order, so the two must change together.
std::string Text(const Quad& q)
{
    return std::to_string(q.left) + ", " + std::to_string(q.top) + ", " + std::to_string(q.right) + ", " +
           std::to_string(q.bottom);
}

// A colour of the palette, or one mixed from it.
Value Colour(Rgb StylePalette::*field)
{
    // Only the pointer to the member is captured. The palette is read when the row is evaluated,
    // so one row serves whichever palette is passed in.
    return [field](const StylePalette& p) { return Text(p.*field); };
}
// Colour(Shadow) lands here and Colour(&P::barText) in the overload above, chosen by the
// argument's type. A new mix must therefore take a const StylePalette& and return an Rgb.
Value Colour(Rgb (*mix)(const StylePalette&))
{
    return [mix](const StylePalette& p) { return Text(mix(p)); };
}
// For values that no palette changes. Each call copies the captured string instead of moving it
// out, so the same row can be evaluated again.
Value Literal(std::string text)
{
    return [text = std::move(text)](const StylePalette&) { return text; };
}

// One line of the value table: where an element goes and how its text is made.
struct ValueRow {
    // Section names split by '/', outermost first and without the STYLE root, as in MENU/COLORS.
    // This view and the next point at string literals, so they outlive the vector of rows.
    std::string_view path;
    // The tag name within that section. With the path it is also the key by which a fixed value
    // takes over the row, so both must match the fixed table letter for letter.
    std::string_view element;
    // StyleSections calls this only when no fixed entry matches the row, so a replaced or dropped
    // value is never mixed at all.
    Value value;
};

// Colours every look mixes the same way from its palette.
Rgb Shadow(const StylePalette& p) { return Mix(p.barFace, p.menuBorder, 0.4); }
// Besides BarDkShadow this supplies DkGray of the menu colours and Black of the flat tabs, so a
// change here shows in all three.
Rgb DarkShadow(const StylePalette& p) { return Mix(p.menuBorder, kBlack, 0.6); }
Rgb Light(const StylePalette& p) { return Mix(p.barFace, kWhite, 0.3); }
Rgb Separator1(const StylePalette& p) { return Mix(p.menuBorder, p.menuLight, 0.5); }
// Gives both Rarely and GroupBackground of the menu. The dark look fixes each of them apart, so
// there they can differ.
Rgb Group(const StylePalette& p) { return Mix(p.barFace, p.menuLight, 0.5); }
// Shared by the edit, combo, combo button and ribbon edit borders. The dark look fixes only the
// ribbon one, and the others still follow this mix.
Rgb EditBorder(const StylePalette& p) { return Mix(p.menuBorder, p.barFace, 0.7); }
// An unmixed field behind a function: the edit, combo and ribbon edit rows all name it, so their
// selection colour is changed in this one place.
Rgb Selection(const StylePalette& p) { return p.highlight; }
Rgb Grey(const StylePalette& p) { return p.menuTextDisabled; }
// The frame of hot and pressed parts alike: menu items, edits, combos, headers and the pressed
// button border all take it, so a change here reaches every one of those sections.
Rgb HotFrame(const StylePalette& p) { return Mix(p.pressedDark, kBlack, 0.8); }
Rgb TaskDark(const StylePalette& p) { return Mix(p.toolbarGradientDark, p.mainClientArea, 0.5); }
Rgb TaskLight(const StylePalette& p) { return p.toolbarGradientLight; }
Rgb CaptionBarDark(const StylePalette& p) { return Mix(p.toolbarGradientDark, kBlack, 0.85); }
Rgb HeaderBorder(const StylePalette& p) { return Mix(p.menuBorder, p.barFace, 0.5); }
Rgb PopupDark(const StylePalette& p) { return Mix(p.menuLight, p.barFace, 0.5); }
Rgb BottomLine(const StylePalette& p) { return Mix(p.toolbarGradientDark, p.menuBorder, 0.5); }
// This and the next mix have no effect on the dark look, whose fixed table gives both ends of the
// customise button the same 60, 60, 60.
Rgb CustomiseLight(const StylePalette& p) { return Mix(p.toolbarGradientDark, p.menuBorder, 0.7); }
Rgb CustomiseDark(const StylePalette& p) { return Mix(p.menuBorder, kBlack, 0.8); }
Rgb FloatBorder(const StylePalette& p) { return Mix(p.menuBorder, p.barText, 0.7); }
Rgb MenuShadow(const StylePalette& p) { return Mix(p.menuBorder, kBlack, 0.5); }
Rgb TipGradient(const StylePalette& p) { return Mix(p.menuLight, p.toolbarGradientDark, 0.6); }
Rgb Link(const StylePalette& p) { return Mix(p.barText, p.highlight, 0.7); }
// The unused parameter gives the constant the signature that Colour takes, so that a fixed colour
// can stand in a row like any mix.
Rgb White(const StylePalette&) { return kWhite; }
Rgb Black(const StylePalette&) { return kBlack; }

// Every value element the styled look reads, in the order written. Image elements come from the
// style image table and are added after the values of their section.
std::vector<ValueRow> ValueRows()
{
    using P = StylePalette;
    // Rows of one section are written in the order they have here, and a section is created when
    // its first row is reached. Nothing merges repeated rows: a second row with the same path and
    // element would add a second tag. The list is built anew on each call, which happens once per
    // look.
    return {
        {"VERSION", "NUMBER", Literal("2007")},
        {"VERSION", "TYPE", [](const P& p) { return std::to_string(p.type); }},
        {"VERSION", "ID_PREFIX", [](const P& p) { return std::string(p.prefix); }},
        {"DESCRIPTION", "NAME", [](const P& p) { return std::string(p.name); }},

        {"GLOBALS", "BarText", Colour(&P::barText)},
        {"GLOBALS", "BarFace", Colour(&P::barFace)},
        {"GLOBALS", "ActiveCaption", Colour(&P::captionActiveStart)},
        {"GLOBALS", "CaptionText", Colour(&P::captionText)},
        {"GLOBALS", "InactiveCaption", Colour(&P::captionInactiveStart)},
        {"GLOBALS", "InactiveCaptionText", Colour(&P::inactiveTitleText)},
        {"GLOBALS", "BarShadow", Colour(Shadow)},
        {"GLOBALS", "BarDkShadow", Colour(DarkShadow)},
        {"GLOBALS", "BarLight", Colour(Light)},
        {"GLOBALS", "FloatToolBarBorder", Colour(FloatBorder)},
        {"GLOBALS", "HighlightGradientDark", Colour(&P::hotDark)},
        {"GLOBALS", "HighlightGradientLight", Colour(&P::hotLight)},
        {"GLOBALS", "HighlightDnGradientDark", Colour(&P::pressedDark)},
        {"GLOBALS", "HighlightDnGradientLight", Colour(&P::pressedLight)},
        {"GLOBALS", "HighlightCheckedGradientDark", Colour(&P::checkedDark)},
        {"GLOBALS", "HighlightCheckedGradientLight", Colour(&P::checkedLight)},
        {"GLOBALS", "PressedButtonBorder", Colour(HotFrame)},
        {"GLOBALS", "Highlight", Colour(&P::highlight)},
        {"GLOBALS", "HighlightText", Colour(&P::menuText)},
        {"GLOBALS", "MenuShadowColor", Colour(MenuShadow)},
        {"GLOBALS/TOOLTIP", "DRAW_SEPARATOR", Literal("TRUE")},
        {"GLOBALS/TOOLTIP", "ROUNDED_CORNERS", Literal("TRUE")},
        {"GLOBALS/TOOLTIP", "COLOR_FILL", Colour(White)},
        {"GLOBALS/TOOLTIP", "COLOR_FILLGRADIENT", Colour(TipGradient)},
        {"GLOBALS/TOOLTIP", "COLOR_TEXT", Colour(&P::menuText)},
        {"GLOBALS/TOOLTIP", "COLOR_BORDER", Colour(&P::menuBorder)},

        {"MAINWND", "MainClientArea", Colour(&P::mainClientArea)},
        {"MAINWND/CAPTION", "ActiveStart", Colour(&P::captionActiveStart)},
        {"MAINWND/CAPTION", "ActiveFinish", Colour(&P::captionActiveFinish)},
        {"MAINWND/CAPTION", "InactiveStart", Colour(&P::captionInactiveStart)},
        {"MAINWND/CAPTION", "InactiveFinish", Colour(&P::captionInactiveFinish)},
        {"MAINWND/CAPTION", "ActiveText", Colour(&P::captionText)},
        {"MAINWND/CAPTION", "InactiveText", Colour(&P::inactiveTitleText)},
        {"MAINWND/CAPTION", "ActiveTitleText", Colour(&P::activeTitleText)},
        {"MAINWND/CAPTION", "InactiveTitleText", Colour(&P::inactiveTitleText)},
        {"MAINWND/CAPTION", "TextCenter", Literal("TRUE")},
        {"MAINWND/CAPTION/BUTTONS/NORMAL", "ConstSize", Literal("25, 20")},
        {"MAINWND/CAPTION/BUTTONS/SMALL", "ConstSize", Literal("17, 15")},

        {"MENU", "Light", Colour(&P::menuLight)},
        {"MENU", "Rarely", Colour(Group)},
        {"MENU", "Border", Colour(&P::menuBorder)},
        {"MENU", "Separator1", Colour(Separator1)},
        {"MENU", "Separator2", Colour(&P::menuSeparator2)},
        {"MENU", "GroupBackground", Colour(Group)},
        {"MENU", "GroupText", Colour(&P::menuText)},
        {"MENU", "ItemBorder", Colour(HotFrame)},
        {"MENU", "BorderSize", Literal("2")},
        {"MENU", "TextNormal", Colour(&P::menuText)},
        {"MENU", "TextHighlighted", Colour(&P::menuText)},
        {"MENU", "TextDisabled", Colour(&P::menuTextDisabled)},
        {"MENU/COLORS", "Black", Colour(&P::menuText)},
        {"MENU/COLORS", "Black2", Colour(&P::barText)},
        {"MENU/COLORS", "Gray", Colour(Grey)},
        {"MENU/COLORS", "LtGray", Colour(Light)},
        {"MENU/COLORS", "White", Colour(White)},
        {"MENU/COLORS", "DkGray", Colour(DarkShadow)},

        {"BARS/DEFAULT", "Bkgnd", Colour(&P::barBackground)},
        {"BARS/DEFAULT", "GradientLight", Colour(&P::toolbarGradientLight)},
        {"BARS/DEFAULT", "GradientDark", Colour(&P::toolbarGradientDark)},
        {"BARS/TOOLBAR", "GradientLight", Colour(&P::toolbarGradientLight)},
        {"BARS/TOOLBAR", "GradientDark", Colour(&P::toolbarGradientDark)},
        {"BARS/TOOLBAR", "GradientVertLight", Colour(&P::toolbarGradientLight)},
        {"BARS/TOOLBAR", "GradientVertDark", Colour(&P::toolbarGradientDark)},
        {"BARS/TOOLBAR", "CustomizeButtonGradientLight", Colour(CustomiseLight)},
        {"BARS/TOOLBAR", "CustomizeButtonGradientDark", Colour(CustomiseDark)},
        {"BARS/TOOLBAR", "TextNormal", Colour(&P::toolbarText)},
        {"BARS/TOOLBAR", "TextHighlighted", Colour(&P::toolbarText)},
        {"BARS/TOOLBAR", "TextDisabled", Colour(&P::menuTextDisabled)},
        {"BARS/TOOLBAR", "BottomLineColor", Colour(BottomLine)},
        {"BARS/MENUBAR", "GradientLight", Colour(&P::menuBarGradientLight)},
        {"BARS/MENUBAR", "GradientDark", Colour(&P::menuBarGradientLight)},
        {"BARS/MENUBAR", "GradientVertLight", Colour(&P::menuBarGradientLight)},
        {"BARS/MENUBAR", "GradientVertDark", Colour(&P::menuBarGradientLight)},
        {"BARS/MENUBAR", "TextNormal", Colour(&P::menuBarText)},
        {"BARS/MENUBAR", "TextHighlighted", Colour(&P::menuText)},
        {"BARS/MENUBAR", "TextDisabled", Colour(&P::menuBarTextDisabled)},
        {"BARS/STATUSBAR", "TextNormal", Colour(&P::statusBarText)},
        {"BARS/STATUSBAR", "TextDisabled", Colour(&P::menuBarTextDisabled)},
        {"BARS/STATUSBAR", "TextExtendedDisabled", Colour(&P::menuBarTextDisabled)},
        {"BARS/CAPTIONBAR", "GradientLight", Colour(&P::toolbarGradientLight)},
        {"BARS/CAPTIONBAR", "GradientDark", Colour(CaptionBarDark)},
        {"BARS/CAPTIONBAR", "TextNormal", Colour(&P::barText)},

        {"EDIT", "BorderNormal", Colour(EditBorder)},
        {"EDIT", "BorderHighlighted", Colour(HotFrame)},
        {"EDIT", "BorderDisabled", Colour(Grey)},
        {"EDIT", "Selection", Colour(Selection)},
        {"COMBO", "BorderNormal", Colour(EditBorder)},
        {"COMBO", "BorderHighlighted", Colour(HotFrame)},
        {"COMBO", "BorderDisabled", Colour(Grey)},
        {"COMBO", "BorderPressed", Colour(HotFrame)},
        {"COMBO", "Selection", Colour(Selection)},
        {"COMBO/BUTTON", "GradientStartNormal", Colour(&P::toolbarGradientLight)},
        {"COMBO/BUTTON", "GradientFinishNormal", Colour(&P::toolbarGradientDark)},
        {"COMBO/BUTTON", "BtnBorderNormal", Colour(EditBorder)},
        {"COMBO/BUTTON", "GradientStartHighlighted", Colour(&P::hotLight)},
        {"COMBO/BUTTON", "GradientFinishHighlighted", Colour(&P::hotDark)},
        {"COMBO/BUTTON", "GradientStartDisabled", Colour(&P::menuLight)},
        {"COMBO/BUTTON", "GradientFinishDisabled", Colour(&P::barFace)},
        {"COMBO/BUTTON", "GradientStartPressed", Colour(&P::pressedLight)},
        {"COMBO/BUTTON", "GradientFinishPressed", Colour(&P::pressedDark)},
        {"COMBO/BUTTON", "BtnBorderHighlighted", Colour(HotFrame)},
        {"COMBO/BUTTON", "BtnBorderDisabled", Colour(Grey)},
        {"COMBO/BUTTON", "BtnBorderPressed", Colour(HotFrame)},

        {"TASK", "GradientDark", Colour(TaskDark)},
        {"TASK", "GradientLight", Colour(TaskLight)},
        {"TASK/GROUP/NORMAL/CAPTION", "DarkNormal", Colour(&P::toolbarGradientDark)},
        {"TASK/GROUP/NORMAL/CAPTION", "LightNormal", Colour(&P::toolbarGradientLight)},
        {"TASK/GROUP/NORMAL/CAPTION", "DarkHighlighted", Colour(&P::hotDark)},
        {"TASK/GROUP/NORMAL/CAPTION", "LightHighlighted", Colour(&P::hotLight)},
        {"TASK/GROUP/NORMAL/CAPTION", "TextNormal", Colour(&P::barText)},
        {"TASK/GROUP/NORMAL/CAPTION", "TextHighlighted", Colour(&P::menuText)},
        {"TASK/GROUP/NORMAL/AREA", "DarkNormal", Colour(&P::barFace)},
        {"TASK/GROUP/NORMAL/AREA", "LightNormal", Colour(&P::menuLight)},
        {"TASK/GROUP/SPECIAL/CAPTION", "DarkNormal", Colour(&P::menuBarText)},
        {"TASK/GROUP/SPECIAL/CAPTION", "LightNormal", Colour(&P::activeTitleText)},
        {"TASK/GROUP/SPECIAL/CAPTION", "DarkHighlighted", Colour(&P::pressedDark)},
        {"TASK/GROUP/SPECIAL/CAPTION", "LightHighlighted", Colour(&P::pressedLight)},
        {"TASK/GROUP/SPECIAL/CAPTION", "TextNormal", Colour(White)},
        {"TASK/GROUP/SPECIAL/CAPTION", "TextHighlighted", Colour(Black)},
        {"TASK/GROUP/SPECIAL/AREA", "DarkNormal", Colour(&P::toolbarGradientLight)},
        {"TASK/GROUP/SPECIAL/AREA", "LightNormal", Colour(&P::menuLight)},
        {"TASK/GROUP", "BORDER", Colour(&P::menuBorder)},

        {"TABS", "TextColorActive", Colour(&P::menuText)},
        {"TABS", "TextColorInactive", Colour(&P::barText)},
        {"TABS/FLAT", "Black", Colour(DarkShadow)},
        {"TABS/FLAT", "Highlight", Colour(&P::menuLight)},
        {"TABS/FLAT", "BorderInnerNormal", Colour(Light)},
        {"TABS/FLAT", "BorderInnerActive", Colour(White)},
        {"TABS/FLAT", "BorderOuterNormal", Colour(&P::menuBorder)},
        {"TABS/FLAT", "BorderOuterActive", Colour(&P::menuBorder)},

        {"HEADER", "NormalStart", Colour(&P::menuLight)},
        {"HEADER", "NormalFinish", Colour(&P::barFace)},
        {"HEADER", "NormalBorder", Colour(HeaderBorder)},
        {"HEADER", "HighlightedStart", Colour(&P::hotLight)},
        {"HEADER", "HighlightedFinish", Colour(&P::hotDark)},
        {"HEADER", "HighlightedBorder", Colour(HotFrame)},
        {"HEADER", "PressedStart", Colour(&P::pressedLight)},
        {"HEADER", "PressedFinish", Colour(&P::pressedDark)},
        {"HEADER", "PressedBorder", Colour(HotFrame)},

        {"RIBBON/CATEGORY/TAB", "TextNormal", Colour(&P::menuBarText)},
        {"RIBBON/CATEGORY/TAB", "TextHighlighted", Colour(&P::menuText)},
        {"RIBBON/CATEGORY/TAB", "TextDisabled", Colour(&P::menuBarTextDisabled)},
        {"RIBBON/PANEL", "TextNormal", Colour(&P::toolbarText)},
        {"RIBBON/PANEL", "TextHighlighted", Colour(&P::toolbarText)},
        {"RIBBON/PANEL/CAPTION", "TextNormal", Colour(&P::barText)},
        {"RIBBON/PANEL/CAPTION", "TextHighlighted", Colour(&P::barText)},
        {"RIBBON/PANEL/EDIT", "Normal", Colour(White)},
        {"RIBBON/PANEL/EDIT", "Highlighted", Colour(White)},
        {"RIBBON/PANEL/EDIT", "Disabled", Colour(&P::barFace)},
        {"RIBBON/PANEL/EDIT", "Pressed", Colour(White)},
        {"RIBBON/PANEL/EDIT", "BorderNormal", Colour(EditBorder)},
        {"RIBBON/PANEL/EDIT", "BorderHighlighted", Colour(HotFrame)},
        {"RIBBON/PANEL/EDIT", "BorderDisabled", Colour(Grey)},
        {"RIBBON/PANEL/EDIT", "BorderPressed", Colour(HotFrame)},
        {"RIBBON/PANEL/EDIT", "Selection", Colour(Selection)},
        {"RIBBON/CONTEXT/CATEGORY/TAB", "TextNormal", Colour(&P::menuBarText)},
        {"RIBBON/CONTEXT/CATEGORY/TAB", "TextHighlighted", Colour(&P::menuText)},
        {"RIBBON/CONTEXT/CATEGORY/CAPTION", "TextNormal", Colour(&P::activeTitleText)},
        {"RIBBON/CONTEXT/PANEL", "TextNormal", Colour(&P::toolbarText)},
        {"RIBBON/CONTEXT/PANEL", "TextHighlighted", Colour(&P::toolbarText)},
        {"RIBBON/CONTEXT/PANEL/CAPTION", "TextNormal", Colour(&P::barText)},
        {"RIBBON/CONTEXT/PANEL/CAPTION", "TextHighlighted", Colour(&P::barText)},
        {"RIBBON/KEYTIP", "TextNormal", Colour(&P::menuText)},
        {"RIBBON/KEYTIP", "TextDisabled", Colour(&P::menuTextDisabled)},
        {"RIBBON/HYPERLINK", "Inactive", Colour(Link)},
        {"RIBBON/HYPERLINK", "Active", Colour(&P::barText)},
        {"RIBBON/HYPERLINK", "StatusbarInactive", Colour(&P::statusBarText)},
        {"RIBBON/HYPERLINK", "StatusbarActive", Colour(Link)},

        {"OUTLOOK/CAPTION", "TextNormal", Colour(&P::barText)},
        {"OUTLOOK/PAGEBUTTON", "TextNormal", Colour(&P::barText)},
        {"OUTLOOK/PAGEBUTTON", "TextHighlighted", Colour(&P::menuText)},
        {"OUTLOOK/PAGEBUTTON", "TextPressed", Colour(&P::menuText)},
        {"POPUP", "GradientFillLight", Colour(&P::menuLight)},
        {"POPUP", "GradientFillDark", Colour(PopupDark)},
    };
}

// A section of the text: its own elements first, so that a name it shares with an element of an
// inner section (BORDER, BACK) is found in the section itself, then its inner sections.
struct Section {
    // Written as the tag and compared by At, Holds and WritingOrder, with case counting each time.
    std::string name;
    // The inner text is either a plain value or ready-made lines of nested tags, and Write tells
    // them apart by a '<'. Text goes out unescaped, so a plain value must not contain that
    // character.
    std::vector<std::pair<std::string, std::string>> elements; // name, inner text
    // Held by pointer so that a reference returned by At stays valid while further siblings are
    // added. It also means a Section can be moved, as when StyleSections returns one, but not
    // copied.
    std::vector<std::unique_ptr<Section>> sections;

    // Finds the section at a path and creates whatever is absent on the way, so callers need not
    // declare sections first. It cannot report an unknown path: a misspelt one simply becomes a
    // new section in the output. An empty path returns this section itself.
    Section& At(std::string_view path)
    {
        Section* here = this;
        while (!path.empty()) {
            // For MENU/COLORS the first round finds the slash at 4, takes MENU and leaves COLORS.
            // The second finds none, takes the whole rest and empties the path, which ends the
            // loop.
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            Section* next = nullptr;
            // There is at most one match, since a section is added below only when no sibling has
            // its name. That is why the loop needs no break.
            for (const auto& inner : here->sections) {
                if (inner->name == part)
                    next = inner.get();
            }
            // New sections go to the end, so siblings stay in the order of first mention, which
            // WritingOrder then departs from only where names clash.
            if (next == nullptr) {
                here->sections.push_back(std::make_unique<Section>());
                next = here->sections.back().get();
                next->name = std::string(part);
            }
            here = next;
        }
        return *here;
    }

    // Appends this section and everything in it to out. Each depth is two spaces, and the elements
    // sit one step further in than the section's own tag.
    void Write(std::string& out, int depth) const
    {
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        out += indent + "<" + name + ">\r\n";
        for (const auto& [element, text] : elements) {
            // Nested text brings its own indentation and final line break, so its closing tag can
            // follow at once. A plain value stays on one line with both tags, which keeps stray
            // blanks and breaks out of the value.
            if (text.find('<') != std::string::npos)
                out += indent + "  <" + element + ">\r\n" + text + indent + "  </" + element + ">\r\n";
            else
                out += indent + "  <" + element + ">" + text + "</" + element + ">\r\n";
        }
        // The order is worked out anew at each level and only among direct children, since a
        // lookup in a parent's text starts again for each section.
        for (const Section* inner : WritingOrder())
            inner->Write(out, depth + 1);
        out += indent + "</" + name + ">\r\n";
    }

    // Whether an element or section of `name` stands anywhere inside this section.
    bool Holds(const std::string& inner) const
    {
        // Only element names count. Tags inside an element's text, such as the SIZE of an image,
        // are not looked at.
        for (const auto& [element, text] : elements) {
            if (element == inner)
                return true;
        }
        // The inner section's own name is tested here, before going deeper, because the call on
        // that section looks only at what lies within it.
        for (const auto& section : sections) {
            if (section->name == inner || section->Holds(inner))
                return true;
        }
        return false;
    }

    // An element is found by the first start tag of its name in its parent's text, whatever the
    // nesting: an inner section goes before every sibling that holds a namesake deeper down
    // (RIBBON's own CAPTION before PANEL with its CAPTION), so that it is found whatever order
    // the sections are read in. Otherwise the order of the rows stays.
    std::vector<const Section*> WritingOrder() const
    {
        // Plain pointers into the tree, which still owns the sections. They hold as long as the
        // tree does.
        std::vector<const Section*> left;
        for (const auto& section : sections)
            left.push_back(section.get());
        std::vector<const Section*> order;
        // Each round moves exactly one section from left to order, so the loop ends whatever the
        // names are. With CONTEXT, PANEL and CATEGORY left, and CONTEXT alone holding names of the
        // others, the rounds take PANEL, then CATEGORY, then CONTEXT.
        while (!left.empty()) {
            // The fallback when every section waits, as when two siblings hold each other's names:
            // the first one left is taken, since no order would suit both.
            auto next = left.begin();
            for (auto candidate = left.begin(); candidate != left.end(); ++candidate) {
                // Ready once it holds no namesake of a sibling still to be written.
                bool waits = false;
                // A section is not compared with itself, or one that holds a namesake of its own
                // deeper down would wait for ever. Sections already written are gone from left and
                // no longer hold anything back.
                for (const Section* other : left)
                    waits = waits || (other != *candidate && (*candidate)->Holds(other->name));
                // The search starts at the front in each round and stops at the first ready
                // section, so those without a clash keep their order and one that waited goes out
                // as soon as it can.
                if (!waits) {
                    next = candidate;
                    break;
                }
            }
            // The pointer is copied out before the erase, which invalidates the iterator.
            order.push_back(*next);
            left.erase(next);
        }
        return order;
    }
};

// The inner text of an image element, one element a line at `depth`.
std::string ImageText(const StyleImageElement& row, int depth)
{
    // The size and the stretching margins come from the shape worked out for the row, not from the
    // row's own fields.
    const StyleImageShape shape = ShapeOf(row);
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::string text = indent + "<SIZE>" + std::to_string(shape.cx) + ", " + std::to_string(shape.cy) + "</SIZE>\r\n";
    // Corners and sides are written for grids only; an image of another kind gets just its size
    // and the transparent colour.
    if (row.kind == StyleImageKind::Grid) {
        text += indent + "<CORNERS>" + Text(shape.corners) + "</CORNERS>\r\n";
        const Quad& s = shape.sides;
        // Sides that are all zero are left out, but a single nonzero one brings out all four
        // numbers, zeros included.
        if (s.left != 0 || s.top != 0 || s.right != 0 || s.bottom != 0)
            text += indent + "<SIDES>" + Text(s) + "</SIDES>\r\n";
    }
    // A key no picture holds: the pictures carry their own transparency.
    text += indent + "<TRANSPARENT>255, 0, 255</TRANSPARENT>\r\n";
    return text;
}

// How deep a section stands below STYLE, which is at 0: MENU gives 1 and MENU/COLORS gives 2.
// Callers add 2 for an image's inner lines, one step for the element's tag and one for what is
// inside it. For MENU that is 3, or six spaces, under an element tag at four. The path must name
// at least one section.
int Depth(std::string_view path)
{
    int depth = 1;
    for (const char c : path)
        depth += c == '/' ? 1 : 0;
    return depth;
}

// The inner text of a flat tile's element.
std::string FlatTileText(const FlatBlueImage& image, int depth)
{
    // The size is the tile's own, while the kind is asked of the image it replaces, as the test
    // below shows.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::string text = indent + "<SIZE>" + std::to_string(image.cx) + ", " + std::to_string(image.cy) + "</SIZE>\r\n";
    // With a width of 2, a corner of 1 on the left and on the right would leave 2 - 1 - 1 = 0
    // pixels to stretch, so both become 0; from 3 on at least one remains. Only the width is
    // tested, and top and bottom stay 1 in both cases.
    if (ReplacedImageOf(image).kind == StyleImageKind::Grid) {
        // A line two pixels wide has no middle across it.
        text += indent + (image.cx > 2 ? "<CORNERS>1, 1, 1, 1</CORNERS>\r\n" : "<CORNERS>0, 1, 0, 1</CORNERS>\r\n");
    }
    return text + indent + "<TRANSPARENT>255, 0, 255</TRANSPARENT>\r\n";
}

// A value the dark look fixes where the mixing from its palette would give another; none: the
// element is left out of its text.
struct FixedValue {
    // Compared whole with the row's path, so an entry for a section does not reach its inner
    // sections.
    std::string_view path;
    std::string_view element;
    // Empty means that the element is to be dropped, which differs from having no entry at all.
    // Only a table passed to StyleSections may use that, as DarkSchemeText reads the text of its
    // light values without a test.
    std::optional<std::string_view> text;
};

// clang-format off
constexpr FixedValue kDarkFixedValues[] = {
    {"GLOBALS", "ActiveCaption", "37, 37, 37"},
    {"GLOBALS", "InactiveCaption", "37, 37, 37"},
    {"GLOBALS", "FloatToolBarBorder", "85, 85, 85"},
    {"GLOBALS", "MenuShadowColor", "50, 50, 50"},
    // Light text wants a dark tip.
    {"GLOBALS/TOOLTIP", "COLOR_FILL", "61, 61, 61"},
    {"GLOBALS/TOOLTIP", "COLOR_FILLGRADIENT", "45, 45, 45"},
    {"GLOBALS/TOOLTIP", "COLOR_TEXT", "225, 225, 225"},
    {"GLOBALS/TOOLTIP", "COLOR_BORDER", "111, 111, 111"},
    {"MAINWND/CAPTION/BUTTONS/NORMAL", "ConstSize", "23, 23"},
    {"MENU", "Rarely", "195, 199, 205"},
    {"MENU", "Separator1", "51, 51, 51"},
    {"MENU", "GroupBackground", "132, 132, 132"},
    {"MENU", "ItemBorder", "132, 132, 132"},
    {"MENU", "TextHighlighted", "0, 0, 0"},
    {"BARS/TOOLBAR", "TextHighlighted", "242, 242, 242"},
    {"BARS/TOOLBAR", "CustomizeButtonGradientLight", "60, 60, 60"},
    {"BARS/TOOLBAR", "CustomizeButtonGradientDark", "60, 60, 60"},
    {"BARS/TOOLBAR", "BottomLineColor", "51, 51, 51"},
    {"BARS/CAPTIONBAR", "GradientLight", "37, 37, 37"},
    {"BARS/CAPTIONBAR", "GradientDark", "37, 37, 37"},
    {"BARS/CAPTIONBAR", "TextNormal", "212, 212, 212"},
    {"TABS", "TextColorActive", "0, 0, 0"},
    {"TABS", "TextColorInactive", "155, 155, 155"},
    {"RIBBON/PANEL/EDIT", "Normal", "41, 41, 41"},
    {"RIBBON/PANEL/EDIT", "Highlighted", "41, 41, 41"},
    {"RIBBON/PANEL/EDIT", "Pressed", "41, 41, 41"},
    {"RIBBON/PANEL/EDIT", "BorderNormal", "111, 111, 111"},
    {"RIBBON/PANEL/EDIT", "BorderHighlighted", "192, 192, 192"},
    {"OUTLOOK/PAGEBUTTON", "TextNormal", "192, 192, 192"},
    {"OUTLOOK/PAGEBUTTON", "TextHighlighted", "240, 240, 240"},
    // The dark look's page buttons keep the default pressed text.
    {"OUTLOOK/PAGEBUTTON", "TextPressed", std::nullopt},
};

// The light variant's values, in the extra sections.
constexpr FixedValue kDarkLightValues[] = {
    {"MENU_EXTRA", "ToolbarMenuBorder", "192, 192, 192"},
    {"MENU_EXTRA", "Light", "250, 250, 250"},
    {"MENU_EXTRA", "Rarely", "195, 199, 205"},
    {"MENU_EXTRA", "Border", "145, 153, 164"},
    {"MENU_EXTRA", "Separator1", "197, 197, 197"},
    {"MENU_EXTRA", "Separator2", "245, 245, 245"},
    {"MENU_EXTRA", "GroupBackground", "235, 235, 235"},
    {"MENU_EXTRA", "ItemBorder", "205, 181, 130"},
    {"MENU_EXTRA", "BorderSize", "1"},
    {"MENU_EXTRA", "TextNormal", "0, 0, 0"},
    {"MENU_EXTRA", "TextHighlighted", "0, 0, 0"},
    {"MENU_EXTRA", "TextDisabled", "167, 167, 167"},
    {"MENU_EXTRA/COLORS", "Black", "0, 0, 0"},
    {"MENU_EXTRA/COLORS", "Gray", "167, 167, 167"},
    {"BARS/TOOLBAR_EXTRA", "GradientLight", "233, 238, 247"},
    {"BARS/TOOLBAR_EXTRA", "GradientDark", "209, 214, 222"},
    {"BARS/TOOLBAR_EXTRA", "GradientVertLight", "233, 238, 247"},
    {"BARS/TOOLBAR_EXTRA", "GradientVertDark", "209, 214, 222"},
    {"BARS/TOOLBAR_EXTRA", "CustomizeButtonGradientLight", "186, 193, 202"},
    {"BARS/TOOLBAR_EXTRA", "CustomizeButtonGradientDark", "172, 175, 183"},
    {"BARS/TOOLBAR_EXTRA", "TextNormal", "76, 83, 92"},
    {"BARS/TOOLBAR_EXTRA", "TextHighlighted", "76, 83, 92"},
    {"BARS/TOOLBAR_EXTRA", "TextDisabled", "141, 141, 141"},
    {"BARS/TOOLBAR_EXTRA", "BottomLineColor", "172, 175, 183"},
    {"BARS/MENUBAR_EXTRA", "GradientLight", "83, 83, 83"},
    {"BARS/MENUBAR_EXTRA", "GradientDark", "83, 83, 83"},
    {"BARS/MENUBAR_EXTRA", "GradientVertLight", "83, 83, 83"},
    {"BARS/MENUBAR_EXTRA", "GradientVertDark", "83, 83, 83"},
    {"BARS/MENUBAR_EXTRA", "TextNormal", "255, 255, 255"},
    {"BARS/MENUBAR_EXTRA", "TextHighlighted", "0, 0, 0"},
    {"BARS/MENUBAR_EXTRA", "TextDisabled", "194, 194, 194"},
    {"BARS/MENUBAR_EXTRA", "Bkgnd", "239, 239, 239"},
    {"BARS/STATUSBAR_EXTRA", "TextNormal", "35, 38, 42"},
    {"BARS/STATUSBAR_EXTRA", "TextDisabled", "141, 141, 141"},
    // Read by no loader: the disabled text of page buttons.
    {"OUTLOOK/PAGEBUTTON", "TextDisabled", "100, 100, 100"},
};
// clang-format on

std::optional<std::optional<std::string_view>> FixedIn(std::span<const FixedValue> fixed, std::string_view path,
                                                       std::string_view element)
{
    // The result has two layers. An empty outer optional means no entry, so the caller mixes the
    // value; a filled one around an empty text means the element is dropped; otherwise the text is
    // used as it stands. The first match wins, so a later entry with the same key has no effect.
    for (const FixedValue& value : fixed) {
        if (value.path == path && value.element == element)
            return value.text;
    }
    // This empties the outer optional, whereas returning an empty text from the loop fills the
    // outer one and leaves the inner one empty.
    return std::nullopt;
}

// The values and image elements of a look's text, with `fixed` in place of the mixed values.
Section StyleSections(const StylePalette& palette, std::span<const FixedValue> fixed)
{
    Section style;
    style.name = "STYLE";
    // The rows lead and the fixed table is only looked up, so a fixed entry that matches no row
    // adds nothing. Elements without a row have to be appended afterwards, as DarkSchemeText does.
    for (const ValueRow& row : ValueRows()) {
        const auto value = FixedIn(fixed, row.path, row.element);
        // This tests the outer optional, for no entry, and the next test the inner one, for an
        // entry with text. When both fail nothing is added, and since At is not called, no empty
        // section is left behind either.
        if (!value)
            style.At(row.path).elements.emplace_back(row.element, row.value(palette));
        else if (*value)
            style.At(row.path).elements.emplace_back(row.element, std::string(**value));
    }
    // Must come after the value rows, as elements are written in the order they were added and
    // values are meant to stand ahead of images.
    for (const StyleImageElement& row : kStyleImageElements) {
        Section& section = style.At(row.path);
        if (row.element == "IconSize") {
            // The caption buttons' glyph size is the element itself.
            const StyleImageShape shape = ShapeOf(row);
            // Plain text without a '<', so Write puts it on one line instead of opening a nested
            // block.
            section.elements.emplace_back(row.element, std::to_string(shape.cx) + ", " + std::to_string(shape.cy));
            continue;
        }
        section.elements.emplace_back(row.element, ImageText(row, Depth(row.path) + 2));
    }
    return style;
}

// Starts at depth 0, so STYLE stands at the left margin and its sections are two spaces in.
std::string Written(const Section& style)
{
    std::string out;
    style.Write(out, 0);
    return out;
}
}

// With an empty fixed table every row takes its value from the palette, so a look made this way is
// changed through its palette or the mixes alone.
std::string StyleSchemeText(const StylePalette& palette)
{
    return Written(StyleSections(palette, {}));
}

std::string DarkSchemeText()
{
    // The fixed entries have to go in while the tree is built. Adding them later would leave the
    // mixed element in front of its namesake, and the first one is what a reader finds.
    Section style = StyleSections(kDarkPalette, kDarkFixedValues);
    // These are appended, not substituted, so an entry must not repeat an element its section
    // already has. OUTLOOK/PAGEBUTTON exists by now and gains the entry at its end; the extra
    // sections are created by At.
    for (const FixedValue& value : kDarkLightValues)
        style.At(value.path).elements.emplace_back(value.element, std::string(*value.text));
    for (const DarkLightImage& image : kDarkLightImages) {
        // Null when the image has no flat tile, in which case the text is made from its base image
        // below.
        const FlatBlueImage* tile = FlatTileOf(image);
        const int depth = Depth(image.path) + 2;
        // Both branches take the same depth, so the block lines up whichever source it comes from.
        style.At(image.path)
            .elements.emplace_back(image.element,
                                   tile != nullptr ? FlatTileText(*tile, depth) : ImageText(BaseImageOf(image), depth));
    }
    return Written(style);
}

// Takes no palette and no value rows: apart from the few values set here, the text consists of
// flat tiles.
std::string FlatBlueSchemeText()
{
    Section style;
    style.name = "STYLE";
    // These assignments replace a section's whole element list, so they must run before the loop
    // below, which appends. The other way round, tiles already placed in one of these sections
    // would be lost.
    style.At("VERSION").elements = {{"NUMBER", "2007"}, {"TYPE", "20"}, {"ID_PREFIX", "FLAT_BLUE_"}};
    style.At("DESCRIPTION").elements = {{"NAME", "Flat Blue"}};
    style.At("MENU").elements = {{"BorderSize", "2"}};
    // Tiles appear within a section in table order, behind any values set above, and their
    // sections are created as the paths call for them.
    for (const FlatBlueImage& image : kFlatBlueImages)
        style.At(image.path).elements.emplace_back(image.element, FlatTileText(image, Depth(image.path) + 2));
    return Written(style);
}
}
