// The styled look's drawing through its style's images. Each hook draws with the renderer or
// image list of its element when the style gave a usable one, and otherwise as the gradient
// look does (no style, 8 bits a pixel or less, or a picture that was missing or damaged).
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/bars/CMenuImages.h"

#include <algorithm>
#include <optional>

namespace {

// Each constant is the index of one style picture, worked out at compile time from its section
// path and element name, so a paint needs no search by name. The hooks pass it to LoadedRenderer
// for stretched pictures or to LoadedImages for fixed-size ones, and a null answer sends the hook
// to the Office2003 base. The paths must match those LoadStyle and LoadRibbon hand to
// m_images.Load.
constexpr std::size_t kStatusBarBack = StyleImageIndex("BARS/STATUSBAR", "BACK");
constexpr std::size_t kStatusBarBackExt = StyleImageIndex("BARS/STATUSBAR", "BACK_EXT");
constexpr std::size_t kStatusBarPaneBorder = StyleImageIndex("BARS/STATUSBAR", "PANEBORDER");
constexpr std::size_t kStatusBarSizeBox = StyleImageIndex("BARS/STATUSBAR", "SIZEBOX");
constexpr std::size_t kMenuItemBack = StyleImageIndex("MENU", "ItemBack");
constexpr std::size_t kMenuItemCheck = StyleImageIndex("MENU", "ItemCheck");
constexpr std::size_t kMenuItemRadio = StyleImageIndex("MENU", "ItemRadio");
constexpr std::size_t kMenuHighlighted = StyleImageIndex("MENU", "Highlighted");
constexpr std::size_t kMenuHighlightedDisabled = StyleImageIndex("MENU", "HighlightedDisabled");
constexpr std::size_t kPopupBorder = StyleImageIndex("BARS/POPUPBAR", "BORDER");
constexpr std::size_t kToolBarButton = StyleImageIndex("BARS/TOOLBAR", "BUTTON");
constexpr std::size_t kToolBarBorder = StyleImageIndex("BARS/TOOLBAR", "BORDER");
constexpr std::size_t kToolBarGripper = StyleImageIndex("BARS/TOOLBAR", "GRIPPER");
constexpr std::size_t kMenuBarButton = StyleImageIndex("BARS/MENUBAR", "BUTTON");
constexpr std::size_t kComboButton = StyleImageIndex("COMBO/BUTTON", "IMAGE");
constexpr std::size_t kStatusPaneButton = StyleImageIndex("RIBBON/STATUS", "PANE_BUTTON");
// Used for a ribbon button outside any group; RibbonButtonRenderer chooses among the four group
// pictures below by the button's place in its group.
constexpr std::size_t kRibbonButtonSmall = StyleImageIndex("RIBBON/PANEL/BUTTONS", "BUTTON_NORMAL_S");
constexpr std::size_t kRibbonGroupFirst = StyleImageIndex("RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_F");
constexpr std::size_t kRibbonGroupMiddle = StyleImageIndex("RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_M");
constexpr std::size_t kRibbonGroupLast = StyleImageIndex("RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_L");
constexpr std::size_t kRibbonGroupSingle = StyleImageIndex("RIBBON/PANEL/BUTTONS", "BUTTON_GROUP_S");
constexpr std::size_t kOutlookPageButton = StyleImageIndex("OUTLOOK/PAGEBUTTON", "BACK");

// The state images of buttons drawn from a strip (toolbar buttons, ribbon buttons, status
// panes): highlighted, pressed, checked, checked and highlighted, disabled checked.
enum ButtonImage : UINT {
    // The values are positions in the picture strip and go to Draw as they stand, so reordering
    // them would show the wrong state. A strip may hold fewer images, which is why callers compare
    // the value with GetImageCount first.
    ImageHighlighted = 0,
    ImagePressed = 1,
    ImageChecked = 2,
    ImageCheckedHighlighted = 3,
    ImageCheckedDisabled = 4,
};

// The state image of a button, or none for a button drawn as the bar.
std::optional<UINT> ButtonImageOf(bool highlighted, bool pressed, bool checked, bool disabled)
{
    // Disabled is tested first, so a disabled button shows neither hover nor press; unless it is
    // checked it gets no picture at all.
    if (disabled)
        return checked ? std::optional<UINT>(ImageCheckedDisabled) : std::nullopt;
    // Pressed comes before checked: a checked button held down shows image 1, not 2 or 3.
    if (pressed)
        return ImagePressed;
    // A checked button under the mouse gives 3, and one away from it gives 2.
    if (checked)
        return highlighted ? ImageCheckedHighlighted : ImageChecked;
    if (highlighted)
        return ImageHighlighted;
    // An empty result is not an error: the caller draws no face, and the bar's background shows
    // through.
    return std::nullopt;
}

// True also proves that the bar is not null, which OnFillBarBackground relies on when it later
// uses the bar without a test.
bool IsStatusBar(const CBasePane* bar)
{
    return bar != nullptr &&
           (bar->IsKindOf(&CMFCStatusBar::kRuntimeClass) || bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass));
}

