// The accessible windows the application core itself offers: plain windows and the views' base.
#include "app/automation/CAccessibleWnd.h"
#include "app/core/CQueuableRedrawWnd.h"

template class CAccessibleWnd<CWnd>;
template class CAccessibleWnd<CQueuableRedrawWnd>;
