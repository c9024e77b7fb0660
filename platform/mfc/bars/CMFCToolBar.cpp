// The toolbar's buttons, creation, loading, mouse tracking and commands.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"

#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/docking/PaneDragLoop.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string>

const CRuntimeClass CMFCBaseToolBar::kRuntimeClass = RuntimeClassFor<CMFCBaseToolBar, CPane>("CMFCBaseToolBar");


const CRuntimeClass CMFCToolBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCToolBar, CMFCBaseToolBar>("CMFCToolBar");

namespace {

// The value matters less than the call behind it: the initialiser runs the registration at program
// start, after kRuntimeClass, which stands higher in the same file and is therefore initialised
// first.
const bool g_toolBarRegistered = AfxClassInit(&CMFCToolBar::kRuntimeClass);

// A new button of `button`'s class, for a copy of it. A class that cannot be created is a fault
// of the program's, raised rather than dropping the button unseen.
std::unique_ptr<CMFCToolBarButton> NewButtonLike(const CMFCToolBarButton& button)
{
    // The class comes from the object and not from the static type, so a copy of a derived button
    // is of the derived class too. The result is a fresh button; the caller still has to run
    // CopyFrom on it.
    return CreateObjectOrThrow<CMFCToolBarButton>(button.GetRuntimeClass(),
                                                  std::string("button class ") + button.GetRuntimeClass()->m_lpszClassName);
}

// A button's update request: the handler's answers change the button's style bits and text.
class ToolBarCmdUI : public CCmdUI {
public:
    // The three style answers share one pattern: read the button's bits, change the ones
    // concerned, and hand the whole word to SetButtonStyle. They rely on m_pOther being the
    // toolbar and m_nIndex a position in it, which UpdateButtonsFrom sets before each DoUpdate.
    void Enable(BOOL on) override
    {
        // Set before the lookup, so the answer is recorded even when no button stands at the
        // index.
        m_bEnableChanged = TRUE;
        auto* bar = static_cast<CMFCToolBar*>(m_pOther);
        CMFCToolBarButton* button = bar->GetButton(static_cast<int>(m_nIndex));
        if (button == nullptr)
            return;
        UINT style = button->GetStyle() & ~TBBS_DISABLED;
        if (!on)
            style |= TBBS_DISABLED;
        // SetButtonStyle returns early for an unchanged style, so repeated idle passes with the
        // same answer cause no repainting.
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    // 1 is checked, 2 is indeterminate, and any other value leaves both bits off. Both are cleared
    // first because they exclude each other: a checked button given 2 loses TBBS_CHECKED and gains
    // TBBS_INDETERMINATE.
    void SetCheck(int check) override
    {
        auto* bar = static_cast<CMFCToolBar*>(m_pOther);
        CMFCToolBarButton* button = bar->GetButton(static_cast<int>(m_nIndex));
        if (button == nullptr)
            return;
        // The check is a state of its own: TBBS_PRESSED is the pointer holding the button down,
        // which the bar sets while it draws; menu items and the looks read TBBS_CHECKED.
        UINT style = button->GetStyle() & ~(TBBS_INDETERMINATE | TBBS_CHECKED);
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetRadio(BOOL on) override
    {
        SetCheck(on ? 1 : 0);
        // A menu item shows a chosen radio item as a dot rather than a tick.
        auto* bar = static_cast<CMFCToolBar*>(m_pOther);
        // A dynamic_cast of a null pointer gives null, so an index without a button is skipped
        // here just like a button that is no menu button.
        if (auto* item = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(static_cast<int>(m_nIndex)));
            item != nullptr && on)
            item->SetRadio();
    }
    void SetText(LPCWSTR text) override
    {
        auto* bar = static_cast<CMFCToolBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        // The comparison keeps the idle pass cheap: a handler may give the same text each time,
        // and without the test each pass would lay the bar out again. A new text does need the
        // layout, since SetButtonText merely stores it.
        if (text != nullptr && bar->GetButtonText(index) != text) {
            bar->SetButtonText(index, text);
            bar->AdjustLayout();
        }
    }
};

}

const MessageMap* CMFCToolBar::GetThisMessageMap()
{
    // The standard messages are template arguments because their numbers are compile-time
    // constants. A registered message gets its number at run time, so AFX_WM_UPDATETOOLTIPS is
    // passed as a function argument instead.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCToolBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCToolBar::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CMFCToolBar::OnSize>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCToolBar::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCToolBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCToolBar::OnLButtonUp>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCToolBar::OnLButtonDblClk>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CMFCToolBar::OnMouseLeave>(),
        WindowMessageEntry<WM_CANCELMODE, &CMFCToolBar::OnCancelMode>(),
        WindowMessageEntry<WM_PAINT, &CMFCToolBar::OnPaint>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CMFCToolBar::OnIdleUpdateCmdUI>(),
        RegisteredMessageEntry<&CMFCToolBar::OnUpdateToolTips>(AFX_WM_UPDATETOOLTIPS),
    };
    // The first member links to the base class's map, which is where messages without an entry
    // here are looked up. A new handler needs its entry above; declaring the method is not enough.
    static constexpr MessageMap map{&CMFCBaseToolBar::GetThisMessageMap, entries};
    return &map;
}

