/*
 * Reverse links from images and studies to selections; the results tell callers whether anything
 * changed.
 */
#include "presentation/keyobjects/KeyObjectSelection.h"

#include "objectmodel/Slice_C.h"
#include "studies/Study_C.h"

namespace kos {

bool AddImageLink(const KeyObjectSelection::ImagePtr& image, const utility::intrusive_ptr<ObjectSelection>& selection)
{
    // Only the concrete image keeps the selections that reference it.
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    // False for another kind of image too, and LinkImage then adds no study link.
    return slice != nullptr && slice->InsertKeyObjectSelection(selection);
}

bool AddStudyLink(const KeyObjectSelection::StudyPtr& study, const utility::intrusive_ptr<ObjectSelection>& selection)
{
    return study != nullptr && study->AddObjectSelection(selection);
}

bool RemoveStudyLink(const KeyObjectSelection::StudyPtr& study,
                     const utility::intrusive_ptr<ObjectSelection>& selection)
{
    // A false result makes UnlinkStudy return false, so the container keeps the selection.
    return study != nullptr && study->RemoveObjectSelection(selection);
}

}