bool IsDockedToolBar(const CBasePane* bar)
{
    // A menu bar is ruled out by name because it is itself a kind of toolbar and has its own
    // gradient. Background and border both ask this function, so the frame and the gradient inside
    // it are drawn for the same bars.
    return bar != nullptr && bar->IsKindOf(&CMFCToolBar::kRuntimeClass) &&
           !bar->IsKindOf(&CMFCMenuBar::kRuntimeClass) && !bar->IsFloating();
}

// A null button counts as enabled, so hooks called without one draw the normal state.
bool IsDisabled(const CMFCToolBarButton* button)
{
    return button != nullptr && (button->GetStyle() & TBBS_DISABLED) != 0;
}

// Image `index` of `images` centred in `rect`.
void DrawCentred(CDC* dc, CMFCToolBarImages& images, const CRect& rect, int index)
{
    // A 16 pixel wide image in a rectangle 22 wide starting at 10 is drawn at 10 + (22 - 16) / 2 =
    // 13. An image larger than the rectangle gets a negative offset and overhangs it on both
    // sides.
    const CSize size = images.GetImageSize();
    images.Draw(dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2, index);
}

}

// Tries three cases in turn, each of which returns when it has drawn: menu bar, docked toolbar
// with a border picture, status bar with a back picture. Whatever fits none of them, a null dc
// included, reaches the base call near the end.
void CMFCVisualManagerOffice2007::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                                                      BOOL nonClientArea)
{
    // The menu bar has a gradient of its own: across its thickness, light at the top (or the left
    // column of a vertical bar) and dark at the bottom (or the right column).
    if (DrawsStyle() && dc != nullptr && bar != nullptr && bar->IsKindOf(&CMFCMenuBar::kRuntimeClass) &&
        !rectClient.IsRectEmpty()) {
        // A floating menu bar gets one flat colour. Docked bars use separate colour pairs for the
        // two orientations, and the last argument of Gradient2003 turns the gradient to run from
        // left to right.
        if (bar->IsFloating())
            dc->FillSolidRect(&rectClient, m_clrMenuBarGradientLight);
        else if (bar->IsHorizontal())
            Gradient2003(dc, rectClient, m_clrMenuBarGradientLight, m_clrMenuBarGradientDark, false);
        else
            Gradient2003(dc, rectClient, m_clrMenuBarGradientVertLight, m_clrMenuBarGradientVertDark, true);
        return;
    }
    // A docked toolbar's border picture frames its gradient, which runs from the light colour on
    // the first row inside the frame to the dark colour on the last (the whole bar is filled
    // first, for whatever the frame's corners leave showing). The frame's edges are those the
    // picture draws in this rectangle: its sides, else its corners, shrunk to fit.
    CMFCControlRenderer* border = IsDockedToolBar(bar) ? LoadedRenderer(kToolBarBorder) : nullptr;
    // With no border picture the toolbar falls through: it is not a status bar either, so back
    // stays null and the base fills it.
    if (dc != nullptr && border != nullptr) {
        CMFCVisualManagerOffice2003::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
        CRect inside = rectClient;
        inside.DeflateRect(border->GridSizesIn(rectClient).sides);
        // Skipped when the frame leaves no room, or has no thickness here and the second fill
        // would repeat the first. With sides of 2, a bar of 200 by 26 at the origin gives an
        // inside from (2, 2) to (198, 24), so the gradient starts on row 2 and ends on row 23.
        if (!inside.IsRectEmpty() && inside != rectClient)
            CMFCVisualManagerOffice2003::OnFillBarBackground(dc, bar, inside, rectClip, nonClientArea);
        return;
    }
    CMFCControlRenderer* back = IsStatusBar(bar) ? LoadedRenderer(kStatusBarBack) : nullptr;
    // back is null for every bar that is not a status bar, so past this test bar is known to be a
    // status bar and can be used without a null check.
    if (dc == nullptr || back == nullptr || rectClient.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
        return;
    }
    back->Draw(dc, rectClient);
    // The extended part of a ribbon status bar has a back of its own.
    CRect extended;
    // Drawn after the main back because it covers part of it. GetExtendedArea's rectangle is used
    // only when the call returns true, and without a picture of its own the extended part keeps
    // the main back.
    if (bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass) &&
        static_cast<CMFCRibbonStatusBar*>(bar)->GetExtendedArea(extended) && !extended.IsRectEmpty()) {
        if (CMFCControlRenderer* backExt = LoadedRenderer(kStatusBarBackExt))
            backExt->Draw(dc, extended);
    }
}

