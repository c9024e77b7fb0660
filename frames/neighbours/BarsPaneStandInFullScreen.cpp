// The frames' own full-screen state answers for the bars until they register theirs.
#include "frames/bars/CFullScreenState.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"

// The state comes from plain new, so it must go back through DeleteFullScreenState, which uses the
// matching delete.
CFullScreenState* BarsPaneStandIn::CreateFullScreenState(CGenericFrameWnd& frame)
{
    return new CFullScreenState(frame);
}

void BarsPaneStandIn::DeleteFullScreenState(CFullScreenState* state)
{
    delete state;
}

const Settings::IFullScreenState* BarsPaneStandIn::GetSettingsStateOf(CFullScreenState& state)
{
    // The conversion to the settings interface needs the complete class, which the services header
    // only declares; hence this file's include of it.
    return &state;
}

void BarsPaneStandIn::SetFullScreen(CFullScreenState& state, bool on)
{
    state.SetFullScreen(on);
}

void BarsPaneStandIn::OnGetMinMaxInfo(CFullScreenState& state, MINMAXINFO* info)
{
    state.OnGetMinMaxInfo(info);
}
