/*
 * Defines the runtime class that lets CMFCVisualManagerWindows be created dynamically.
 */
#include "platform/mfc/CMFCVisualManagerWindows.h"

const CRuntimeClass CMFCVisualManagerWindows::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerWindows, CMFCVisualManager>("CMFCVisualManagerWindows");