// With a picture, a pane has no box around it, only a separator at its right edge.
void CMFCVisualManagerOffice2007::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id,
                                                           UINT style)
{
    CMFCToolBarImages* border = LoadedImages(kStatusBarPaneBorder);
    if (dc == nullptr || border == nullptr) {
        CMFCVisualManagerOffice2003::OnDrawStatusBarPaneBorder(dc, bar, rectPane, id, style);
        return;
    }
    // A pane without borders returns here without calling the base, so nothing is drawn for it.
    if ((style & SBPS_NOBORDERS) != 0 || rectPane.IsRectEmpty())
        return;
    // The separator stands at the pane's right edge, centred on its height.
    const CSize size = border->GetImageSize();
    // For a pane ending at 100 and a picture 2 wide, x is 98, so the separator takes up the pane's
    // own last two columns.
    border->Draw(dc, rectPane.right - size.cx, rectPane.top + (rectPane.Height() - size.cy) / 2, 0);
}

void CMFCVisualManagerOffice2007::OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox)
{
    CMFCToolBarImages* sizeBox = LoadedImages(kStatusBarSizeBox);
    if (dc == nullptr || sizeBox == nullptr) {
        CMFCVisualManagerOffice2003::OnDrawStatusBarSizeBox(dc, bar, rectSizeBox);
        return;
    }
    // In the bottom right corner, where the grip is dragged from.
    const CSize size = sizeBox->GetImageSize();
    // Placed by the right and bottom edges: with the corner at (400, 300), a 12 pixel picture
    // starts at (388, 288). A picture larger than the box grows up and to the left, never past the
    // corner.
    sizeBox->Draw(dc, rectSizeBox.right - size.cx, rectSizeBox.bottom - size.cy, 0);
}

void CMFCVisualManagerOffice2007::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect,
                                                      COLORREF& textColor)
{
    // The two states have separate pictures and fall back separately: a style that gives only the
    // normal one still has its disabled items highlighted by the base.
    CMFCControlRenderer* highlight = LoadedRenderer(IsDisabled(button) ? kMenuHighlightedDisabled : kMenuHighlighted);
    if (dc == nullptr || highlight == nullptr) {
        CMFCVisualManagerOffice2003::OnHighlightMenuItem(dc, button, rect, textColor);
        return;
    }
    highlight->Draw(dc, rect);
    // The text colour is replaced only on this path, to go with the picture just drawn; on the
    // other path it is left to the base.
    textColor = IsDisabled(button) ? m_clrMenuTextDisabled : GetHighlightedMenuItemTextColor(button);
}

// The back and the mark are independent, and a style may give either one alone. The base draws
// everything only when both are missing.
void CMFCVisualManagerOffice2007::OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight,
                                                  BOOL isRadio)
{
    CMFCControlRenderer* back = LoadedRenderer(kMenuItemBack);
    CMFCToolBarImages* mark = LoadedImages(isRadio ? kMenuItemRadio : kMenuItemCheck);
    if (dc == nullptr || (back == nullptr && mark == nullptr)) {
        CMFCVisualManagerOffice2003::OnDrawMenuCheck(dc, button, rect, highlight, isRadio);
        return;
    }
    // Normal and disabled states, in both the back and the marks.
    const int state = IsDisabled(button) ? 1 : 0;
    if (back != nullptr) {
        // The back is kept one pixel inside the item's rectangle, while the mark is centred in the
        // whole of it.
        CRect backRect = rect;
        backRect.DeflateRect(1, 1);
        // The state is limited to the last image: with a single image, a disabled item gets min(1,
        // 0) = 0, the normal one.
        back->Draw(dc, backRect, static_cast<UINT>(std::min<int>(state, static_cast<int>(back->GetImageCount()) - 1)));
    }
    // The mark goes on after the back, which would otherwise cover it. When the style has a back
    // but no mark, the base draws its check on top of the styled back.
    if (mark != nullptr)
        DrawCentred(dc, *mark, rect, std::min(state, mark->GetCount() - 1));
    else
        CMFCVisualManagerOffice2003::OnDrawMenuCheck(dc, button, rect, highlight, isRadio);
}

