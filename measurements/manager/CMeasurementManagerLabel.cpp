// The end of an in-place label edit.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementText.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <vector>

namespace {

// The labels a kind offers again in its label editor.
constexpr std::size_t kMaxRecentLabels = 20;

// Only white space, or nothing.
bool IsBlank(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t character) { return std::iswspace(static_cast<wint_t>(character)) != 0; });
}

// The text goes first, once; the list is compared as typed, case included.
void RememberRecentLabel(std::int32_t kind, const std::wstring& text)
{
    std::vector<std::wstring> recent;
    Settings::GetRecentMeasurementLabels(kind, recent);
    std::erase(recent, text);
    recent.insert(recent.begin(), text);
    if (recent.size() > kMaxRecentLabels)
        recent.resize(kMaxRecentLabels);
    Settings::SaveRecentMeasurementLabels(kind, recent);
}

}

std::int32_t CMeasurementManager::OnLabelEdited(CBaseView* view, const std::wstring& text)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    const MeasurementPtr& copy = edit.workingCopy;
    // The cardiothoracic ratio labels itself.
    if (!copy || copy->GetType() == frames::CTR)
        return 0;

    m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);

    const bool blank = IsBlank(text);
    if (!blank) {
        // Stored as typed: the blanks around it are the user's.
        copy->SetLabelText(text);
    } else if (copy->GetType() == frames::TEXT) {
        // A text annotation is its text. The copy under edit is in no store, so it is the stored
        // annotation it was made from that goes; one still being made is dropped with the edit.
        EndCurrentMeasurement(view);
        if (edit.selected)
            DeleteMeasurement(edit.selected.get());
        return 0;
    } else {
        copy->SetLabelText(std::wstring());
    }

    if (CMeasurementText* label = copy->GetHotLabel())
        label->ClearEditStatus();
    // A changed label of a stored measurement leaves it selected; a new one is finished.
    CommitWorkingCopy(view, static_cast<bool>(edit.selected), true, false);

    if (!text.empty())
        RememberRecentLabel(copy->GetType(), text);

    UpdateCursorState(view, false);
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    Notify(static_cast<std::uint32_t>(NotificationCode::AnnotationsChanged));

    if (edit.selected || Settings::GetSingleShotMeasurements() || m_toolType.load() == frames::VALUE_RATIO)
        return 0;
    // The kinds placed with one click go on with the next one.
    const std::int32_t type = copy->GetType();
    return type == frames::TEXT || type == frames::MARKER || type == frames::ELLIPSE_MARKER ? frames::VM_MEASURE : 0;
}