CMFCToolBar::CMFCToolBar() = default;

// During this destructor virtual calls end at this class, so the messages sent by DestroyWindow no
// longer reach overrides of a derived bar. The buttons are released last, so handlers running
// during the destruction still find the list intact.
CMFCToolBar::~CMFCToolBar()
{
    // The window goes while the object is still a toolbar, so that its tip goes with it.
    if (m_hWnd != nullptr)
        DestroyWindow();
    CTooltipManager::DeleteToolTip(m_pToolTip);
    ReleaseButtons();
}

// Empties the list and resets what refers into it: the customise pointer, which does not own its
// button, and the two indexes. RemoveAllButtons builds on this and puts the customise button back
// afterwards.
void CMFCToolBar::ReleaseButtons()
{
    m_Buttons.clear();
    m_pCustomizeBtn = nullptr;
    m_iHighlighted = -1;
    // A press held on a button that goes holds the mouse no more.
    if (std::exchange(m_iButtonCapture, -1) >= 0 && m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ReleaseCapture();
}

// --- Creation -------------------------------------------------------------------------------------------

BOOL CMFCToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // One pixel of border on each side. The flat style is passed for the signature's sake:
    // CreateEx leaves its control style parameter unnamed and does not read it.
    return CreateEx(parent, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), id);
}

BOOL CMFCToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect borders, UINT id)
{
    // Refused before any member changes, so a failed call of this kind leaves the bar's borders as
    // they were.
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    // The borders are stored before the window is made, so they are in place for messages that
    // arrive during creation. Negative values count as 0.
    m_cxLeftBorder = std::max(0, static_cast<int>(borders.left));
    m_cyTopBorder = std::max(0, static_cast<int>(borders.top));
    m_cxRightBorder = std::max(0, static_cast<int>(borders.right));
    m_cyBottomBorder = std::max(0, static_cast<int>(borders.bottom));
    // A style that names no edge gets the top one; a style with any alignment bit is left alone.
    if ((style & CBRS_ALIGN_ANY) == 0)
        style |= CBRS_ALIGN_TOP;
    // Bars float and dock unless a derived bar says otherwise; they never resize by dragging.
    if (!CPane::CreateEx(0, nullptr, style, CRect{0, 0, 0, 0}, parent, id, AFX_CBRS_FLOAT))
        return FALSE;
    // GetCommandTarget falls back to this owner, so without it a bar that does not route through
    // its frame would take its commands to whatever owner it had before.
    SetOwner(parent);
    return TRUE;
}

int CMFCToolBar::OnCreate(CREATESTRUCTW*)
{
    EnableActiveAccessibility();
    // Without CBRS_TOOLTIPS no tip is made here, which is why RelayToToolTip tests the pointer
    // first.
    if ((m_dwStyle & CBRS_TOOLTIPS) != 0)
        CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_TOOLBAR);
    // 0 lets the creation go on; -1 from WM_CREATE would make Windows destroy the new window.
    return 0;
}

void CMFCToolBar::OnDestroy()
{
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // A floating bar whose window goes must not stay listed in its frame either.
    ForgetFloatingFrame();
    Default();
}

