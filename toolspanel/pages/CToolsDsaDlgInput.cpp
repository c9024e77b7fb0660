// What the user does on the DSA page: the check buttons switch the view's subtraction, the
// radios and the frame bars rebuild a copy of the view's mask group, the arrows and the centre
// shift a copy of it. Each change goes to the active image view for its scope.
#include "toolspanel/pages/CToolsDsaDlg.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "platform/window/ScrollBarFunctions.h"
#include "settings/BehaviourSettings.h"
#include "toolspanel/base/ControlWrites.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using ImageData::SubtractionMask;
using ImageData::SubtractionMasksGroup;

// The group a manual subtraction starts from when the image has none: frames 2 to n, each
// against frame 1. Empty for an image of one frame.
SubtractionMasksGroup DefaultGroup(int frames)
{
    SubtractionMasksGroup group(frames);
    for (int frame = 2; frame <= frames; ++frame) {
        auto mask = std::make_unique<SubtractionMask>();
        mask->SetOperation("AVG_SUB");
        mask->SetLiveFrame(frame);
        mask->SetMaskFrames(std::vector<std::int32_t>{1});
        mask->SetViewingMode("SUB");
        group.AddMask(std::move(mask));
    }
    return group;
}

}

// --- Subtraction for the view's scope -------------------------------------------------------------------

void CToolsDsaDlg::ApplySubtraction(CImageView& view, bool on, const ImageData::SubtractionMasksGroup* group,
                                    bool withOptions)
{
    const bool background = Settings::GetAnatomicBackgroundInDSA();
    view.SwitchSubtraction(on, group, withOptions ? &background : nullptr, true);
}

std::unique_ptr<ImageData::SubtractionMasksGroup> CToolsDsaDlg::CopyViewMasks(CImageView& view)
{
    return ImageData::SubtractionMasksGroup::CopyOf(view.GetProcessingType().masks.get());
}

void CToolsDsaDlg::SendSubtractionChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::SubtractionChanged, 0, 0);
}

// --- The check buttons ---------------------------------------------------------------------------------

void CToolsDsaDlg::OnAutoClicked()
{
    CImageView* view = GetActiveImageView();
    if (view == nullptr)
        return;
    if (m_mode != Mode::Automatic) {
        DisableManualControls();
        m_mode = Mode::Automatic;
        SetArrowValues(0);
        m_shiftX = m_shiftY = 0;
        toolspanel::SetCheckWhenDifferent(m_manualCheck, false);
        toolspanel::SetCheckWhenDifferent(m_autoCheck, true);
        // Without a group the view takes the masks the image defines itself.
        ApplySubtraction(*view, true, nullptr, true);
    } else {
        m_mode = Mode::Off;
        DisableManualControls();
        toolspanel::SetCheckWhenDifferent(m_autoCheck, false);
        ApplySubtraction(*view, false, nullptr, false);
    }
    SendSubtractionChanged();
}

void CToolsDsaDlg::OnManualClicked()
{
    CImageView* view = GetActiveImageView();
    if (view == nullptr)
        return;
    SwitchManual(*view, false);
    toolspanel::SetCheckWhenDifferent(m_autoCheck, false);
    toolspanel::SetCheckWhenDifferent(m_manualCheck, m_mode == Mode::Manual);
    SendSubtractionChanged();
}

void CToolsDsaDlg::SwitchManual(CImageView& view, bool again)
{
    if (m_mode == Mode::Manual && !again) {
        m_mode = Mode::Off;
        DisableManualControls();
        ApplySubtraction(view, false, nullptr, false);
        return;
    }
    EnableManualControls();
    const utility::intrusive_ptr<odm::Image> image = view.GetCurrentImage();
    // An image group without masks has no mask to show; it is replaced like a missing one, and
    // not copied first.
    std::unique_ptr<ImageData::SubtractionMasksGroup> group =
        image && image->HasSubtractionMaskEntries() ? image->CopySubtractionMasks() : nullptr;
    if (group && group->GetMaskCount() > 0) {
        ShowImageGroup(*image, *group);
        ApplySubtraction(view, true, group.get(), true);
        m_mode = Mode::Manual;
        return;
    }
    if (again) {
        // The default group was handed to the image, yet the image holds none: it could not
        // allocate its copy, and building the group again would end the same way. Manual
        // subtraction ends here, and the view, which may have subtracted before, stops too.
        m_mode = Mode::Off;
        DisableManualControls();
        ApplySubtraction(view, false, nullptr, false);
        return;
    }
    const int frames = image ? image->GetFrameCount(false) : 1;
    const SubtractionMasksGroup built = DefaultGroup(frames);
    if (image && built.GetMaskCount() > 0) {
        image->ReplaceSubtractionMasks(built);
        SwitchManual(view, true);
        return;
    }
    m_mode = Mode::Manual;
}

void CToolsDsaDlg::ShowImageGroup(const odm::Image& image, const ImageData::SubtractionMasksGroup& group)
{
    const SubtractionMask& mask = *group.GetMask(0);
    const int frames = image.GetFrameCount(false);
    // A group the image holds shows the range its masks cover, whatever range it stores.
    ShowBar(m_maskBar, m_maskText, FirstMaskFrame(mask), frames);
    ShowBar(m_firstFrameBar, m_firstFrameText, std::min(mask.liveFrame, frames), frames);
    ShowBar(m_lastFrameBar, m_lastFrameText, CoveredLastFrame(group, mask, frames), frames);
    ShowMaskShift(mask);
    ShowMaskKind(group.HasCommonSingleMaskFrame() ? MaskKind::Static : MaskKind::Dynamic);
}

