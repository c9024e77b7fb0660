// The parameter record read from a live view and its graph, for storing a view's state and
// building another graph (a print, a copied layout) that shows the same.
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/FusionViewDataProvider.h"
#include "imagedata/Graph.h"
#include "dicom/StoredObjectInterfaces.h"

namespace ImageData {

void DataProperties::ReadFromView(ViewDataProvider& provider)
{
    auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider);
    auto* fusionView = dynamic_cast<FusionViewDataProvider*>(&provider);
    if (Graph* graph = bitmapView != nullptr ? bitmapView->GetGraph(false) : nullptr) {
        anatomicBackground = graph->IsAnatomicBackgroundOn();
        automaticWindow = graph->IsAutomaticWindow();
        airSuppression = graph->IsAirSuppressionOn();
        smartInvert = graph->IsSmartInvertOn();
    }
    // Only a window the user adjusted is worth keeping; a fusion view's window always is.
    const WindowLevelPreset preset = provider.GetWindowLevelPreset();
    if (fusionView != nullptr || preset.kind == WindowLevelPreset::kKindUser ||
        preset.kind == WindowLevelPreset::kKindUserSubtracted)
        SetWindowLevelPreset(preset, MarkDirty::Yes);
    SetInverted(provider.IsInverted(), MarkDirty::Yes);
    SetZoom(provider.GetZoom(), MarkDirty::Yes);
    if (bitmapView != nullptr) {
        double panX = 0, panY = 0, correctionX = 0, correctionY = 0;
        bitmapView->GetPan(panX, panY);
        bitmapView->GetPanCorrection(correctionX, correctionY);
        SetPan(panX + correctionX, panY + correctionY, MarkDirty::Yes);
        if (DisplayedImageDataProvider* image = bitmapView->GetDisplayedImage())
            object = image->GetDicomObject();
    }
    if (fusionView != nullptr)
        fusionDisplayType = fusionView->GetFusionMethod();
}

void DataProperties::SaveGraphState(ViewDataProvider& provider)
{
    ResetProcessing();
    if (auto* bitmapView = dynamic_cast<BitmapViewDataProvider*>(&provider))
        if (Graph* graph = bitmapView->GetGraph(false))
            graph->SaveState(*this);
}

}
