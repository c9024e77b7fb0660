/*
 * Shows the active image view's subtraction on the page's controls. Set-up and the view
 * notifications lead to ReadActiveView, which picks the mask and the group to show, from the
 * view's own group or from a copy of the image's, and hands them to ShowSubtractionState. That
 * method settles on manual, automatic or no subtraction, remembers the result in m_mode and sets
 * the check buttons, radios, bars, texts and arrows to match. The view's state is not changed
 * here. Most control writes go through helpers that act when the value differs, so a refresh can
 * run often.
 */
#include "toolspanel/pages/CToolsDsaDlg.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "imagedata/DICOM.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/ScrollBarFunctions.h"
#include "settings/GeneralTextSettings.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "ui/dialogs/PackTextFormat.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace {

// The button pictures by look: up, down, left, right, centre.
struct ArrowPictures {
    UINT up, down, left, right, centre;
};
// The values follow the field order up, down, left, right, centre, so left (10054) stands before
// right (10053) although its number is higher. Keep that order when replacing a picture.
constexpr ArrowPictures kLightPictures{919, 10052, 10054, 10053, 920};
constexpr ArrowPictures kDarkPictures{10083, 10085, 10087, 10086, 10084};

// The arrow buttons' tooltips wrap at every word; the centre's at the command buttons' width.
constexpr int kArrowTooltipWidth = 1;
constexpr int kCentreTooltipWidth = 50;

// Whether the view's current image can be subtracted at all: a multi-frame pixel source of 8 or
// 16 bits per sample that refers to no other images.
bool CanSubtract(CImageView* view)
{
    if (view == nullptr)
        return false;
    // The counted references keep the image and its pixel source alive while they are examined
    // here.
    const utility::intrusive_ptr<odm::Image> image = view->GetCurrentImage();
    if (!image)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    if (!source || !source->IsMultiFrame() || image->HasReferencedInstances())
        return false;
    // Rounds the allocated bits up to whole bytes before comparing: 12 bits give (12 + 7) / 8 * 8
    // = 16 and pass, while 17 give 24 and 0 gives 0, and both are refused.
    const int bits = (source->GetDatasetBitsAllocated() + 7) / 8 * 8;
    return bits == 8 || bits == 16;
}

}

const MessageMap* CToolsDsaDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kAutoCheckId, &CToolsDsaDlg::OnAutoClicked>(),
        ControlEntry<BN_CLICKED, kManualCheckId, &CToolsDsaDlg::OnManualClicked>(),
        ControlEntry<BN_CLICKED, kStaticRadioId, &CToolsDsaDlg::OnStaticClicked>(),
        ControlEntry<BN_CLICKED, kDynamicRadioId, &CToolsDsaDlg::OnDynamicClicked>(),
        ControlEntry<BN_CLICKED, kUpId, &CToolsDsaDlg::OnUpClicked>(),
        ControlEntry<BN_CLICKED, kDownId, &CToolsDsaDlg::OnDownClicked>(),
        ControlEntry<BN_CLICKED, kLeftId, &CToolsDsaDlg::OnLeftClicked>(),
        ControlEntry<BN_CLICKED, kRightId, &CToolsDsaDlg::OnRightClicked>(),
        ControlEntry<BN_CLICKED, kCentreId, &CToolsDsaDlg::OnCentreClicked>(),
        WindowMessageEntry<WM_HSCROLL, &CToolsDsaDlg::OnHScroll>(),
    };
    // Linking to the base class's map lets messages without an entry here reach the base's
    // handlers.
    static constexpr MessageMap map{&CToolsRollUpSubDialog::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CToolsDsaDlg::GetNotificationMap() const
{
    // The end marker closes the table, so a new entry has to go before it.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CToolsDsaDlg::OnViewsChanged>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CToolsDsaDlg::OnViewsChanged>(NotificationCode::ViewFrameChanged),
        NotificationEntry<&CToolsDsaDlg::OnViewGeometryChanged>(NotificationCode::ViewGeometryChanged),
        kEndOfNotificationMap,
    };
    // Built on the first call, because the parent map comes from a function call at run time; the
    // entries themselves are compile-time constants.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CToolsDsaDlg::CToolsDsaDlg() : CToolsRollUpSubDialog(IDD_TOOLS_DSA_TAB, toolspanel::kDsaSubDialog, nullptr) {}

CToolsDsaDlg::~CToolsDsaDlg() = default;

void CToolsDsaDlg::DoDataExchange(CDataExchange* exchange)
{
    // The members have no window until the exchange has bound them to the template's controls.
    // ShowBar and SetManualControlsOn test m_hWnd for that state.
    CToolsRollUpSubDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kAutoCheckId, m_autoCheck);
    DDX_Control(exchange, kManualCheckId, m_manualCheck);
    DDX_Control(exchange, kStaticRadioId, m_staticRadio);
    DDX_Control(exchange, kDynamicRadioId, m_dynamicRadio);
    DDX_Control(exchange, kMaskBarId, m_maskBar);
    DDX_Control(exchange, kFirstFrameBarId, m_firstFrameBar);
    DDX_Control(exchange, kLastFrameBarId, m_lastFrameBar);
    DDX_Control(exchange, kMaskTextId, m_maskText);
    DDX_Control(exchange, kFirstFrameTextId, m_firstFrameText);
    DDX_Control(exchange, kLastFrameTextId, m_lastFrameText);
    DDX_Control(exchange, kShiftXTextId, m_shiftXText);
    DDX_Control(exchange, kShiftYTextId, m_shiftYText);
    DDX_Control(exchange, kUpId, m_up);
    DDX_Control(exchange, kDownId, m_down);
    DDX_Control(exchange, kLeftId, m_left);
    DDX_Control(exchange, kRightId, m_right);
    DDX_Control(exchange, kCentreId, m_centre);
    DDX_Control(exchange, kMaskCaptionId, m_maskCaption);
    DDX_Control(exchange, kFirstFrameCaptionId, m_firstFrameCaption);
    DDX_Control(exchange, kLastFrameCaptionId, m_lastFrameCaption);
    DDX_Control(exchange, kAlgorithmSeparatorId, m_algorithmSeparator);
    DDX_Control(exchange, kMaskSeparatorId, m_maskSeparator);
    DDX_Control(exchange, kRangeSeparatorId, m_rangeSeparator);
}

