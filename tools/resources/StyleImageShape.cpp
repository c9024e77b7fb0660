/*
 * Decides from a style image's identifier and kind what is drawn for it, and which state each
 * image of its strip shows. ShapeOf searches one of two rule tables, one for grids and one for
 * image lists, and returns a copy of the first matching rule's shape. The sequence in that shape
 * is then what StateAt needs to turn an image's index into a state. Nothing here keeps any state,
 * so the order of calls does not matter beyond that.
 */
#include "StyleImageShape.h"

#include <array>

namespace qvtools {

namespace {

// The match may occur anywhere in the identifier, so a rule must stand before any other whose text
// is part of its own: STATUSBAR_BACK_EXT before STATUSBAR_BACK, and both before BACK. The same
// goes for names that contain two matches. IDB_MENU_BTN_DISABLED fits both DISABLED and MENU_BTN,
// and only the order gives it the disabled look.
struct ShapeRule {
    std::string_view match; // a part of the identifier
    StyleImageShape shape;
};

// Margins of zero: list images have no 9-grid, and for a grid's sides this means that it has none.
constexpr Quad kNone{};
constexpr Quad kThree{3, 3, 3, 3};

// clang-format off
constexpr std::array kGridRules{
    ShapeRule{"MAINBORDER_CAPTION", {Shape::Caption, 10, 28, {4, 4, 4, 4}, kNone, StateSequence::ActiveInactive}},
    ShapeRule{"MAINBORDER", {Shape::FrameBorder, 12, 12, {4, 4, 4, 4}, {4, 4, 4, 4}, StateSequence::ActiveInactive}},
    ShapeRule{"MDICHILDBORDER", {Shape::FrameBorder, 12, 12, {4, 4, 4, 4}, {4, 4, 4, 4}, StateSequence::ActiveInactive}},
    ShapeRule{"STATUSBAR_BACK_EXT", {Shape::Tile, 6, 22, {2, 2, 2, 2}, kNone, StateSequence::ActiveInactive, true}},
    ShapeRule{"STATUSBAR_BACK", {Shape::Tile, 6, 22, {2, 2, 2, 2}, kNone, StateSequence::ActiveInactive}},
    ShapeRule{"CAPTION_QA", {Shape::Tile, 8, 24, {2, 2, 2, 2}, kNone, StateSequence::ActiveInactive}},
    ShapeRule{"VERT_SEPARATOR", {Shape::Line, 2, 19, {0, 1, 0, 1}, kNone, StateSequence::NormalFirst}},
    ShapeRule{"TAB_SEP", {Shape::Line, 2, 16, {0, 1, 0, 1}, kNone, StateSequence::NormalFirst}},
    ShapeRule{"SCROLL", {Shape::Button, 12, 12, kThree, kNone, StateSequence::NormalHot}},
    ShapeRule{"DISABLED", {Shape::Button, 20, 20, kThree, kNone, StateSequence::DisabledOnly}},
    ShapeRule{"MENU_ITEM_BACK", {Shape::Button, 20, 20, {2, 2, 2, 2}, kNone, StateSequence::NormalDisabled}},
    ShapeRule{"MENU_BTN", {Shape::Button, 20, 20, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"BORDER", {Shape::Panel, 9, 9, kThree, {1, 1, 1, 1}, StateSequence::NormalFirst}},
    ShapeRule{"TOOLBAR_BTN", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"MENUBAR_BTN", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"RIBBON_BTN_GROUP", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"RIBBON_BTN_NORMAL", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"RIBBON_BTN_MENU", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"STATUS_PANE", {Shape::Button, 22, 22, kThree, kNone, StateSequence::HotFirst}},
    ShapeRule{"PANEL_BACK", {Shape::Tile, 12, 24, kThree, kNone, StateSequence::NormalHot}},
    ShapeRule{"PROGRESS_BACK", {Shape::Panel, 9, 9, kThree, kNone, StateSequence::NormalFirst}},
    ShapeRule{"PROGRESS", {Shape::Tile, 9, 12, {2, 2, 2, 2}, kNone, StateSequence::HotFirst}},
    ShapeRule{"BACK", {Shape::Panel, 9, 9, kThree, kNone, StateSequence::NormalFirst}},
    ShapeRule{"RESIZEBAR", {Shape::Panel, 9, 9, kThree, kNone, StateSequence::NormalFirst}},
    ShapeRule{"QAT", {Shape::Panel, 9, 9, kThree, kNone, StateSequence::NormalFirst}},
    ShapeRule{"ICON", {Shape::Panel, 16, 16, kThree, kNone, StateSequence::NormalFirst}},
    ShapeRule{"", {Shape::Button, 22, 22, kThree, kNone, StateSequence::NormalFirst}},
};

// For caption glyphs and check boxes the sequence has no effect on the picture, because the
// drawing picks those by image index. SYS_BTN_SMALL has to precede SYS_BTN, or the small buttons
// would get 10-pixel glyphs in place of 7-pixel ones.
constexpr std::array kListRules{
    ShapeRule{"SYS_BTN_SMALL", {Shape::CaptionGlyph, 7, 7, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"SYS_BTN", {Shape::CaptionGlyph, 10, 10, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"MARKER_C", {Shape::Check, 16, 16, kNone, kNone, StateSequence::NormalDisabled}},
    ShapeRule{"MARKER_R", {Shape::Radio, 16, 16, kNone, kNone, StateSequence::NormalDisabled}},
    ShapeRule{"BTN_CHECK", {Shape::CheckBox, 13, 13, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"GRIPPER", {Shape::Gripper, 4, 4, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"TEAR", {Shape::Tear, 24, 4, kNone, kNone, StateSequence::NormalHot}},
    ShapeRule{"ICON_HVT", {Shape::ResizeBoth, 12, 12, kNone, kNone, StateSequence::NormalFirst, true}},
    ShapeRule{"ICON_HV", {Shape::ResizeBoth, 12, 12, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"ICON_V", {Shape::ResizeDown, 12, 12, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"SIZEBOX", {Shape::SizeBox, 12, 12, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"PANEBORDER", {Shape::Line, 2, 16, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"SEPARATOR", {Shape::Line, 2, 16, kNone, kNone, StateSequence::NormalFirst}},
    ShapeRule{"LAUNCH_ICON", {Shape::Launcher, 8, 8, kNone, kNone, StateSequence::NormalDisabled}},
    ShapeRule{"", {Shape::Placeholder, 16, 16, kNone, kNone, StateSequence::NormalFirst}},
};
// clang-format on

template <std::size_t N>
StyleImageShape FirstMatch(const std::array<ShapeRule, N>& rules, std::string_view identifier)
{
    for (const ShapeRule& rule : rules) {
        if (identifier.find(rule.match) != std::string_view::npos)
            return rule.shape;
    }
    // An identifier that matches no rule gets the last one's shape, so the general rule has to
    // stay at the end of its table, and a table may not be empty.
    return rules.back().shape;
}

}

StyleImageShape ShapeOf(const StyleImageElement& row)
{
    // The same identifier can give different shapes by kind: one containing PANEBORDER is a framed
    // panel as a grid, through the BORDER rule, but a separator line as a list.
    return row.kind == StyleImageKind::Grid ? FirstMatch(kGridRules, row.identifier)
                                            : FirstMatch(kListRules, row.identifier);
}

// The index counts from 0 and must not be negative, as it would then reach outside the arrays.
// Strips longer than their sequence start over.
State StateAt(StateSequence sequence, int index)
{
    static constexpr State kHotFirst[] = {State::Hot, State::Pressed, State::Checked, State::CheckedHot,
                                          State::Disabled};
    static constexpr State kNormalFirst[] = {State::Normal, State::Hot, State::Pressed, State::Disabled};
    switch (sequence) {
    case StateSequence::HotFirst:
        // Images 5 and 6 are highlighted and pressed again, which suits buttons whose further
        // images show a second part.
        return kHotFirst[index % 5];
    case StateSequence::NormalFirst:
        // This order has no checked states: image 2 is pressed, image 3 already disabled, and
        // image 4 normal again.
        return kNormalFirst[index % 4];
    case StateSequence::NormalHot:
        return index % 2 == 0 ? State::Normal : State::Hot;
    case StateSequence::NormalDisabled:
        return index % 2 == 0 ? State::Normal : State::Disabled;
    case StateSequence::ActiveInactive:
        return index % 2 == 0 ? State::Active : State::Inactive;
    case StateSequence::DisabledOnly:
        // The index is ignored, so however many images the strip has, they all look disabled.
        return State::Disabled;
    }
    return State::Normal;
}

}
