#include "objectmodel/Slice_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"

void Slice_C::FinishImport()
{
    // Without spacing or size the geometry stays unset; the image is still shown.
    (void)ComputePlaneGeometry();
    const auto object = GetDicomObject();
    if (object && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded) {
        if (const auto source = GetFrameSource())
            source->Refresh();
        InitCurrentWindowLevelPresets();
    }
    PreloadTagValues();
}