BOOL CToolsDsaDlg::OnInitDialog()
{
    // Comes first because the MFC dialog base runs the data exchange here, which binds the
    // controls that the rest of the method sets up.
    CToolsRollUpSubDialog::OnInitDialog();
    // One frame per page step: a click beside the thumb moves to the next frame.
    for (CScrollBarEx* bar : {&m_maskBar, &m_firstFrameBar, &m_lastFrameBar}) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        // With the page field alone in the mask, range and position stay as they are; the range
        // follows in ShowBar. Windows ends the thumb's travel at maximum - (page - 1), so a page
        // of 1 lets a bar over frames 1 to 20 reach frame 20.
        info.fMask = SIF_PAGE;
        info.nPage = 1;
        bar->SetScrollInfo(&info, FALSE);
    }
    m_up.SetTooltip(LoadResourceStringPart(IDS_DSA_MOVE_UP, -1).c_str(), kArrowTooltipWidth);
    m_down.SetTooltip(LoadResourceStringPart(IDS_DSA_MOVE_DOWN, -1).c_str(), kArrowTooltipWidth);
    m_left.SetTooltip(LoadResourceStringPart(IDS_DSA_MOVE_LEFT, -1).c_str(), kArrowTooltipWidth);
    m_right.SetTooltip(LoadResourceStringPart(IDS_DSA_MOVE_RIGHT, -1).c_str(), kArrowTooltipWidth);
    m_centre.SetTooltip(LoadResourceStringPart(IDS_DSA_CENTER, -1).c_str(), kCentreTooltipWidth);
    // Each press and each repeat of an arrow is one step of one unit, however long it is held.
    const std::pair<CButtonEx*, double> steps[] = {{&m_up, +1.0}, {&m_down, -1.0}, {&m_left, -1.0}, {&m_right, +1.0}};
    // Up and down count the y shift, left and right the x shift. The signs agree with the
    // directions the click handlers pass to OnShiftStep; a change to one needs the same change in
    // the other.
    for (const auto& [button, step] : steps) {
        button->m_autoRepeat = true;
        button->SetNumericStep(1.0, step);
    }
    LoadButtonImages(Settings::GetApplicationLook());
    m_maskKind = MaskKind::Static;
    // Needs the bound controls and the bars' page size from above. From here on the controls show
    // the view's state, including the mask kind that was just given its starting value.
    RefreshFromActiveView();
    return TRUE;
}

