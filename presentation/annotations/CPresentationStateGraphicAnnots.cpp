/*
 * Turns one annotation item of a stored presentation state into a list of drawable objects and
 * files that list with an image. Read settles the layer first and then collects the objects;
 * ApplyToImage later hands a copy of the list, with the layer's name and order, to the layers of
 * the slice. The list is the state guarded by the lock, and a successful Read has to come first
 * for there to be anything to file.
 */
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/GraphicAnnotationLayers.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/SectionLineSettings.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <mutex>
#include <utility>

namespace presentation {

// The colours are given values here because an item that names no layer never reaches ReadLayer
// and keeps these settings.
CPresentationStateGraphicAnnots::CPresentationStateGraphicAnnots(ObjectPtr object, std::string referencedImageUid,
                                                                 std::string referencedSeriesUid,
                                                                 std::string sopClassUid,
                                                                 std::vector<std::int32_t> referencedFrames,
                                                                 std::int32_t itemIndex)
    : PresentationState_C(kKindGraphicAnnotations, std::move(object), std::move(referencedImageUid),
                          std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                          itemIndex),
      LayerGreyColour(Settings::GetMammoOverlayColor()),
      LayerDisplayColour(Settings::GetOverlayColor()),
      LayerColour(Settings::GetOverlayColor())
{
}

CPresentationStateGraphicAnnots::~CPresentationStateGraphicAnnots() = default;

bool CPresentationStateGraphicAnnots::Read()
{
    if (!PresentationState_C::Read())
        return false;
    // `dataset` and `annotation` are raw pointers into the loaded data set, so this reference has
    // to stay in scope until the last read below.
    utility::intrusive_ptr<LocalStudies::IDataset> held;
    const DcmDataset* dataset = LoadObjectDataset(held);
    if (dataset == nullptr)
        return false;
    std::string characterSet = DatasetValues::ReadText(dataset, DCM_SpecificCharacterSet).value_or(std::string());
    // A negative index would name the sequence's last item to the toolkit.
    if (GetItemIndex() < 0)
        return false;
    const DcmItem* annotation =
        DatasetValues::Item(dataset, DCM_GraphicAnnotationSequence, static_cast<unsigned long>(GetItemIndex()));
    if (annotation == nullptr)
        return false;
    // The item's own character set replaces the data set's for its texts; an item without one
    // inherits it.
    if (const std::optional<std::string> own = DatasetValues::ReadText(annotation, DCM_SpecificCharacterSet))
        characterSet = *own;
    m_layerName = ReadAnnotationAnsiText(*annotation, DCM_GraphicLayer).value_or(std::wstring());
    // An item without a layer name is accepted: the lookup is skipped and the layer order stays
    // -1.
    if (!m_layerName.empty() && !ReadLayer(*dataset))
        return false;
    // The objects are read after the layer because their styles start from its colours.
    ReadTextObjects(*annotation, characterSet);
    ReadGraphicObjects(*annotation);
    ReadCompoundGraphics(*annotation);
    std::lock_guard guard(GetLock());
    return !m_objects.empty();
}

unsigned CPresentationStateGraphicAnnots::AddObject(AnnotationObjectPtr object)
{
    std::lock_guard guard(GetLock());
    m_objects.push_back(std::move(object));
    // The size is taken under the same lock as the append, so it is this object's position counted
    // from 1, even when several threads append.
    return static_cast<unsigned>(m_objects.size());
}

std::vector<AnnotationObjectPtr> CPresentationStateGraphicAnnots::GetObjects() const
{
    std::lock_guard guard(GetLock());
    // The copy shares the objects but not the list, so a caller can walk it without the lock while
    // AddObject appends.
    return m_objects;
}

bool CPresentationStateGraphicAnnots::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    if (!IsReadyToApply(image))
        return false;
    // Every image the containers apply modules to is a slice, which keeps the annotations; an
    // image without that store has nothing to file the objects in, so nothing was applied.
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (slice == nullptr)
        return false;
    GraphicAnnotationLayers layers(slice->GetGraphicAnnotations());
    // An object the image's layers refuse stays out of this image only.
    static_cast<void>(layers.AddAnnotationObjects(m_layerName, m_layerOrder, GetObjects()));
    // The result of the base step is dropped as well, so true means that the objects were offered
    // to the slice's layers, not that each was accepted.
    static_cast<void>(PresentationState_C::ApplyToImage(image, cache));
    return true;
}

}
