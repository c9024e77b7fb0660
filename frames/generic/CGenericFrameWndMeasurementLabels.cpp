// How every frame's measurement labels are written: scalable texts, which follow the view's zoom,
// against one fixed font height, and the four label backgrounds. Both are program-wide settings;
// every measurement lays its label out again when told that the measurements changed.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"

namespace {

void AnnounceLabelLookChanged()
{
    NotificationManagerHolder::Get().Send(NotificationCode::MeasurementsChanged);
}

// The stored background of the command: simple, extended, solid, transparent in command order.
int LabelBackgroundOfCommand(UINT id)
{
    return static_cast<int>(id - ID_ANNOTATIONS_TEXT_BACKGROUND_SIMPLE);
}

}

void CGenericFrameWnd::OnScalableTexts()
{
    Settings::SetIsMeasurementFixedFontEnabled(!Settings::GetIsMeasurementFixedFontEnabled());
    AnnounceLabelLookChanged();
}

void CGenericFrameWnd::OnUpdateScalableTexts(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetIsMeasurementFixedFontEnabled() ? 0 : 1);
}

void CGenericFrameWnd::OnLabelBackground(UINT id)
{
    Settings::SetMeasurementTextBackroundType(LabelBackgroundOfCommand(id));
    AnnounceLabelLookChanged();
}

void CGenericFrameWnd::OnUpdateLabelBackground(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetRadio(Settings::GetMeasurementTextBackroundType() == LabelBackgroundOfCommand(cmdUI->m_nID) ? TRUE
                                                                                                          : FALSE);
}
