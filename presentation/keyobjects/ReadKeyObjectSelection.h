#pragma once
// Turns a stored key object selection document into a selection. The document's data set is
// walked with the toolkit's item access alone: the texts, date and time, the author, the
// identical documents, the content items of the root and the evidence.
#include "core/events/intrusive_ptr.h"
#include "presentation/keyobjects/KeyObjectSelection.h"

#include <dcmtk/dcmdata/dctagkey.h>

#include <functional>
#include <string>

class DcmItem;

namespace kos {

// A new selection of the document; null when its data set cannot be had.
utility::intrusive_ptr<KeyObjectSelection> ReadKeyObjectSelection(const KeyObjectSelection::ObjectPtr& document);

// Walks a hierarchical SOP instance reference sequence of `dataset`: the callback gets the study,
// series, SOP instance and SOP class UIDs of every instance listed, in sequence order. Items
// without their UIDs or sub-sequences are skipped with everything beneath them.
using ReferencedInstanceCallback =
    std::function<void(const std::string& studyUid, const std::string& seriesUid, const std::string& sopInstanceUid,
                       const std::string& sopClassUid)>;
void ForEachReferencedInstance(DcmItem& dataset, const DcmTagKey& sequenceTag,
                               const ReferencedInstanceCallback& callback);

}