// Works in two stages: first the images, then the buttons. Each failure returns during the first
// stage, before RemoveAllButtons, so the bar keeps its old buttons when the resource or its bitmap
// cannot be loaded. Locked images go into sets of the bar's own; the others join the image
// collection, where GetCmdImage finds them by command.
BOOL CMFCToolBar::LoadToolBar(UINT resourceId, UINT, UINT, BOOL locked, UINT, UINT, UINT)
{
    const auto resource = platform::ReadToolBarResource(nullptr, resourceId);
    if (!resource)
        return FALSE;
    const CSize imageSize{resource->imageWidth, resource->imageHeight};
    if (locked) {
        CMFCToolBarImages strip;
        // A locked size set earlier wins over the size in the resource, so the first attempt cuts
        // the bitmap at that size.
        strip.SetImageSize(m_sizeImageLocked.cx > 0 ? m_sizeImageLocked : imageSize);
        if (!strip.Load(resourceId))
            return FALSE;
        // Sizes set beforehand that the bitmap was not drawn at: the bitmap is cut by the
        // resource's size and scaled to them.
        const auto buttons = static_cast<int>(std::count_if(resource->items.begin(), resource->items.end(),
                                                            [](UINT command) { return command != 0; }));
        // Too few images for the commands is the sign of a wrong cut. Take a bitmap of ten 16 x 16
        // images, 160 pixels wide, and a locked size of 24 x 24: cut at 24 it holds 6 whole images
        // for 10 commands. Cut at 16 it gives all 10, which are then scaled by 24 / 16 = 1.5.
        if (m_sizeImageLocked.cx > 0 && m_sizeImageLocked != imageSize && strip.GetCount() < buttons) {
            CMFCToolBarImages original;
            original.SetImageSize(imageSize);
            if (original.Load(resourceId) && original.GetCount() > strip.GetCount() &&
                original.SmoothResize(static_cast<double>(m_sizeImageLocked.cx) / imageSize.cx)) {
                // The scale factor comes from the widths alone, so the wanted size is set
                // explicitly before the images replace the first cut.
                original.SetImageSize(m_sizeImageLocked);
                original.CopyTo(strip);
            }
        }
        // The bar's own set is replaced after loading has succeeded, so a failed load keeps the
        // earlier images. Disabled images from an earlier load would not belong to the new strip
        // and are dropped.
        strip.CopyTo(m_ImagesLocked);
        m_DisabledImagesLocked.Clear();
        m_bLocked = TRUE;
        // With no size set beforehand the first locked load fixes it, and a button becomes 6
        // pixels larger each way: 16 x 15 images give 22 x 21 buttons. Later loads then find a
        // size set and scale to it if needed.
        if (m_sizeImageLocked.cx <= 0) {
            m_sizeImageLocked = m_ImagesLocked.GetImageSize();
            m_sizeButtonLocked = m_sizeImageLocked + CSize{6, 6};
        }
    } else {
        // The collection has to hold the images before the loop below runs, because each unlocked
        // button asks GetCmdImage for its index there.
        if (!AddToolBarForImageCollection(resourceId))
            return FALSE;
        m_bLocked = FALSE;
    }
    // The images follow the buttons in order; separators have none.
    RemoveAllButtons();
    // Counts commands, not items: for the items 100, 0, 101 the locked buttons get images 0 and 1,
    // and the 0 becomes a separator without using an image up.
    int image = 0;
    for (const UINT command : resource->items) {
        if (command == 0) {
            InsertSeparator();
            continue;
        }
        InsertButtonAt(
            std::make_unique<CMFCToolBarButton>(command, locked ? image : GetCmdImage(command), nullptr, FALSE, locked),
            -1);
        ++image;
    }
    MoveCustomizeButtonLast();
    AdjustLayout();
    return TRUE;
}

// --- Buttons --------------------------------------------------------------------------------------------

CMFCToolBarButton* CMFCToolBar::GetButton(int index) const
{
    // Null for any index outside the list, -1 included. Callers use this to pass on the result of
    // HitTest or m_iHighlighted without testing it first.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_Buttons[static_cast<std::size_t>(index)].get();
}