void CToolsDsaDlg::OnApplicationLookChanged(UINT)
{
    // The skinned dialog passes the notification, not the look: the look is read anew. The
    // dialog redraws its children itself afterwards.
    LoadButtonImages(Settings::GetApplicationLook());
}

void CToolsDsaDlg::LoadButtonImages(int look)
{
    // A look other than kDarkLook gets the light pictures, so a further look needs its own table
    // and a case here.
    const ArrowPictures& pictures = look == frames::kDarkLook ? kDarkPictures : kLightPictures;
    m_up.LoadImages(pictures.up);
    m_down.LoadImages(pictures.down);
    m_left.LoadImages(pictures.left);
    m_right.LoadImages(pictures.right);
    m_centre.LoadImages(pictures.centre);
}

// --- Reading the active view ---------------------------------------------------------------------------

void CToolsDsaDlg::RefreshFromActiveView()
{
    ReadActiveView(false);
}

void CToolsDsaDlg::UpdateFromView()
{
    ReadActiveView(true);
}

void CToolsDsaDlg::ReadActiveView(bool keepEmptyViewGroup)
{
    CImageView* view = GetActiveImageView();
    // A null view gives a null group, and the calls below carry that through to
    // ShowSubtractionState, which then shows the page disabled.
    const ImageData::SubtractionMasksGroup* group = view != nullptr ? view->GetProcessingType().masks.get() : nullptr;
    // A view group that holds a mask takes precedence, and the image's group is then not copied at
    // all.
    if (group != nullptr && group->GetMask(0) != nullptr) {
        ShowSubtractionState(view, group->GetMask(0), group);
        return;
    }
    // Only manual subtraction shows a group: with subtraction off or automatic (on every frame a
    // cine run shows) the image's group is not copied. It is read under the image's lock, as a
    // copy.
    std::unique_ptr<ImageData::SubtractionMasksGroup> imageGroup;
    if (view != nullptr && view->UsesViewMasks()) {
        if (const utility::intrusive_ptr<odm::Image> image = view->GetCurrentImage())
            imageGroup = image->CopySubtractionMasks();
    }
    // An empty view group is kept as the group for UpdateFromView but replaced by the image's for
    // RefreshFromActiveView. If the image has no group either, the replacement is null.
    if (!keepEmptyViewGroup || group == nullptr)
        group = imageGroup.get();
    // The mask, and often the group, point into imageGroup, which is freed on return.
    // ShowSubtractionState must therefore not store either pointer.
    ShowSubtractionState(view, imageGroup ? imageGroup->GetMask(0) : nullptr, group);
}

INT_PTR CToolsDsaDlg::OnViewsChanged(UINT_PTR, UINT_PTR)
{
    RefreshFromActiveView();
    return 1;
}

INT_PTR CToolsDsaDlg::OnViewGeometryChanged(UINT_PTR, UINT_PTR)
{
    UpdateFromView();
    return 1;
}

// --- Showing the view's subtraction --------------------------------------------------------------------

int CToolsDsaDlg::FirstMaskFrame(const ImageData::SubtractionMask& mask)
{
    return mask.maskFrames.empty() ? 0 : mask.maskFrames.front();
}

int CToolsDsaDlg::CoveredLastFrame(const ImageData::SubtractionMasksGroup& group,
                                   const ImageData::SubtractionMask& mask, int frames)
{
    // One past the last frame with a mask. Nine masks from frame 2 on give 11; with mask frame 1,
    // outside 2 to 10, the last covered frame is 10. Nine masks from frame 1 on give 10; with mask
    // frame 5, inside that stretch, one frame was left out as the mask itself, so the masks reach
    // frame 10 instead of 9.
    const int end = static_cast<int>(group.GetMaskCount()) + mask.liveFrame;
    const int maskFrame = FirstMaskFrame(mask);
    const bool maskOutside = maskFrame < mask.liveFrame || maskFrame >= end;
    return std::min(maskOutside ? end - 1 : end, frames);
}