// --- The mask kind -------------------------------------------------------------------------------------

void CToolsDsaDlg::OnMaskKindClicked(MaskKind kind)
{
    ShowMaskKind(kind);
    CImageView* view = GetActiveImageView();
    if (view == nullptr)
        return;
    std::unique_ptr<ImageData::SubtractionMasksGroup> group = CopyViewMasks(*view);
    if (!group)
        return;
    Rebuild(*group, kMaskBarId, m_maskBar.GetScrollPos(), m_firstFrameBar.GetScrollPos(),
            m_lastFrameBar.GetScrollPos());
    ApplySubtraction(*view, true, group.get(), false);
    SendSubtractionChanged();
}

void CToolsDsaDlg::Rebuild(ImageData::SubtractionMasksGroup& group, int bar, int mask, int first, int last) const
{
    // Each bar has its entry into the builders: only the mask bar's leaves out the last frame of
    // a moving mask that starts inside the range.
    using Order = SubtractionMasksGroup::BuildOrder;
    const auto build = [&](Order order, int a, int b, int c) {
        if (m_maskKind == MaskKind::Static)
            group.BuildFixedMask(order, a, b, c);
        else
            group.BuildMovingMask(order, a, b, c);
    };
    if (bar == kFirstFrameBarId)
        build(Order::FirstMaskLast, first, mask, last);
    else if (bar == kLastFrameBarId)
        build(Order::LastMaskFirst, last, mask, first);
    else
        build(Order::MaskFirstLast, mask, first, last);
}

// --- The arrows and the centre -----------------------------------------------------------------------

void CToolsDsaDlg::OnShiftStep(CButtonEx& button, CButtonEx& twin, double& shift, int direction, bool alongX)
{
    const double value = button.GetNumericValue();
    twin.SetNumericValue(value);
    if (value == shift)
        return;
    shift = value;
    if (CImageView* view = GetActiveImageView()) {
        if (std::unique_ptr<ImageData::SubtractionMasksGroup> group = CopyViewMasks(*view)) {
            if (alongX)
                group->ShiftAllColumns(direction);
            else
                group->ShiftAllRows(direction);
            ApplySubtraction(*view, true, group.get(), false);
        }
    }
    ShowShifts(m_shiftX, m_shiftY);
}

void CToolsDsaDlg::OnCentreClicked()
{
    SetArrowValues(0);
    CImageView* view = GetActiveImageView();
    std::unique_ptr<ImageData::SubtractionMasksGroup> group = view != nullptr ? CopyViewMasks(*view) : nullptr;
    if (!group)
        return;
    group->ShiftAllRows(-m_shiftY);
    group->ShiftAllColumns(-m_shiftX);
    ApplySubtraction(*view, true, group.get(), false);
    m_shiftX = m_shiftY = 0;
    ShowShifts(0, 0);
}

// --- The frame bars ----------------------------------------------------------------------------------

void CToolsDsaDlg::OnHScroll(UINT code, UINT position, HWND bar)
{
    CImageView* view = GetActiveImageView();
    const int id = bar != nullptr ? ::GetDlgCtrlID(bar) : 0;
    CScrollBarEx* scrolled = id == kMaskBarId         ? &m_maskBar
                             : id == kFirstFrameBarId ? &m_firstFrameBar
                             : id == kLastFrameBarId  ? &m_lastFrameBar
                                                      : nullptr;
    if (view == nullptr || scrolled == nullptr || scrolled->m_hWnd != bar || code == SB_ENDSCROLL) {
        Default();
        return;
    }
    int minimum = 0, maximum = 0;
    scrolled->GetScrollRange(&minimum, &maximum);
    const int old = scrolled->GetScrollPos();
    int chosen = old;
    switch (code) {
    case SB_LINELEFT:
        chosen = old - 1;
        break;
    case SB_LINERIGHT:
        chosen = old + 1;
        break;
    case SB_PAGELEFT:
        chosen = old - 5;
        break;
    case SB_PAGERIGHT:
        chosen = old + 5;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        chosen = static_cast<int>(position);
        break;
    default:
        break;
    }
    chosen = std::clamp(chosen, minimum, maximum);

    std::unique_ptr<ImageData::SubtractionMasksGroup> group = CopyViewMasks(*view);
    if (!group) {
        Default();
        return;
    }
    int mask = m_maskBar.GetScrollPos();
    int first = m_firstFrameBar.GetScrollPos();
    int last = m_lastFrameBar.GetScrollPos();
    if (scrolled == &m_maskBar) {
        // A range of one frame cannot have that frame as its mask: the mask moves on past it,
        // or back before it at the ends of the bar.
        if (first == last && chosen == first) {
            if (chosen > old)
                chosen = chosen + 1 >= maximum ? first - 1 : chosen + 1;
            else
                chosen = chosen - 1 <= minimum ? first + 1 : chosen - 1;
        }
        mask = chosen;
        ShowBarText(m_maskText, chosen, maximum);
    } else if (scrolled == &m_firstFrameBar) {
        if (chosen >= last)
            chosen = last == mask ? last - 1 : last;
        first = chosen;
        ShowBarText(m_firstFrameText, chosen, maximum);
    } else {
        if (first >= chosen)
            chosen = first == mask ? first + 1 : first;
        last = chosen;
        ShowBarText(m_lastFrameText, chosen, maximum);
    }
    Rebuild(*group, id, mask, first, last);
    ApplySubtraction(*view, true, group.get(), false);
    Default();
    SendSubtractionChanged();
}