// The step the inserting methods share. `button` must not be null, as it is used without a test.
// An index below 0 or beyond the end means append; the customise button gets no special place
// here, that rule is in InsertButton.
int CMFCToolBar::InsertButtonAt(std::unique_ptr<CMFCToolBarButton> button, int index)
{
    if (index < 0 || index > GetCount())
        index = GetCount();
    // Taken before the move, which leaves `button` null. The button learns of its bar after it is
    // in the list, so a lookup from within OnChangeParentWnd finds it.
    CMFCToolBarButton* inserted = button.get();
    m_Buttons.insert(m_Buttons.begin() + index, std::move(button));
    inserted->OnChangeParentWnd(this);
    // Both indexes must go on naming the same buttons: with button 2 highlighted, an insertion at
    // 1 makes it 3. The value -1 stays as it is, because `index` is at least 0 by now.
    if (m_iHighlighted >= index)
        ++m_iHighlighted;
    if (m_iButtonCapture >= index)
        ++m_iButtonCapture;
    return index;
}

void CMFCToolBar::MoveCustomizeButtonLast()
{
    // ButtonToIndex compares addresses, so a null customise pointer matches nothing and the method
    // does nothing. Moving the owner around leaves the button at its address, which keeps
    // m_pCustomizeBtn valid.
    const int index = ButtonToIndex(m_pCustomizeBtn);
    if (index >= 0 && index + 1 != GetCount()) {
        std::unique_ptr<CMFCToolBarButton> customize = std::move(m_Buttons[static_cast<std::size_t>(index)]);
        m_Buttons.erase(m_Buttons.begin() + index);
        m_Buttons.push_back(std::move(customize));
    }
}

// Takes ownership of the button at once, so callers hand over a newly allocated one and must not
// delete it. Returns the position it got, or -1 for null.
int CMFCToolBar::InsertButton(CMFCToolBarButton* taken, int index)
{
    std::unique_ptr<CMFCToolBarButton> button(taken);
    if (button == nullptr)
        return -1;
    // Nothing goes after the customise button.
    if (m_pCustomizeBtn != nullptr && button.get() != m_pCustomizeBtn) {
        // With the customise button last of 4 buttons, `last` is 3: an index of -1, 3 or 9 becomes
        // 3, and the insertion pushes the customise button to 4.
        const int last = GetCount() - 1;
        if (index < 0 || index > last)
            index = last;
    }
    return InsertButtonAt(std::move(button), index);
}

int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, INT_PTR index)
{
    // The caller keeps its button; the bar gets a copy of the same class. If creating or copying
    // raises, the unique_ptr frees the copy and the list has not changed yet.
    std::unique_ptr<CMFCToolBarButton> copy = NewButtonLike(button);
    copy->CopyFrom(button);
    const int at = InsertButton(copy.release(), static_cast<int>(index));
    if (at < 0)
        return -1;
    return at;
}

int CMFCToolBar::InsertSeparator(INT_PTR index)
{
    auto* separator = new CMFCToolBarButton;
    separator->SetStyle(TBBS_SEPARATOR);
    return InsertButton(separator, static_cast<int>(index));
}

BOOL CMFCToolBar::RemoveButton(int index)
{
    if (GetButton(index) == nullptr)
        return FALSE;
    // Moved into a local owner so that the button outlives its place in the list: it is still
    // compared and notified below, and is deleted when the method returns.
    const std::unique_ptr<CMFCToolBarButton> button = std::move(m_Buttons[static_cast<std::size_t>(index)]);
    m_Buttons.erase(m_Buttons.begin() + index);
    if (button.get() == m_pCustomizeBtn)
        m_pCustomizeBtn = nullptr;
    // The highlight goes with its button or moves down with it: with button 4 highlighted,
    // removing 2 leaves 3, and removing 4 leaves -1.
    if (m_iHighlighted == index)
        m_iHighlighted = -1;
    else if (m_iHighlighted > index)
        --m_iHighlighted;
    if (m_iButtonCapture == index) {
        // Reset before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED at
        // once and a handler should not find the index of a button that is gone.
        m_iButtonCapture = -1;
        if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
            ReleaseCapture();
    } else if (m_iButtonCapture > index) {
        --m_iButtonCapture;
    }
    button->OnChangeParentWnd(nullptr);
    return TRUE;
}