void CToolsDsaDlg::ShowSubtractionState(CImageView* view, const ImageData::SubtractionMask* mask,
                                        const ImageData::SubtractionMasksGroup* group)
{
    // The page can be asked to refresh while it has no window; there is nothing to write to then.
    if (m_hWnd == nullptr)
        return;
    // Passing this test also proves that the view and its current image exist, which the code
    // below relies on when it uses both without checking again.
    if (!CanSubtract(view)) {
        DisableManualControls();
        SetModeButtonsEnabled(false);
        m_mode = Mode::Off;
        toolspanel::SetCheckWhenDifferent(m_autoCheck, false);
        toolspanel::SetCheckWhenDifferent(m_manualCheck, false);
        return;
    }
    const bool withMasks = view->UsesViewMasks();
    // Read from the view again, because the group parameter may be the copy of the image's group
    // and cannot tell whether the view has one of its own.
    const ImageData::SubtractionMasksGroup* viewGroup = view->GetProcessingType().masks.get();
    // A view group without masks over an image without a group leaves no mask to show the bars
    // from: the page then shows no subtraction.
    if (withMasks && (viewGroup == nullptr || (mask != nullptr && group != nullptr))) {
        if (m_mode != Mode::Manual) {
            toolspanel::SetCheckWhenDifferent(m_manualCheck, true);
            toolspanel::SetCheckWhenDifferent(m_autoCheck, false);
        }
        // A null group can arrive here when the view has no group of its own; it shows as dynamic.
        ShowMaskKind(group != nullptr && group->HasCommonSingleMaskFrame() ? MaskKind::Static : MaskKind::Dynamic);
        // Manual subtraction without a view group leaves nothing to edit: the manual check stays
        // marked, but both mode buttons and the manual controls are disabled. Beyond this point
        // mask and group are both non-null, by the condition above.
        if (viewGroup == nullptr) {
            SetModeButtonsEnabled(false);
            DisableManualControls();
            return;
        }
        EnableManualControls();
        SetModeButtonsEnabled(true);
        const int frames = view->GetCurrentImage()->GetFrameCount(false);
        ShowBar(m_maskBar, m_maskText, FirstMaskFrame(*mask), frames);
        // A range end of -1 means that none was set. The first frame then falls back to the frame
        // the first mask applies to, and the last to what the masks cover.
        ShowBar(m_firstFrameBar, m_firstFrameText, group->rangeFirst != -1 ? group->rangeFirst : mask->liveFrame,
                frames);
        ShowBar(m_lastFrameBar, m_lastFrameText,
                group->rangeLast != -1 ? group->rangeLast : CoveredLastFrame(*group, *mask, frames), frames);
        ShowMaskShift(*mask);
        m_mode = Mode::Manual;
        // Leaves before the arrows are zeroed at the end, since ShowMaskShift has just given them
        // the mask's shift.
        return;
    }
    if (!withMasks && view->UsesImageMasks()) {
        if (m_mode != Mode::Automatic) {
            DisableManualControls();
            toolspanel::SetCheckWhenDifferent(m_manualCheck, false);
            toolspanel::SetCheckWhenDifferent(m_autoCheck, true);
        }
        SetModeButtonsEnabled(true);
        m_mode = Mode::Automatic;
    } else {
        // Also reached with view masks in use when there is no mask or no group to show.
        m_mode = Mode::Off;
        DisableManualControls();
        SetModeButtonsEnabled(true);
        toolspanel::SetCheckWhenDifferent(m_autoCheck, false);
        toolspanel::SetCheckWhenDifferent(m_manualCheck, false);
    }
    SetArrowValues(0);
}

std::array<CWnd*, 16> CToolsDsaDlg::ManualControls()
{
    // The array's size is fixed in the header. Raising it without adding a control here leaves a
    // null pointer at the end, which SetManualControlsOn would dereference.
    return {&m_maskBar,
            &m_firstFrameBar,
            &m_lastFrameBar,
            &m_staticRadio,
            &m_dynamicRadio,
            &m_up,
            &m_down,
            &m_left,
            &m_right,
            &m_centre,
            &m_maskCaption,
            &m_firstFrameCaption,
            &m_lastFrameCaption,
            &m_algorithmSeparator,
            &m_maskSeparator,
            &m_rangeSeparator};
}

std::array<CStatic*, 5> CToolsDsaDlg::ManualTexts()
{
    return {&m_maskText, &m_firstFrameText, &m_lastFrameText, &m_shiftXText, &m_shiftYText};
}

void CToolsDsaDlg::SetManualControlsOn(bool on)
{
    // Controls are greyed but stay visible, whereas the texts below are hidden altogether.
    for (CWnd* control : ManualControls())
        toolspanel::SetEnabledWhenDifferent(*control, on);
    // The text's own style, not whether it is seen: the page is told it is shown before its own
    // style says so, and a text hidden only by its page would be seen once the page is.
    for (CStatic* text : ManualTexts()) {
        if (text->m_hWnd != nullptr && ((text->GetStyle() & WS_VISIBLE) != 0) != on)
            text->ShowWindow(on ? SW_SHOW : SW_HIDE);
    }
}

