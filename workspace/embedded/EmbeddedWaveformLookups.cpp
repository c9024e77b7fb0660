/*
 * Finds the waveform area around a view window by climbing the parent windows, and registers two
 * callbacks built on that one search, so the area and the waveform they report belong together.
 */
#include "workspace/embedded/EmbeddedWaveformLookups.h"

#include "platform/mfc/core/CWnd.h"
#include "studies/StudyContainers.h"
#include "ui/neighbours/WorkingAreas.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/CWorkingAreaWnd.h"
#include "workspace/embedded/CWaveformWorkingArea.h"

namespace {

CWnd* WaveformAreaWindowOfView(CWnd* view)
{
    return FindWaveformWorkingAreaOfWindow(view);
}

utility::intrusive_ptr<IWaveform> WaveformOfViewWindow(CWnd* view)
{
    const CWaveformWorkingArea* area = FindWaveformWorkingAreaOfWindow(view);
    return area != nullptr ? area->GetWaveform() : nullptr;
}

}

CWaveformWorkingArea* FindWaveformWorkingAreaOfWindow(CWnd* view)
{
    // The view's pane, then the working area that holds it, which is the inner working area of
    // the embedded area it lies in.
    const CMultipleViewPane* pane = nullptr;
    // The climb starts at the view itself and stops at the nearest pane; a null view finds none.
    for (CWnd* window = view; window != nullptr && pane == nullptr; window = window->GetParent())
        pane = dynamic_cast<const CMultipleViewPane*>(window);
    const CWorkingAreaWnd* inner = pane != nullptr ? pane->GetWorkingAreaWnd() : nullptr;
    if (inner == nullptr || inner->GetSafeHwnd() == nullptr)
        return nullptr;
    auto* area = dynamic_cast<CWaveformWorkingArea*>(inner->GetParent());
    // Being the parent is not enough: the area must also name this working area as its inner one.
    return area != nullptr && area->GetInnerWorkingArea() == inner ? area : nullptr;
}

void RegisterEmbeddedWaveformLookups()
{
    RegisterEmbeddedWaveformAreaLookup(&WaveformAreaWindowOfView);
    RegisterEmbeddedWaveformObjectLookup(&WaveformOfViewWindow);
}
