/*
 * Shows the active view's window width, level and shape on buttons, sliders and texts, and sends
 * the user's changes back to the view. A change of the active view runs UpdateRanges, which sets
 * the limits and then calls RefreshFromView to load the values. A click takes the other path: the
 * pressed button's number goes into one of two stored presets, which ApplyEditedPreset hands to
 * the view. The number held by the increase buttons is what UpdateTexts formats, so both buttons
 * of a pair have to carry the same value. The view is looked up anew for each action.
 */
#include "frames/touch/CTouchModeWLTabDlg.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/TouchPageView.h"
#include "frames/touch/TouchRepeatConfiguration.h"
#include "frames/touch/TouchScaledIcon.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/controls/StaticMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GeneralTextSettings.h"

#include <cmath>
#include <string>

namespace {

// The two slots of a view's presets: kinds 1, 3, 5 and 6 are the subtracted display's.
bool IsFirstSlotKind(std::int32_t kind)
{
    return kind == 1 || kind == 3 || kind == 5 || kind == 6;
}

// The kinds of the display without subtraction. A kind in neither list belongs to no slot, so it
// is neither stored by RefreshFromView nor applied by ApplyEditedPreset.
bool IsSecondSlotKind(std::int32_t kind)
{
    return kind == 0 || kind == 2 || kind == 4;
}

// The view's current window/level preset; false while it has none.
bool GetCurrentPreset(IFrameView& view, ImageData::WindowLevelPreset& preset)
{
    // On false the caller's preset is left untouched, so a caller that goes on to use it has to
    // reset it first.
    const ImageData::WindowLevelPreset& current = view.GetCurrentWindowLevel();
    if (current.kind == ImageData::WindowLevelPreset::kKindNone)
        return false;
    preset = current;
    return true;
}

// Cuts towards zero, not down: 39.9 gives 39 and -39.9 gives -39. The value has to fit an int.
int TruncatedWL(double value)
{
    return static_cast<int>(std::trunc(value));
}

// The controls the page binds, with the names they answer to.
constexpr frames::TouchPageControl kWLControls[] = {
    {CTouchModeWLTabDlg::kWindowAddId, L"IDC_BTN_WINDOW_ADD"},
    {CTouchModeWLTabDlg::kWindowSubId, L"IDC_BTN_WINDOW_SUB"},
    {CTouchModeWLTabDlg::kLevelAddId, L"IDC_BTN_LEVEL_ADD"},
    {CTouchModeWLTabDlg::kLevelSubId, L"IDC_BTN_LEVEL_SUB"},
    {CTouchModeWLTabDlg::kShapeAddId, L"IDC_BTN_SHAPE_ADD"},
    {CTouchModeWLTabDlg::kShapeSubId, L"IDC_BTN_SHAPE_SUB"},
    {CTouchModeWLTabDlg::kInvertId, L"IDC_BTN_INVERT"},
    {CTouchModeWLTabDlg::kResetId, L"IDC_BTN_RESET"},
    {CTouchModeWLTabDlg::kApplyToAllId, L"IDC_BTN_APPLY_TO_ALL"},
    {CTouchModeWLTabDlg::kWindowSliderId, L"IDC_SLIDER_WINDOW"},
    {CTouchModeWLTabDlg::kLevelSliderId, L"IDC_SLIDER_LEVEL"},
    {CTouchModeWLTabDlg::kShapeSliderId, L"IDC_SLIDER_SHAPE"},
    {CTouchModeWLTabDlg::kWindowTextId, L"IDC_STATIC_WINDOW"},
    {CTouchModeWLTabDlg::kLevelTextId, L"IDC_STATIC_LEVEL"},
    {CTouchModeWLTabDlg::kShapeTextId, L"IDC_STATIC_SHAPE"},
    {CTouchModeWLTabDlg::kWindowPictureId, L"IDC_PICTURE_WINDOW"},
    {CTouchModeWLTabDlg::kLevelPictureId, L"IDC_PICTURE_LEVEL"},
    {CTouchModeWLTabDlg::kShapePictureId, L"IDC_PICTURE_SHAPE"},
};

}