void CToolsDsaDlg::DisableManualControls()
{
    SetManualControlsOn(false);
}

void CToolsDsaDlg::EnableManualControls()
{
    SetManualControlsOn(true);
}

void CToolsDsaDlg::SetModeButtonsEnabled(bool enable)
{
    toolspanel::SetEnabledWhenDifferent(m_manualCheck, enable);
    bool automatic = enable;
    // Asks for the active view itself, the same one ReadActiveView passes on. Without a view or an
    // image the automatic button simply follows `enable`; an image without assigned masks turns it
    // off even when the manual button is enabled.
    if (CImageView* view = GetActiveImageView()) {
        const utility::intrusive_ptr<odm::Image> image = view->GetCurrentImage();
        if (image && !image->HasAssignedSubtractionMasks())
            automatic = false;
    }
    toolspanel::SetEnabledWhenDifferent(m_autoCheck, automatic);
}

// --- Writing the controls ------------------------------------------------------------------------------

void CToolsDsaDlg::ShowBar(CScrollBarEx& bar, CStatic& text, int position, int frames)
{
    if (bar.m_hWnd != nullptr) {
        int minimum = 0, maximum = 0;
        bar.GetScrollRange(&minimum, &maximum);
        // The range has to be set before the position, because Windows holds a position to the
        // current range: moving to frame 15 of 20 while the bar still ends at 10 would stop at 10.
        if (minimum != 1 || maximum != frames)
            bar.SetScrollRange(1, frames, TRUE);
        toolspanel::SetPositionWhenDifferent(bar, position);
    }
    wchar_t shown[64];
    // Frame 3 of 20 reads "3/20". Two int values and the slash fit well within the 64 characters.
    // The text is written even when the bar has no window.
    std::swprintf(shown, std::size(shown), L"%d/%d", position, frames);
    toolspanel::SetTextWhenDifferent(text, shown);
}

void CToolsDsaDlg::ShowBarText(CStatic& text, int position, int frames)
{
    // Touches the text and leaves the bar alone. The numbers are handed over as frame first, then
    // frame count, so a pack's text has to expect them in that order.
    toolspanel::SetTextWhenDifferent(text,
                                     FormatPackText(LoadResourceStringPart(IDS_START_FRAME_X, -1), {position, frames}));
}

void CToolsDsaDlg::ShowMaskShift(const ImageData::SubtractionMask& mask)
{
    m_shiftX = mask.columnShift;
    m_shiftY = mask.rowShift;
    // Both arrows of a pair get the same value, so either one counts on from the shown shift: at a
    // row shift of 3, up leads to 4 and down to 2.
    m_up.SetNumericValue(m_shiftY);
    m_down.SetNumericValue(m_shiftY);
    m_left.SetNumericValue(m_shiftX);
    m_right.SetNumericValue(m_shiftX);
    ShowShifts(m_shiftX, m_shiftY);
}

void CToolsDsaDlg::ShowShifts(double x, double y)
{
    wchar_t text[64];
    // The texts show a tenth of the step count with two decimals: 15 steps read "x:1.50" and -3
    // steps read "x:-0.30". The fields and the arrows keep the undivided steps.
    std::swprintf(text, std::size(text), L"x:%3.2lf", x / 10);
    toolspanel::SetTextWhenDifferent(m_shiftXText, text);
    std::swprintf(text, std::size(text), L"y:%3.2lf", y / 10);
    toolspanel::SetTextWhenDifferent(m_shiftYText, text);
}

void CToolsDsaDlg::SetArrowValues(double value)
{
    // Sets the arrows' counters without touching the shift texts, which are hidden whenever the
    // manual controls are off.
    for (CButtonEx* button : {&m_up, &m_down, &m_left, &m_right})
        button->SetNumericValue(value);
}

void CToolsDsaDlg::ShowMaskKind(MaskKind kind)
{
    // Both radios are written from the one kind, so exactly one ends up checked, and the field
    // keeps that kind for later edits of the group.
    toolspanel::SetCheckWhenDifferent(m_staticRadio, kind == MaskKind::Static);
    toolspanel::SetCheckWhenDifferent(m_dynamicRadio, kind == MaskKind::Dynamic);
    m_maskKind = kind;
}
