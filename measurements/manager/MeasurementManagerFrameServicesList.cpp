/*
 * Makes the measurements list as a modeless dialog and takes it down again; the caller holds a raw
 * pointer that DestroyMeasurementsList must end.
 */
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementsListDlg.h"

CWnd* MeasurementManagerFrameServices::CreateMeasurementsList(CGenericFrameWnd& frame, UINT templateId)
{
    auto* list = new CMeasurementsListDlg(&frame);
    // With no window created, just the C++ object is left to free.
    if (list->Create(templateId, &frame) == FALSE) {
        delete list;
        return nullptr;
    }
    return list;
}

void MeasurementManagerFrameServices::DestroyMeasurementsList(CWnd* list)
{
    if (list == nullptr)
        return;
    // The dialog's window goes first: its destruction saves the placement and unregisters it.
    if (::IsWindow(list->GetSafeHwnd()) != FALSE)
        list->DestroyWindow();
    delete list;
}