void CMFCVisualManagerOffice2007::OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton,
                                                       BOOL highlight, BOOL disabled)
{
    // The same picture as in OnDrawMenuCheck, so checked items with an image and those with a mark
    // look alike. Once it is loaded, an item that is not highlighted gets nothing here.
    CMFCControlRenderer* back = LoadedRenderer(kMenuItemBack);
    if (dc == nullptr || back == nullptr) {
        CMFCVisualManagerOffice2003::OnDrawMenuItemButton(dc, button, rectButton, highlight, disabled);
        return;
    }
    // The frame of a checked item's image: the check back's edges around the image.
    if (highlight && !rectButton.IsRectEmpty())
        back->DrawFrame(dc, rectButton, disabled && back->GetImageCount() > 1 ? 1 : 0);
}

void CMFCVisualManagerOffice2007::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect)
{
    CMFCControlRenderer* border = LoadedRenderer(kPopupBorder);
    if (dc == nullptr || border == nullptr || rect.IsRectEmpty()) {
        // The fallback is this class's own drawing from colours, not the base hook as elsewhere in
        // these methods.
        DrawMenuBorderColours(dc, menu, rect);
        return;
    }
    // Only the edges are drawn, so what the menu has already painted inside them stays.
    border->DrawFrame(dc, rect);
}