void CMFCToolBar::RemoveAllButtons()
{
    // The customise button stays: it belongs to the bar, not to its button list.
    CMFCCustomizeButton* customize = m_pCustomizeBtn;
    // Holds the customise button while ReleaseButtons clears the list. That call also nulls
    // m_pCustomizeBtn, hence the separate copy of the pointer, which is put back together with the
    // button.
    std::unique_ptr<CMFCToolBarButton> kept;
    if (const int index = ButtonToIndex(customize); index >= 0) {
        kept = std::move(m_Buttons[static_cast<std::size_t>(index)]);
        m_Buttons.erase(m_Buttons.begin() + index);
    }
    ReleaseButtons();
    if (kept != nullptr) {
        m_Buttons.push_back(std::move(kept));
        m_pCustomizeBtn = customize;
    }
}

// Replaces the buttons by one per id. An id of 0 makes a separator, and so does each entry when
// `ids` is null. A negative count is refused with the old buttons still in place.
BOOL CMFCToolBar::SetButtons(const UINT* ids, int count, BOOL remapImages)
{
    if (count < 0)
        return FALSE;
    RemoveAllButtons();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        const UINT command = ids != nullptr ? ids[i] : 0;
        if (command == 0) {
            InsertSeparator();
            continue;
        }
        // With `remapImages` the images are numbered by command, so the ids 100, 0, 101 take
        // images 0 and 1; otherwise each command looks up its own image.
        const int index = remapImages ? image++ : GetCmdImage(command);
        InsertButton(new CMFCToolBarButton(command, index, nullptr, FALSE, m_bLocked));
    }
    // Without a window there is nothing to lay out yet, so a bar can be filled before it is
    // created.
    if (m_hWnd != nullptr)
        AdjustLayout();
    return TRUE;
}

// Returns how many buttons were replaced, 0 when none has the command.
int CMFCToolBar::ReplaceButton(UINT command, const CMFCToolBarButton& button, BOOL all)
{
    int replaced = 0;
    // The search goes on behind the copy just placed. The copy may carry the same command, and
    // starting at `index` again would find and replace it without end.
    for (int index = CommandToIndex(command); index >= 0; index = CommandToIndex(command, index + 1)) {
        // The copy goes in before the button it replaces goes: a class that cannot be created,
        // the button's or that of an item it holds, raises with the bar as it was, however a
        // derived bar makes its copies.
        CMFCToolBarButton* const replacedButton = GetButton(index);
        // The insertion moves the old button up, from 3 to 4 for instance, so it is looked up
        // again by its address before it is removed.
        InsertButton(button, index);
        RemoveButton(ButtonToIndex(replacedButton));
        ++replaced;
        if (!all)
            break;
    }
    if (replaced > 0 && m_hWnd != nullptr)
        AdjustLayout();
    return replaced;
}

int CMFCToolBar::CommandToIndex(UINT command, int startIndex) const
{
    return FindButtonIndex([command](const CMFCToolBarButton& button) { return button.m_nID == command; },
                           startIndex);
}

// Compares identity, not content, so two buttons with the same command stay apart and null is
// found nowhere.
int CMFCToolBar::ButtonToIndex(const CMFCToolBarButton* button) const
{
    return FindButtonIndex([button](const CMFCToolBarButton& candidate) { return &candidate == button; });
}

UINT CMFCToolBar::GetItemID(int index) const
{
    const CMFCToolBarButton* button = GetButton(index);
    return button != nullptr ? button->m_nID : 0;
}

void CMFCToolBar::GetItemRect(int index, RECT* rect) const
{
    if (rect == nullptr)
        return;
    const CMFCToolBarButton* button = GetButton(index);
    *rect = button != nullptr ? RECT(button->Rect()) : RECT{0, 0, 0, 0};
}

UINT CMFCToolBar::GetButtonStyle(int index) const
{
    const CMFCToolBarButton* button = GetButton(index);
    return button != nullptr ? button->GetStyle() : 0;
}

// Sets the whole style word, so callers that change one bit must start from the current style.
// Repaints the one button, and does so for a real change alone.
void CMFCToolBar::SetButtonStyle(int index, UINT style)
{
    CMFCToolBarButton* button = GetButton(index);
    if (button == nullptr || button->GetStyle() == style)
        return;
    button->SetStyle(style);
    InvalidateButton(index);
}

BOOL CMFCToolBar::SetButtonText(int index, LPCWSTR text)
{
    CMFCToolBarButton* button = GetButton(index);
    if (button == nullptr || text == nullptr)
        return FALSE;
    // Stores the text without layout or repainting; a caller that wants the new width shown calls
    // AdjustLayout afterwards.
    button->m_strText = text;
    return TRUE;
}

