/*
 * Keeps the list of key object selections and passes changes in the open studies on to them.
 * Changes to single elements go through Replace, which copies the list, edits the copy and swaps
 * it in; Clear swaps in an empty list. Operations on the selections run over a snapshot from
 * GetSelections, outside the container's lock. RegisterSelection feeds Add, which rejects
 * duplicates before it appends and links.
 */
#include "presentation/keyobjects/Container.h"

#include "presentation/keyobjects/ReadKeyObjectSelection.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kos {
namespace {

std::vector<Container::SelectionPtr> ElementsOf(const Container::SelectionList& list)
{
    return {list.begin(), list.end()};
}

}

Container::~Container()
{
    Clear();
}

template <class Change>
void Container::Replace(Change change)
{
    // Copying, changing and swapping under one hold keeps two concurrent changes from overwriting
    // each other. The callback runs under the lock, so it may edit the vector but must not call
    // into a selection.
    std::lock_guard guard(m_lock);
    std::vector<SelectionPtr> elements = ElementsOf(m_list);
    change(elements);
    m_list = SelectionList(std::move(elements));
}

Container::SelectionList Container::GetSelections() const
{
    std::lock_guard guard(m_lock);
    return m_list;
}

bool Container::Add(const SelectionPtr& selection, const StudyPtr& study, const std::vector<StudyPtr>& openStudies)
{
    if (selection == nullptr)
        return false;
    const SelectionList held = GetSelections();
    // A selection whose document cannot say who it is is never taken for another one.
    if (const std::string uid = selection->GetSOPInstanceUID(); !uid.empty()) {
        const KeyObjectSelection::ObjectPtr document = selection->GetDocumentObject();
        for (const SelectionPtr& other : held) {
            if (other == selection || other->GetSOPInstanceUID() == uid)
                return false;
            // The held selection carries the document from now on.
            if (document != nullptr && other->AddIdenticalDocument(document))
                return false;
        }
    }
    // Built from the current list: selections added since the snapshot stay.
    Replace([&selection](std::vector<SelectionPtr>& elements) { elements.push_back(selection); });
    // The selection is in the list before it is linked, so an image that joins meanwhile is
    // offered to it through LinkImage too.
    if (!selection->LinkStudy(study))
        return false;
    selection->LinkStudies(openStudies);
    return true;
}

void Container::LinkImage(const ImagePtr& image)
{
    for (const SelectionPtr& selection : GetSelections())
        selection->LinkImage(image);
}

void Container::LinkStudies(const std::vector<StudyPtr>& openStudies)
{
    for (const SelectionPtr& selection : GetSelections())
        selection->LinkStudies(openStudies);
}

void Container::MarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid)
{
    for (const SelectionPtr& selection : GetSelections())
        selection->MarkOtherObject(studyUid, sopInstanceUid);
}

void Container::UnmarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid)
{
    for (const SelectionPtr& selection : GetSelections())
        selection->UnmarkOtherObject(studyUid, sopInstanceUid);
}

bool Container::RemoveStudy(const StudyPtr& study)
{
    // These counted pointers outlive the swap in Replace, so releasing the old list there cannot
    // destroy a selection, and so run its unlinking, under the container's lock.
    std::set<SelectionPtr> dropped;
    for (const SelectionPtr& selection : GetSelections())
        if (selection->UnlinkStudy(study))
            dropped.insert(selection);
    if (!dropped.empty())
        Replace([&dropped](std::vector<SelectionPtr>& elements) {
            std::erase_if(elements,
                          [&dropped](const SelectionPtr& selection) { return dropped.count(selection) != 0; });
        });
    return true;
}

void Container::RemoveStudy(Study_C& study)
{
    RemoveStudy(StudyPtr(&study));
}

void Container::Clear()
{
    SelectionList former;
    {
        std::lock_guard guard(m_lock);
        former = std::exchange(m_list, SelectionList());
    }
    // The list is already empty for everyone else, and unlinking takes selection, image and study
    // locks, so it waits until the container's lock is released.
    for (const SelectionPtr& selection : former)
        selection->UnlinkAll();
}

utility::intrusive_ptr<ObjectSelection> Container::MakeSelection(
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    return ReadKeyObjectSelection(object);
}

bool Container::RegisterSelection(const utility::intrusive_ptr<ObjectSelection>& selection, Study_C& study,
                                  StudiesContainer_C& openStudies)
{
    const SelectionPtr own = KeyObjectSelection::From(selection);
    if (own == nullptr)
        return false;
    std::vector<StudyPtr> studies;
    // Without a snapshot the vector stays empty, and Add still links the selection to its own
    // study.
    if (const StudiesContainer_C::SnapshotPtr snapshot = openStudies.GetStudies())
        studies = snapshot->GetStudies();
    return Add(own, StudyPtr(&study), studies);
}

}