void CMFCVisualManagerOffice2007::OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect,
                                                       AFX_BUTTON_STATE state)
{
    // The button's parent window decides which picture is used; a null button, or one with no
    // parent yet, counts as a toolbar button.
    const bool onMenuBar = button != nullptr && button->GetParentWnd() != nullptr &&
                           button->GetParentWnd()->IsKindOf(&CMFCMenuBar::kRuntimeClass);
    CMFCControlRenderer* renderer = LoadedRenderer(onMenuBar ? kMenuBarButton : kToolBarButton);
    if (dc == nullptr || renderer == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    if (onMenuBar) {
        // Highlighted, pressed (its menu open).
        if (state != ButtonsIsRegular)
            renderer->Draw(dc, rect, state == ButtonsIsPressed && renderer->GetImageCount() > 1 ? 1 : 0);
        // Menu bar buttons stop here: their picture has its own two states, and the checked and
        // disabled styles are not looked at.
        return;
    }
    // Hover and press come from the state argument, but checked and disabled are read from the
    // button's own style bits.
    const bool checked = button != nullptr && (button->GetStyle() & TBBS_CHECKED) != 0;
    const auto image = ButtonImageOf(state == ButtonsIsHighlighted, state == ButtonsIsPressed, checked, IsDisabled(button));
    // A state the strip has no image for is left undrawn, not replaced by another. In a strip of
    // three, a checked button under the mouse needs image 3 and so shows only the bar.
    if (image && *image < renderer->GetImageCount())
        renderer->Draw(dc, rect, *image);
}

void CMFCVisualManagerOffice2007::OnFillOutlookPageButton(CDC* dc, const CRect& rect, BOOL highlighted, BOOL pressed,
                                                          COLORREF& textColor)
{
    CMFCControlRenderer* renderer = LoadedRenderer(kOutlookPageButton);
    // The base is called for its drawing only: any text colour it sets is replaced below by the
    // style's, which SetStyleDefaults has set to the bar text colour for styles that name none.
    if (renderer == nullptr)
        CMFCVisualManagerOffice2003::OnFillOutlookPageButton(dc, rect, highlighted, pressed, textColor);
    else if (dc != nullptr && !rect.IsRectEmpty()) {
        // The picture's states: normal, highlighted, pressed, highlighted and pressed.
        const UINT image = (highlighted ? 1u : 0u) + (pressed ? 2u : 0u);
        // The two flags add up to the index, so highlighted and pressed together give 1 + 2 = 3.
        // In a picture of three images that is out of range and image 0 is shown.
        renderer->Draw(dc, rect, image < renderer->GetImageCount() ? image : 0);
    }
    // Pressed wins over highlighted for the text, though the picture has an image for both
    // together.
    if (pressed)
        textColor = m_outlook.pageButtonTextPressed;
    else if (highlighted)
        textColor = m_outlook.pageButtonTextHighlighted;
    else
        textColor = m_outlook.pageButtonTextNormal;
}

void CMFCVisualManagerOffice2007::OnDrawBarBorder(CDC* dc, CBasePane* bar, CRect& rect)
{
    // The same test and picture as in OnFillBarBackground, which laid the gradient inside this
    // frame's sides.
    CMFCControlRenderer* border = IsDockedToolBar(bar) ? LoadedRenderer(kToolBarBorder) : nullptr;
    if (dc == nullptr || border == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawBarBorder(dc, bar, rect);
        return;
    }
    border->DrawFrame(dc, rect);
}

void CMFCVisualManagerOffice2007::OnDrawBarGripper(CDC* dc, CRect rectGripper, BOOL horizontal, CBasePane* bar)
{
    CMFCToolBarImages* gripper = LoadedImages(kToolBarGripper);
    if (dc == nullptr || gripper == nullptr || rectGripper.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawBarGripper(dc, rectGripper, horizontal, bar);
        return;
    }
    // The dots repeat along the gripper: down a horizontal bar's, across a vertical bar's.
    const int index = !horizontal && gripper->GetCount() > 1 ? 1 : 0;
    const CSize size = gripper->GetImageSize();
    if (horizontal) {
        const int x = rectGripper.left + (rectGripper.Width() - size.cx) / 2;
        // Only whole pictures are drawn, so the run may stop short of the end. From 3 to 25 with a
        // picture 4 high, y takes 3, 7, 11, 15 and 19; at 23 the next would end at 27, and the
        // last two rows stay bare.
        for (int y = rectGripper.top; y + size.cy <= rectGripper.bottom; y += size.cy)
            gripper->Draw(dc, x, y, index);
    } else {
        // The same run turned on its side: centred on the height, stepping by the picture's width.
        const int y = rectGripper.top + (rectGripper.Height() - size.cy) / 2;
        for (int x = rectGripper.left; x + size.cx <= rectGripper.right; x += size.cx)
            gripper->Draw(dc, x, y, index);
    }
}

void CMFCVisualManagerOffice2007::OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown,
                                                        BOOL highlighted, CMFCToolBarComboBoxButton* button)
{
    CMFCControlRenderer* renderer = LoadedRenderer(kComboButton);
    if (dc == nullptr || renderer == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawComboDropButton(dc, rect, disabled, droppedDown, highlighted, button);
        return;
    }
    // The face must come before the arrow, which is drawn over it. The arrow is always the common
    // menu glyph, grey when disabled, and not part of the style's picture.
    DrawComboDropButtonFace(dc, rect, *renderer, disabled, droppedDown, highlighted);
    CMenuImages::Draw(dc, CMenuImages::IdArrowDown, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

// The drop button's face from the style's picture, whose images are normal, highlighted, pressed
// and disabled; a picture with fewer images shows its first for the states it lacks.
void CMFCVisualManagerOffice2007::DrawComboDropButtonFace(CDC* dc, CRect rect, CMFCControlRenderer& face, BOOL disabled,
                                                          BOOL dropped, BOOL hot)
{
    // Disabled beats dropped down, which beats hot: an open list under the mouse still shows image
    // 2.
    UINT state = disabled ? 3U : dropped ? 2U : hot ? 1U : 0U;
    if (state >= face.GetImageCount())
        state = 0;
    face.Draw(dc, rect, state);
}

void CMFCVisualManagerOffice2007::OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl,
                                                       BOOL highlighted, BOOL pressed, BOOL disabled)
{
    // Tab close buttons have no picture of their own and borrow the toolbar button's.
    CMFCControlRenderer* renderer = LoadedRenderer(kToolBarButton);
    if (dc == nullptr || renderer == nullptr || rect.IsRectEmpty()) {
        CMFCVisualManagerOffice2003::OnDrawTabCloseButton(dc, rect, tabCtrl, highlighted, pressed, disabled);
        return;
    }
    // Drawn as a toolbar button under the cross.
    const auto image = ButtonImageOf(highlighted != FALSE, pressed != FALSE, false, disabled != FALSE);
    if (image && *image < renderer->GetImageCount())
        renderer->Draw(dc, rect, *image);
    // The cross is drawn in every state, even when no face was: a disabled button is just a grey
    // cross on the tab.
    CMenuImages::Draw(dc, CMenuImages::IdClose, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

// Both fills the face and returns the text colour to write over it. With a picture loaded, the
// drop-down arrow and system button flags make no difference.
COLORREF CMFCVisualManagerOffice2007::OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed,
                                                             BOOL highlighted, BOOL disabled, BOOL hasDropDownArrow,
                                                             BOOL isSysButton)
{
    CMFCControlRenderer* renderer = LoadedRenderer(kToolBarButton);
    if (renderer == nullptr) {
        return CMFCVisualManagerOffice2003::OnFillCaptionBarButton(dc, bar, rect, pressed, highlighted, disabled,
                                                                   hasDropDownArrow, isSysButton);
    }
    const auto image = ButtonImageOf(highlighted != FALSE, pressed != FALSE, false, disabled != FALSE);
    // A null dc or an empty rectangle skips only the drawing; the caller still gets its text
    // colour.
    if (dc != nullptr && image && *image < renderer->GetImageCount() && !rect.IsRectEmpty())
        renderer->Draw(dc, rect, *image);
    return disabled ? m_clrToolBarBtnTextDisabled : m_captionBar.textNormal;
}

COLORREF CMFCVisualManagerOffice2007::OnFillRibbonButton(CDC* dc, CMFCRibbonButton* button)
{
    // RibbonButtonRenderer accepts null and answers null, so it can be called before the button is
    // tested.
    CMFCControlRenderer* renderer = RibbonButtonRenderer(button);
    if (button == nullptr || renderer == nullptr)
        return CMFCVisualManagerOffice2003::OnFillRibbonButton(dc, button);
    const CRect rect = button->GetRect();
    const auto image = ButtonImageOf(button->IsHighlighted() != FALSE, button->IsPressed() != FALSE,
                                     button->IsChecked() != FALSE, button->IsDisabled() != FALSE);
    if (dc != nullptr && image && *image < renderer->GetImageCount() && !rect.IsRectEmpty())
        renderer->Draw(dc, rect, *image);
    // A status bar pane is also a ribbon button but stands on the status bar, so it must be picked
    // out before the panel colours are considered.
    if (button->IsKindOf(&CMFCRibbonStatusBarPane::kRuntimeClass))
        return GetRibbonStatusBarTextColor(button);
    // The style's panel section is read without a disabled text colour, so the category's serves
    // for buttons too.
    if (button->IsDisabled())
        return m_ribbon.categoryTextDisabled;
    return button->IsHighlighted() ? m_ribbon.panelTextHighlighted : m_ribbon.panelTextNormal;
}

void CMFCVisualManagerOffice2007::OnDrawRibbonButtonBorder(CDC* dc, CMFCRibbonButton* button)
{
    // A button drawn from the style's images has its border in them.
    if (RibbonButtonRenderer(button) == nullptr)
        CMFCVisualManagerOffice2003::OnDrawRibbonButtonBorder(dc, button);
}

COLORREF CMFCVisualManagerOffice2007::GetRibbonStatusBarTextColor(CMFCRibbonBaseElement* element)
{
    if (!DrawsStyle())
        return CMFCVisualManagerOffice2003::GetRibbonStatusBarTextColor(element);
    // A null element gets the normal text colour.
    return element != nullptr && element->IsDisabled() ? m_clrStatusBarTextDisabled : m_clrStatusBarText;
}

// Chooses the picture by where the button stands. OnFillRibbonButton and OnDrawRibbonButtonBorder
// both ask here, so face and border agree on whether the style draws the button.
CMFCControlRenderer* CMFCVisualManagerOffice2007::RibbonButtonRenderer(CMFCRibbonButton* button)
{
    if (button == nullptr)
        return nullptr;
    // Panes have their own picture wherever they stand, so this comes before any question about
    // groups.
    if (button->IsKindOf(&CMFCRibbonStatusBarPane::kRuntimeClass))
        return LoadedRenderer(kStatusPaneButton);
    CMFCRibbonButtonsGroup* group = button->GetParentGroup();
    // An empty group is treated as no group.
    if (group == nullptr || group->GetCount() == 0)
        return LoadedRenderer(kRibbonButtonSmall);
    // A button in a group is drawn as the group's first, middle, last or only one.
    const int count = group->GetCount();
    int position = 0;
    // If the group does not list the button, position ends equal to count, and the last line then
    // gives it the group's last picture.
    while (position < count && group->GetButton(position) != button)
        ++position;
    // Must come before the test for position 0, which is also true of an only button. In a group
    // of three, positions 0, 1 and 2 give first, middle and last.
    if (count == 1)
        return LoadedRenderer(kRibbonGroupSingle);
    if (position == 0)
        return LoadedRenderer(kRibbonGroupFirst);
    return LoadedRenderer(position >= count - 1 ? kRibbonGroupLast : kRibbonGroupMiddle);
}