std::wstring CMFCToolBar::GetButtonText(int index) const
{
    const CMFCToolBarButton* button = GetButton(index);
    return button != nullptr ? button->m_strText : std::wstring{};
}

// Takes client coordinates and gives the first shown button at the point, or -1. Separators and
// disabled buttons count as hits, so the mouse handlers filter them out themselves.
int CMFCToolBar::HitTest(CPoint point)
{
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        if (button->IsVisible() && !button->IsHidden() && button->Rect().PtInRect(point))
            return i;
    }
    return -1;
}

// Does nothing for an index without a button or a bar without a window, which lets callers pass
// the old and the new highlight even when one of them is -1.
void CMFCToolBar::InvalidateButton(int index)
{
    const CMFCToolBarButton* button = GetButton(index);
    if (button != nullptr && m_hWnd != nullptr) {
        const RECT rect = button->Rect();
        InvalidateRect(&rect);
    }
}

// --- Customise button ------------------------------------------------------------------------------------

void CMFCToolBar::EnableCustomizeButton(BOOL enable, int command, UINT textId, BOOL quickCustomize)
{
    // The text must load whether the button is switched on or off: a language pack without it
    // is broken.
    const std::wstring text = LoadStringText(textId);
    // Raised before the other overload runs, so the bar still has the customise button it had.
    if (text.empty())
        throw std::invalid_argument("the customise button's text does not load");
    EnableCustomizeButton(enable, command, text, quickCustomize);
}

void CMFCToolBar::EnableCustomizeButton(BOOL enable, int command, const std::wstring& text, BOOL quickCustomize)
{
    // The old button goes first, so calling this again replaces it instead of adding a second one,
    // and switching off is the same path without the part that follows.
    if (m_pCustomizeBtn != nullptr) {
        if (const int index = ButtonToIndex(m_pCustomizeBtn); index >= 0)
            RemoveButton(index);
        m_pCustomizeBtn = nullptr;
    }
    if (enable) {
        auto button = std::make_unique<CMFCCustomizeButton>(static_cast<UINT>(command), text);
        button->m_bQuickCustomize = quickCustomize;
        // Set before the insertion, while the raw pointer can still be taken: the list owns the
        // button afterwards, and this member merely points at it.
        m_pCustomizeBtn = button.get();
        InsertButtonAt(std::move(button), -1);
    }
    if (m_hWnd != nullptr)
        AdjustLayout();
}

// --- Docking ---------------------------------------------------------------------------------------------

BOOL CMFCToolBar::IsDocked() const
{
    // Being in a floating frame is not enough to count as floating: a bar that shares the frame
    // with another pane is reported as docked, and one alone in it is not.
    const CPaneFrameWnd* floating = GetParentMiniFrame(TRUE);
    return floating == nullptr || floating->GetPaneCount() != 1 ? TRUE : FALSE;
}

BOOL CMFCToolBar::CanBeDocked(CBasePane* dockSite) const
{
    return CMFCBaseToolBar::CanBeDocked(dockSite);
}

BOOL CMFCToolBar::IsChangeState(int offset, CBasePane** targetSite) const
{
    return CMFCBaseToolBar::IsChangeState(offset, targetSite);
}

void CMFCToolBar::GetMinSize(CSize& size) const
{
    // One button inside the borders.
    const CSize button = DefaultButtonSize();
    // With 22 x 21 buttons and borders of 1 pixel this gives 24 x 23.
    size = CSize{button.cx + m_cxLeftBorder + m_cxRightBorder, button.cy + m_cyTopBorder + m_cyBottomBorder};
}

