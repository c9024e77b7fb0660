// Reading the measurements stored in a study's private object back into the store.
#include "measurements/manager/CMeasurementManager.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "studies/Study_C.h"

#include <dcmtk/dcmdata/dcitem.h>

// Stub: the annotations helper writes the body.
HRESULT CMeasurementManager::ReadAnnotations(DcmItem&, const utility::intrusive_ptr<Study_C>&,
                                             dcmcs::ConvertIRToUTF16x<wchar_t>&)
{
    return E_FAIL;
}
