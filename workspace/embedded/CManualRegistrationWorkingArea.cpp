/*
 * Supplies the base window with what sets manual registration apart: a question before closing
 * over unsaved changes, and a clean break from the registration tool on close. The layouts are the
 * orthogonal area's own list, but the last applied index is kept in a separate setting, so neither
 * area changes the other's starting layout.
 */
#include "workspace/embedded/CManualRegistrationWorkingArea.h"

#include "app/state/Global_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/embedded/COrthogonalMPRWorkingArea.h"

std::wstring CManualRegistrationWorkingArea::GetTitle()
{
    return LoadStringText(IDS_MANUAL_REGISTRATION);
}

bool CManualRegistrationWorkingArea::CanClose()
{
    if (!Global_C::Instance().IsManualRegistrationModified())
        return true;
    return AfxMessageBox(IDS_CANCEL_DLG_LOOSE_CHANGES, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CManualRegistrationWorkingArea::OnClose(bool destroying)
{
    // The tool window lets go of this area before its panes are hidden.
    workspace::FusionServices& fusion = workspace::GetFusionServices();
    CWorkingAreaWnd* inner = GetInnerWorkingArea();
    // The tool is released only if it still points at this area's inner window; a different
    // working area set there stays registered.
    if (inner != nullptr && fusion.GetManualRegistrationWorkingArea() == inner)
        fusion.SetManualRegistrationWorkingArea(nullptr);
    CEmbeddedWorkingAreaWnd::OnClose(destroying);
}

const std::vector<const Layouts::LAYOUTINFO*>& CManualRegistrationWorkingArea::GetLayouts()
{
    return COrthogonalMPRWorkingArea::GetOrthogonalLayouts();
}

int CManualRegistrationWorkingArea::GetInitialLayoutIndex()
{
    return Settings::GetLastManualRegistrationLayoutIdx();
}

void CManualRegistrationWorkingArea::OnLayoutApplied(int index)
{
    // GetInitialLayoutIndex reads this value back, so the index must keep counting into the list
    // from GetLayouts.
    Settings::SetLastManualRegistrationLayoutIdx(index);
}

ImageSelection CManualRegistrationWorkingArea::GetImageSelection()
{
    return GetFirstSectionViewSelection(*this);
}