void CMFCToolBar::OnAfterFloat()
{
    // The floating frame takes the bar's size in one row.
    CPaneFrameWnd* floating = GetParentMiniFrame(TRUE);
    if (floating == nullptr)
        return;
    // Measured as a horizontal row whatever edge the bar came from. A row of 200 x 24 in a frame
    // with borders of 3 and a caption of 18 makes the frame 206 wide and 24 + 6 + 18 = 48 high.
    const CSize size = CalcLayout(LM_HORZ);
    // The frame's SizeToContent takes the same size.
    SetDefaultSize(size);
    CRect border;
    floating->CalcBorderSize(border);
    floating->SetWindowPos(nullptr, 0, 0, size.cx + border.left + border.right,
                           size.cy + border.top + border.bottom + floating->GetCaptionHeight(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons are placed last, when the frame has its new size.
    AdjustLayout();
}

void CMFCToolBar::OnAfterChangeParent(CWnd* oldParent)
{
    // The base class handles the change of parent first, so the layout that follows already works
    // with the new one.
    CMFCBaseToolBar::OnAfterChangeParent(oldParent);
    AdjustLayout();
}


// --- Mouse and commands ---------------------------------------------------------------------------------------

void CMFCToolBar::OnChangeHot(int) {}

// FALSE means not handled, and OnLButtonUp goes on to post the command. A derived bar that returns
// TRUE keeps the command from being posted.
BOOL CMFCToolBar::OnSendCommand(const CMFCToolBarButton*)
{
    return FALSE;
}

BOOL CMFCToolBar::OnKey(UINT)
{
    return FALSE;
}

// Null takes the highlight away. A button that is not in this bar gives FALSE and changes nothing;
// one that is hot already gives TRUE without a second OnChangeHot.
BOOL CMFCToolBar::SetHot(CMFCToolBarButton* button)
{
    int hot = -1;
    if (button != nullptr) {
        hot = ButtonToIndex(button);
        if (hot < 0)
            return FALSE;
    }
    if (hot == m_iHighlighted)
        return TRUE;
    // Both places need painting, so one is marked before the index changes and the other after it.
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = hot;
    InvalidateButton(m_iHighlighted);
    OnChangeHot(hot);
    return TRUE;
}

CWnd* CMFCToolBar::GetCommandTarget() const
{
    // A bar set to route through its frame still ends at its owner when there is no top-level
    // frame or when the bar would be its own target.
    if (m_bRouteCommandsViaFrame) {
        if (CWnd* frame = GetTopLevelFrame(); frame != nullptr && frame != this)
            return frame;
    }
    return GetOwner();
}

void CMFCToolBar::Deactivate()
{
    // Both indexes are copied and reset before the capture goes, so messages sent by
    // ReleaseCapture meet a bar at rest. The copies then say which buttons to repaint and whether
    // OnChangeHot has anything to report.
    const int hot = m_iHighlighted;
    const int pressed = m_iButtonCapture;
    m_iHighlighted = -1;
    m_iButtonCapture = -1;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ReleaseCapture();
    InvalidateButton(hot);
    InvalidateButton(pressed);
    if (hot != -1)
        OnChangeHot(-1);
}

void CMFCToolBar::OnMouseMove(UINT, CPoint point)
{
    RelayToToolTip();
    // A TME_LEAVE request is used up by the WM_MOUSELEAVE it causes, so OnMouseLeave clears the
    // flag and the next move asks anew. A request that fails leaves the flag off and is tried
    // again.
    if (!m_bTracked) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bTracked = TrackMouseEvent(&track);
    }
    int hot = HitTest(point);
    const CMFCToolBarButton* button = GetButton(hot);
    if (button != nullptr && button->IsSeparator())
        hot = -1;
    // While a button is held, only that button is hot, and only under the pointer.
    if (m_iButtonCapture >= 0 && hot != m_iButtonCapture)
        hot = -1;
    // Mouse moves come in great numbers; most stay on the same button and should neither repaint
    // nor notify.
    if (hot == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = hot;
    InvalidateButton(m_iHighlighted);
    OnChangeHot(hot);
}

void CMFCToolBar::OnMouseLeave()
{
    m_bTracked = FALSE;
    // While a button is held, OnMouseMove decides the highlight from the captured mouse, so
    // leaving changes nothing here.
    if (m_iButtonCapture >= 0 || m_iHighlighted < 0)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = -1;
    OnChangeHot(-1);
}

void CMFCToolBar::OnLButtonDown(UINT, CPoint point)
{
    RelayToToolTip();
    const int index = HitTest(point);
    CMFCToolBarButton* button = GetButton(index);
    if (button == nullptr && GetParentDockSite() != nullptr && CanFloat()) {
        // A press beside the buttons (on the gripper) drags a bar docked in a dock site; a bar
        // placed by its window (in a dialog) stays put.
        CPoint screen = point;
        // The point arrives in client coordinates, while the drag loop is given a screen position.
        ClientToScreen(&screen);
        PaneDragLoop::Run(this, screen);
        return;
    }
    if (button == nullptr || button->IsSeparator() || (button->GetStyle() & TBBS_DISABLED) != 0) {
        Default();
        return;
    }
    // The index marks which button the press began on, and OnLButtonUp compares the release with
    // it. The capture brings that release here even when the pointer has left the bar.
    m_iButtonCapture = index;
    m_iHighlighted = index;
    SetCapture();
    InvalidateButton(index);
    // Paints the pressed look now rather than when the message queue next runs empty, so that a
    // quick click can be seen.
    UpdateWindow();
}

// A quick second click on a button is a click like the first.
void CMFCToolBar::OnLButtonDblClk(UINT flags, CPoint point)
{
    // For a window that receives double clicks, Windows sends this message in place of the second
    // WM_LBUTTONDOWN. Without the call the release that follows would find no held button and the
    // second click would be lost.
    OnLButtonDown(flags, point);
}

void CMFCToolBar::OnLButtonUp(UINT, CPoint point)
{
    RelayToToolTip();
    const int pressed = m_iButtonCapture;
    if (pressed < 0)
        return;
    // Cleared before the capture goes and before the button acts, so whatever OnClick or
    // OnSendCommand sets off does not meet a press still under way.
    m_iButtonCapture = -1;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    InvalidateButton(pressed);
    // The release counts when it falls on the button the press began on. Sliding off before
    // letting go cancels the click, and the highlight goes too.
    const int under = HitTest(point);
    m_iHighlighted = under == pressed ? pressed : -1;
    // The style is read again because an update pass may have disabled the button since it was
    // pressed.
    CMFCToolBarButton* button = GetButton(pressed);
    if (under != pressed || button == nullptr || (button->GetStyle() & TBBS_DISABLED) != 0)
        return;
    // Three stages, each of which can end the click: the button's own action, the bar's
    // OnSendCommand, and at last a posted WM_COMMAND for a button with an id.
    if (button->OnClick(this, FALSE))
        return;
    if (OnSendCommand(button))
        return;
    // Posted, so that a command that destroys the bar runs after the bar is done with it.
    if (button->m_nID != 0)
        if (CWnd* target = GetCommandTarget())
            target->PostMessage(WM_COMMAND, static_cast<WPARAM>(LOWORD(button->m_nID)), 0);
}

void CMFCToolBar::OnCancelMode()
{
    // Windows sends WM_CANCELMODE when a mode such as mouse capture has to end, for instance when
    // a dialog opens. A press under way is dropped without its command.
    Deactivate();
}

// --- The update pass ---------------------------------------------------------------------------------------

LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 0;
    CWnd* target = GetCommandTarget();
    // The cast gives null for a target that is no frame. OnUpdateCmdUI then falls back to
    // GetCommandTarget itself, so a bar owned by a dialog or another window is updated too.
    OnUpdateCmdUI(dynamic_cast<CFrameWnd*>(target), static_cast<BOOL>(wParam));
    return 0;
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CCmdTarget* handlers = target;
    if (handlers == nullptr)
        handlers = GetCommandTarget();
    UpdateButtonsFrom(handlers, disableIfNoHandler);
}

void CMFCToolBar::UpdateButtonsFrom(CCmdTarget* handlers, BOOL disableIfNoHandler)
{
    if (handlers == nullptr)
        return;
    ToolBarCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // The count and the button are read afresh on each turn, so a handler that adds or removes
    // buttons does not send the loop past the end of the list.
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* button = m_Buttons[static_cast<std::size_t>(i)].get();
        // Separators and buttons without an id have no command to ask a handler about.
        if (button->IsSeparator() || button->m_nID == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button->m_nID;
        state.DoUpdate(handlers, disableIfNoHandler);
    }
}

void CMFCToolBar::RelayToToolTip()
{
    const MSG* message = GetCurrentMessage();
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || message == nullptr)
        return;
    // The current message is const here, so the tip is given a copy. It has to be told of the
    // mouse this way because the messages go to the bar's window and not to its own.
    MSG relayed = *message;
    m_pToolTip->RelayEvent(&relayed);
}