const MessageMap* CTouchModeWLTabDlg::GetThisMessageMap()
{
    // WM_DESTROY has its own entry because the base's OnDestroy is not virtual; this entry is
    // found first, and its handler calls the base's. WM_SHOWWINDOW is left to the base's map.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CTouchModeWLTabDlg::OnDestroy>(),
        CommandEntry<kWindowAddId, &CTouchModeWLTabDlg::OnWindowAdd>(),
        CommandEntry<kWindowSubId, &CTouchModeWLTabDlg::OnWindowSub>(),
        CommandEntry<kLevelAddId, &CTouchModeWLTabDlg::OnLevelAdd>(),
        CommandEntry<kLevelSubId, &CTouchModeWLTabDlg::OnLevelSub>(),
        CommandEntry<kShapeAddId, &CTouchModeWLTabDlg::OnShapeAdd>(),
        CommandEntry<kShapeSubId, &CTouchModeWLTabDlg::OnShapeSub>(),
        CommandEntry<kInvertId, &CTouchModeWLTabDlg::OnInvert>(),
        CommandEntry<kResetId, &CTouchModeWLTabDlg::OnReset>(),
        CommandEntry<kApplyToAllId, &CTouchModeWLTabDlg::OnApplyToAll>(),
    };
    static constexpr MessageMap map{&CTouchModeTabPage::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CTouchModeWLTabDlg::GetNotificationMap() const
{
    // The end marker has to stay the last entry.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CTouchModeWLTabDlg::OnViewChanged>(NotificationCode::ActiveViewChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CTouchModeWLTabDlg::CTouchModeWLTabDlg() : CTouchModeTabPage(IDD_TOUCH_MODE_WL_DLG, kWLControls) {}

CTouchModeWLTabDlg::~CTouchModeWLTabDlg() = default;

// Binds the buttons and sliders only. The texts and pictures have no member object and are reached
// by their identifiers.
void CTouchModeWLTabDlg::DoDataExchange(CDataExchange* exchange)
{
    CTouchModeTabPage::DoDataExchange(exchange);
    DDX_Control(exchange, kWindowAddId, m_windowAdd);
    DDX_Control(exchange, kWindowSubId, m_windowSub);
    DDX_Control(exchange, kLevelAddId, m_levelAdd);
    DDX_Control(exchange, kLevelSubId, m_levelSub);
    DDX_Control(exchange, kShapeAddId, m_shapeAdd);
    DDX_Control(exchange, kShapeSubId, m_shapeSub);
    DDX_Control(exchange, kInvertId, m_invert);
    DDX_Control(exchange, kResetId, m_reset);
    DDX_Control(exchange, kApplyToAllId, m_applyToAll);
    DDX_Control(exchange, kWindowSliderId, m_windowSlider);
    DDX_Control(exchange, kLevelSliderId, m_levelSlider);
    DDX_Control(exchange, kShapeSliderId, m_shapeSlider);
}

BOOL CTouchModeWLTabDlg::OnInitDialog()
{
    const BOOL result = CTouchModeTabPage::OnInitDialog();
    // A language pack's template that lacks a control the page binds gives no page.
    if (!AllControlsBound())
        return result;
    for (CSliderCtrlEx* slider : {&m_windowSlider, &m_levelSlider, &m_shapeSlider}) {
        CRect client;
        slider->GetClientRect(&client);
        // A trackbar ignores a thumb length set by the program unless it has this style, so the
        // style comes first. A slider 40 wide gets a thumb of 36.
        slider->ModifyStyle(0, TBS_FIXEDLENGTH);
        slider->SetThumbLength(client.Width() * 9 / 10);
    }
    // The buttons start disabled; UpdateTexts enables them once there is an image view to act on.
    for (CButtonEx* button : {&m_windowAdd, &m_windowSub, &m_levelAdd, &m_levelSub, &m_shapeAdd, &m_shapeSub, &m_invert,
                              &m_reset, &m_applyToAll})
        button->EnableWindow(FALSE);
    ScalePictures();
    RegisterPage();
    return result;
}

void CTouchModeWLTabDlg::ScalePictures()
{
    // The fraction is dropped, so a scale of 1.5 gives factor 1 and the icon keeps its size, while
    // 2.5 doubles it.
    const int factor = static_cast<int>(GetGlobalData().GetInterfaceScale());
    const UINT icons[] = {kWindowPictureIcon, kLevelPictureIcon, kShapePictureIcon};
    const int pictures[] = {kWindowPictureId, kLevelPictureId, kShapePictureId};
    // The two tables above run in the same order, with one entry for each element of
    // m_pictureIcons.
    for (std::size_t i = 0; i < m_pictureIcons.size(); ++i) {
        HICON icon = static_cast<HICON>(
            LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(icons[i]), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        // A copy that could not be made leaves the picture at its own size rather than empty.
        if (HICON scaled = icon != nullptr && factor >= 2 ? frames::ScaleIconByFactor(icon, factor) : nullptr) {
            // The scaled icon is a separate handle, so the loaded one has to be destroyed here or
            // it would leak.
            DestroyIcon(icon);
            icon = scaled;
        }
        // The page owns the handle from here on, since a static control does not free an icon it
        // was given. OnDestroy releases it.
        m_pictureIcons[i].Reset(icon);
        ::SendMessageW(::GetDlgItem(m_hWnd, pictures[i]), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
}

void CTouchModeWLTabDlg::OnDestroy()
{
    CTouchModeTabPage::OnDestroy();
    for (auto& icon : m_pictureIcons)
        icon.Reset();
}

// Looks the view up on every call and keeps no pointer, so callers have to test for null each
// time.
IFrameView* CTouchModeWLTabDlg::GetView() const
{
    return frames::FindTouchPageView(frames::GetTouchPageFrame());
}

CButtonEx& CTouchModeWLTabDlg::GetButton(int id)
{
    switch (id) {
    case kWindowSubId:
        return m_windowSub;
    case kLevelAddId:
        return m_levelAdd;
    case kLevelSubId:
        return m_levelSub;
    case kShapeAddId:
        return m_shapeAdd;
    case kShapeSubId:
        return m_shapeSub;
    case kInvertId:
        return m_invert;
    case kResetId:
        return m_reset;
    case kApplyToAllId:
        return m_applyToAll;
    // An unknown identifier also gets the window increase button, so the answer is always a valid
    // reference.
    default:
        return m_windowAdd;
    }
}

CSliderCtrlEx& CTouchModeWLTabDlg::GetSlider(int id)
{
    // Any identifier other than the level and shape sliders' gives the window slider.
    return id == kLevelSliderId ? m_levelSlider : id == kShapeSliderId ? m_shapeSlider : m_windowSlider;
}

void CTouchModeWLTabDlg::LayoutControls()
{
    // Runs even before the page has a window; only the placing below needs one.
    UpdateRanges();
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    // The sizes of the window column's controls are used for all three columns.
    const CSize button = ChildRect(kWindowAddId).Size();
    const CSize slider = ChildRect(kWindowSliderId).Size();
    const CSize picture = ChildRect(kWindowPictureId).Size();
    const int bw = button.cx, bh = button.cy;
    const int th = ChildRect(kWindowTextId).Height();

    // Three columns leave four equal margins. A page 320 wide with buttons of 80 gets a margin of
    // 20, and the columns start at 20, 120 and 220.
    const int margin = (width - 3 * bw) / 4;
    const int columns[] = {margin, bw + 2 * margin, 2 * bw + 3 * margin};
    // The 40 is four spacings of 10 between the five upper rows. With a height of 600, buttons of
    // 60, picture 32, text 18 and slider 130, the gap is 200 / 4 = 50; the rows then start at 50,
    // 120, 190, 232 and 372.
    const int gap = (height - 3 * bh - picture.cy - th - slider.cy - 40) / 4;
    const int decreaseTop = bh + gap + 10;
    const int pictureTop = decreaseTop + bh + 10;
    const int sliderTop = decreaseTop + bh + picture.cy + 20;
    const int textTop = decreaseTop + bh + picture.cy + slider.cy + 30;
    // Leaves two gaps below the text and one below the bottom row. In the example above the text
    // ends at 390, and the bottom buttons go from 490 to 550 of 600.
    const int bottomTop = 2 * bh + picture.cy + th + slider.cy + 3 * gap + 40;

    // The controls of one column from top to bottom. The bottom button only shares the column's
    // place: invert, reset and apply to all act on the whole view setting.
    struct Column {
        int increase, decrease, picture, slider, text, bottom;
    };
    const Column groups[] = {
        {kWindowAddId, kWindowSubId, kWindowPictureId, kWindowSliderId, kWindowTextId, kInvertId},
        {kLevelAddId, kLevelSubId, kLevelPictureId, kLevelSliderId, kLevelTextId, kResetId},
        {kShapeAddId, kShapeSubId, kShapePictureId, kShapeSliderId, kShapeTextId, kApplyToAllId},
    };
    for (int i = 0; i < 3; ++i) {
        const int x = columns[i];
        const Column& group = groups[i];
        PlaceChild(group.increase, x, gap, bw, bh);
        PlaceChild(group.decrease, x, decreaseTop, bw, bh);
        // Pictures and sliders are narrower or wider than the buttons and are centred on them: a
        // picture of 32 over a button of 80 is shifted by 24.
        PlaceChild(group.picture, x + (bw - picture.cx) / 2, pictureTop, picture.cx, picture.cy);
        PlaceChild(group.slider, x + (bw - slider.cx) / 2, sliderTop, slider.cx, slider.cy);
        PlaceChild(group.text, x, textTop, bw, th);
        PlaceChild(group.bottom, x, bottomTop, bw, bh);
    }

    const bool dark = Settings::GetApplicationLook() == 5;
    const UINT increaseImage = dark ? 695 : 663;
    const UINT decreaseImage = dark ? 696 : 664;
    constexpr int kTipWidth = 50;
    const int iconSize = frames::TouchButtonIconSize();
    m_windowAdd.Setup(increaseImage, L"Window", kTipWidth, iconSize, false);
    m_windowSub.Setup(decreaseImage, L"Window", kTipWidth, iconSize, false);
    m_levelAdd.Setup(increaseImage, L"Level", kTipWidth, iconSize, false);
    m_levelSub.Setup(decreaseImage, L"Level", kTipWidth, iconSize, false);
    m_shapeAdd.Setup(increaseImage, L"Shape", kTipWidth, iconSize, false);
    m_shapeSub.Setup(decreaseImage, L"Shape", kTipWidth, iconSize, false);
    m_invert.Setup(dark ? 740 : 692, L"Invert", kTipWidth, iconSize, false);
    m_shapeAdd.EnableWindow(FALSE);
    m_shapeSub.EnableWindow(FALSE);
    // UpdateRanges returns before this step when there is no image view, so the repeat values are
    // set here in any case.
    ApplyRepeatConfigurations();
}

// Derives the repeat behaviour of the buttons from the span of their values, so it has to run
// again whenever the ranges change. The last argument is true for the decrease buttons.
void CTouchModeWLTabDlg::ApplyRepeatConfigurations()
{
    // Subtracted as doubles, so that a wide 32-bit range cannot overflow. A level range of -1024
    // to 3071 gives 4095.
    const double levelWidth = static_cast<double>(m_levelMax) - m_levelMin;
    const double windowWidth = static_cast<double>(m_windowMax) - m_windowMin;
    const TouchRepeatValues level = ReadTouchRepeatValues(TouchRepeatGroup::Level, levelWidth);
    const TouchRepeatValues window = ReadTouchRepeatValues(TouchRepeatGroup::Window, windowWidth);
    const TouchRepeatValues shape = ReadTouchRepeatValues(TouchRepeatGroup::Shape, 0);
    ApplyTouchRepeatValues(m_levelAdd, level, false);
    ApplyTouchRepeatValues(m_levelSub, level, true);
    ApplyTouchRepeatValues(m_windowAdd, window, false);
    ApplyTouchRepeatValues(m_windowSub, window, true);
    ApplyTouchRepeatValues(m_shapeAdd, shape, false);
    ApplyTouchRepeatValues(m_shapeSub, shape, true);
}

void CTouchModeWLTabDlg::OnViewChanged(UINT_PTR, UINT_PTR)
{
    UpdateRanges();
}

void CTouchModeWLTabDlg::UpdateRanges()
{
    CGenericFrameWnd* frame = frames::GetTouchPageFrame();
    IFrameView* view = frames::FindTouchPageView(frame);
    IFrameImageView* image = frames::AsTouchImageView(view);
    // Without an image view the earlier ranges, values and texts all stay.
    if (image == nullptr)
        return;
    if (m_levelSlider.GetSafeHwnd() != nullptr) {
        image->GetValueRange(m_levelMin, m_levelMax);
        m_levelAdd.SetNumericRange(m_levelMin, m_levelMax);
        m_levelSub.SetNumericRange(m_levelMin, m_levelMax);
        m_windowMin = 1;
        // The window may cover every value of the level range, both ends included: -1024 to 3071
        // gives a largest width of 4096. The 64-bit step keeps the difference from overflowing.
        m_windowMax = static_cast<std::int32_t>(static_cast<std::int64_t>(m_levelMax) - m_levelMin + 1);
        m_windowAdd.SetNumericRange(m_windowMin, m_windowMax);
        m_windowSub.SetNumericRange(m_windowMin, m_windowMax);
    }
    m_shapeAdd.SetNumericRange(-100, 100);
    m_shapeSub.SetNumericRange(-100, 100);
    ApplyRepeatConfigurations();
    if (m_hWnd != nullptr) {
        // The ranges have to be in place before RefreshFromView sets positions, because a trackbar
        // limits a position to its current range.
        m_levelSlider.SetRange(m_levelMin, m_levelMax);
        m_windowSlider.SetRange(1, m_windowMax);
        m_shapeSlider.SetRange(-100, 100);
    }
    RefreshFromView();
    frames::FollowTouchPageViewMode(*this, frame, *view, frames::VM_GRAY);
}

void CTouchModeWLTabDlg::ResetPresets()
{
    m_firstSlot.Reset();
    m_secondSlot.Reset();
}

// Copies the view's preset into the slot of its kind and from there to the controls. Without an
// image view both slots are emptied, and UpdateTexts clears and disables the controls.
void CTouchModeWLTabDlg::RefreshFromView()
{
    IFrameView* view = GetView();
    IFrameImageView* image = frames::AsTouchImageView(view);
    if (image == nullptr) {
        ResetPresets();
        UpdateTexts();
        return;
    }
    ImageData::WindowLevelPreset preset;
    if (!GetCurrentPreset(*view, preset))
        preset.Reset();
    // A preset equal to the one in its slot ends the refresh; buttons, sliders and texts are left
    // as they are.
    if ((IsFirstSlotKind(preset.kind) && preset == m_firstSlot) ||
        (IsSecondSlotKind(preset.kind) && preset == m_secondSlot))
        return;
    if (IsFirstSlotKind(preset.kind))
        m_firstSlot = preset;
    else if (IsSecondSlotKind(preset.kind))
        m_secondSlot = preset;

    // The view converts between preset values and control values. The handlers and UpdateTexts use
    // the opposite conversion, so buttons and sliders hold control values throughout.
    const int width = TruncatedWL(image->WindowWidthToControl(preset.width));
    m_windowAdd.SetNumericValue(width);
    m_windowSub.SetNumericValue(width);
    const int centre = TruncatedWL(image->WindowCentreToControl(preset.centre));
    m_levelAdd.SetNumericValue(centre);
    m_levelSub.SetNumericValue(centre);
    m_shapeAdd.SetNumericValue(preset.shapeValue);
    m_shapeSub.SetNumericValue(preset.shapeValue);
    if (m_hWnd != nullptr) {
        // The sliders' top ends stand for the largest values.
        m_windowSlider.SetPos(m_windowMax + m_windowMin - width);
        // The sum of both ends minus the value mirrors it within the range: for -1024 to 3071 a
        // centre of 40 gives position 2007, and 3071 gives -1024. The shape range is symmetric, so
        // a change of sign is enough there.
        m_levelSlider.SetPos(m_levelMax + m_levelMin - centre);
        m_shapeSlider.SetPos(-preset.shapeValue);
    }
    UpdateTexts();
}

// Brings texts, enabled states and check marks in line with the buttons' numbers and the view's
// state. It does not change the numbers, so they have to be set before the call.
void CTouchModeWLTabDlg::UpdateTexts()
{
    if (m_hWnd == nullptr)
        return;
    IFrameView* view = GetView();
    IFrameImageView* image = frames::AsTouchImageView(view);
    if (image != nullptr) {
        // Formats the number of the increase button, converted back to the view's scale; a handler
        // for a decrease button therefore has to copy its number over first.
        SetTextWhenDifferent(
            *GetDlgItem(kWindowTextId),
            view->FormatPixelValue(image->ControlToWindowWidth(m_windowAdd.GetNumericValue()), true, 2, false, false));
        SetTextWhenDifferent(
            *GetDlgItem(kLevelTextId),
            view->FormatPixelValue(image->ControlToWindowCentre(m_levelAdd.GetNumericValue()), false, 2, false, false));
    } else {
        SetTextWhenDifferent(*GetDlgItem(kWindowTextId), L"");
        SetTextWhenDifferent(*GetDlgItem(kLevelTextId), L"");
        SetTextWhenDifferent(*GetDlgItem(kShapeTextId), L"");
        m_windowSlider.SetPos(0);
        m_levelSlider.SetPos(0);
        m_shapeSlider.SetPos(0);
    }
    const BOOL enable = image != nullptr ? TRUE : FALSE;
    for (CButtonEx* button : {&m_windowAdd, &m_windowSub, &m_levelAdd, &m_levelSub, &m_invert, &m_reset, &m_applyToAll})
        button->EnableWindow(enable);
    m_invert.SetCheck(image != nullptr && view->IsInverted() ? BST_CHECKED : BST_UNCHECKED);

    ImageData::WindowLevelPreset current;
    // The shape value counts only for the exponential and sigmoid curves; otherwise its text is
    // empty and its buttons are disabled. The order of the tests matters: the view is used only
    // with an image, and current is read only after it was filled.
    const bool curved = image != nullptr && GetCurrentPreset(*view, current) &&
                        (current.shape == ImageData::WindowLevelPreset::kShapeExponential ||
                         current.shape == ImageData::WindowLevelPreset::kShapeSigmoid);
    SetTextWhenDifferent(*GetDlgItem(kShapeTextId), curved ? std::to_wstring(current.shapeValue) : std::wstring());
    m_shapeAdd.EnableWindow(curved ? TRUE : FALSE);
    m_shapeSub.EnableWindow(curved ? TRUE : FALSE);
}

// Picks the slot by the view's subtraction state and marks it as the user's own. The caller
// changes one value in the returned slot; the others stay as the last refresh or edit left them.
ImageData::WindowLevelPreset& CTouchModeWLTabDlg::EditedPreset(IFrameView& view)
{
    if (view.IsSubtractionOn()) {
        m_firstSlot.kind = ImageData::WindowLevelPreset::kKindUserSubtracted;
        return m_firstSlot;
    }
    m_secondSlot.kind = ImageData::WindowLevelPreset::kKindUser;
    return m_secondSlot;
}

// Hands the view the slot that fits its display and answers false when no slot holds a suitable
// kind. It reads the subtraction state again, so it belongs directly after the edit made through
// EditedPreset.
bool CTouchModeWLTabDlg::ApplyEditedPreset(IFrameView& view)
{
    if (view.IsSubtractionOn() && IsFirstSlotKind(m_firstSlot.kind)) {
        view.ApplyWindowLevelPreset(m_firstSlot, true, true);
        return true;
    }
    if (IsSecondSlotKind(m_secondSlot.kind)) {
        view.ApplyWindowLevelPreset(m_secondSlot, true, true);
        return true;
    }
    return false;
}

void CTouchModeWLTabDlg::OnWindowOrLevelClicked(CButtonEx& pressed, CButtonEx& other, bool level)
{
    const double value = pressed.GetNumericValue();
    // Keeps the pair equal, so that the next press in the other direction starts from this value.
    other.SetNumericValue(value);
    CSliderCtrlEx& slider = level ? m_levelSlider : m_windowSlider;
    // The same mirroring as in RefreshFromView: a window of 400 in the range 1 to 4096 puts the
    // slider at 3697.
    slider.SetPos((level ? m_levelMax + m_levelMin : m_windowMax + m_windowMin) - TruncatedWL(value));
    IFrameView* view = GetView();
    IFrameImageView* image = frames::AsTouchImageView(view);
    if (image == nullptr)
        return;
    ImageData::WindowLevelPreset& preset = EditedPreset(*view);
    // The preset stores values in the view's scale, cut to whole numbers, while the button keeps
    // the control's number.
    if (level)
        preset.centre = TruncatedWL(image->ControlToWindowCentre(value));
    else
        preset.width = TruncatedWL(image->ControlToWindowWidth(value));
    if (ApplyEditedPreset(*view))
        UpdateTexts();
}

// Works like the window and level clicks but without a conversion: the shape value is the same
// number in the control and in the preset.
void CTouchModeWLTabDlg::OnShapeClicked(CButtonEx& pressed, CButtonEx& other)
{
    const double value = pressed.GetNumericValue();
    other.SetNumericValue(value);
    m_shapeSlider.SetPos(-TruncatedWL(value));
    IFrameView* view = GetView();
    if (frames::AsTouchImageView(view) == nullptr)
        return;
    EditedPreset(*view).shapeValue = TruncatedWL(value);
    if (ApplyEditedPreset(*view))
        UpdateTexts();
}

void CTouchModeWLTabDlg::OnInvert()
{
    IFrameView* view = GetView();
    if (view == nullptr)
        return;
    // Inverts from the view's own state, not the button's check mark; UpdateTexts then sets the
    // mark from the view.
    view->SetInvert(!view->IsInverted(), true);
    view->RedrawView();
    UpdateTexts();
}

// The main window's handle, or null when there is no view, no selected series or no main window.
// Both callers stop on null before they change anything.
HWND CTouchModeWLTabDlg::MainFrameForDisplaySettings(IFrameView* view) const
{
    if (view == nullptr || !view->GetViewImageSelection(false).series)
        return nullptr;
    CWinApp* application = AfxGetApp();
    CWnd* mainFrame = application != nullptr ? application->m_pMainWnd : nullptr;
    return mainFrame != nullptr ? mainFrame->GetSafeHwnd() : nullptr;
}

void CTouchModeWLTabDlg::OnReset()
{
    IFrameView* view = GetView();
    const HWND mainFrame = MainFrameForDisplaySettings(view);
    if (mainFrame == nullptr)
        return;
    // Only the kinds are cleared. The numbers stay in the slots until a refresh or an edit
    // replaces them.
    m_firstSlot.kind = ImageData::WindowLevelPreset::kKindNone;
    m_secondSlot.kind = ImageData::WindowLevelPreset::kKindNone;
    // A view in a segment is reset through the segment; a view without one is reset directly, and
    // its inversion is switched off separately.
    if (IFrameSegment* segment = view->GetFrameSegment()) {
        segment->ResetWindowLevel(nullptr, nullptr);
    } else {
        view->ResetWindowLevel();
        view->SetInvert(false, false);
    }
    ::SendMessageW(mainFrame, frames::WM_RESET_SERIES_IMAGES, kWindowLevelGroups,
                   static_cast<LPARAM>(GetViewBaseServices().ViewToMessageValue(view)));
    // SendMessageW returns only after the main frame has handled the message, so the view is read
    // after that reset.
    UpdateTexts();
}

// Leaves the page and its slots unchanged. The main frame gets the view as a message value, along
// with the setting groups to carry over, and the call waits until it has handled them.
void CTouchModeWLTabDlg::OnApplyToAll()
{
    IFrameView* view = GetView();
    const HWND mainFrame = MainFrameForDisplaySettings(view);
    if (mainFrame == nullptr)
        return;
    ::SendMessageW(mainFrame, frames::WM_APPLY_TO_SERIES, kWindowLevelGroups,
                   static_cast<LPARAM>(GetViewBaseServices().ViewToMessageValue(view)));
}
