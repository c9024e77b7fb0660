/*
 * Gives the frames the slices of a key object selection and has the application's selections
 * linked again when studies change. Slices come from the list the selection keeps per study, each
 * wrapped in a counted object.
 */
#include "presentation/keyobjects/KeyObjectFrameServices.h"

#include "app/state/Global_C.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/Study_C.h"

#include <algorithm>

namespace kos {

std::vector<KeyObjectFrameServices::SlicePtr> KeyObjectFrameServices::GetKeyObjectVirtualSlices(
    const SelectionPtr& owner, const ImagePtr& key)
{
    const utility::intrusive_ptr<KeyObjectSelection> selection = KeyObjectSelection::From(owner);
    if (selection == nullptr)
        return {};
    std::vector<KeyObjectSelection::StudyPtr> studies;
    if (key != nullptr) {
        if (KeyObjectSelection::StudyPtr study = Study_C::OfImage(key.get()))
            studies.push_back(std::move(study));
    } else {
        studies = selection->GetLinkedStudies();
        // The linked studies come out of a set, whose order says nothing about when they were
        // opened.
        std::sort(studies.begin(), studies.end(), Study_C::LessByOpeningOrder);
    }
    std::vector<SlicePtr> slices;
    for (const KeyObjectSelection::StudyPtr& study : studies) {
        const KeyObjectSelection::SliceContainerPtr list = kos::GetKeyObjectVirtualSlices(selection, study);
        // The list is never null, so a study without slices simply adds nothing.
        for (const odm::VirtualSlice& slice : list->OwnElements())
            slices.emplace_back(new KeyObjectSlice(slice));
    }
    return slices;
}

void KeyObjectFrameServices::UpdateKeyObjectIndex(const std::vector<utility::intrusive_ptr<Study_C>>& studies)
{
    Global_C* global = Global_C::Existing();
    if (state::KeyObjectSelections* selections = global != nullptr ? global->GetKeyObjectSelections() : nullptr)
        selections->LinkStudies(studies);
}
}
