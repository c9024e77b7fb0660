/*
 * Defines the run-time class record that ties this look to CMFCVisualManager.
 */
#include "platform/mfc/looks/CMFCVisualManagerWindows.h"

const CRuntimeClass CMFCVisualManagerWindows::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerWindows, CMFCVisualManager>("CMFCVisualManagerWindows");
