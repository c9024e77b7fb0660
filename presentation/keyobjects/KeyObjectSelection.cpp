/*
 * Holds the data of a selection and hands out copies of it under its lock. The reader's contents
 * arrive in one piece through StoreContents, while documents are added one by one. The linking
 * code fills the image and study sets that the getters at the end copy.
 */
#include "presentation/keyobjects/KeyObjectSelection.h"

#include "core/dicomtext/DicomDateTime.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "studies/Study_C.h"

#include <array>
#include <utility>

namespace kos {

KeyObjectSelection::KeyObjectSelection() = default;

KeyObjectSelection::~KeyObjectSelection()
{
    UnlinkAll();
}

utility::intrusive_ptr<KeyObjectSelection> KeyObjectSelection::From(
    const utility::intrusive_ptr<ObjectSelection>& selection)
{
    // Another kind of selection fails the cast and gives a null pointer, as a null argument does.
    return utility::intrusive_ptr<KeyObjectSelection>(dynamic_cast<KeyObjectSelection*>(selection.get()));
}

void KeyObjectSelection::StoreContents(Contents contents)
{
    std::lock_guard guard(m_lock);
    m_observerName = std::move(contents.observerName);
    m_description = std::move(contents.description);
    m_contentDate = contents.contentDate;
    m_contentTime = contents.contentTime;
    m_identicalDocuments = std::move(contents.identicalDocuments);
    m_references = std::move(contents.references);
    // A negative value means not counted; GetUnresolvedCount counts the new references on its next
    // call.
    m_unresolvedCount.store(-1);
}

void KeyObjectSelection::SetDocumentObject(const ObjectPtr& document)
{
    std::lock_guard guard(m_lock);
    m_documentObject = document;
    // Documents set earlier stay in the set; a null document only clears the current one.
    if (document != nullptr)
        m_documentObjects.insert(document);
}

KeyObjectSelection::ObjectPtr KeyObjectSelection::GetDocumentObject() const
{
    std::lock_guard guard(m_lock);
    return m_documentObject;
}

std::string KeyObjectSelection::GetSOPInstanceUID() const
{
    // The document's attributes are loaded under its own lock while this one is held: the
    // selection's lock always comes first.
    std::lock_guard guard(m_lock);
    return m_documentObject != nullptr ? m_documentObject->GetSOPInstanceUID() : std::string();
}

bool KeyObjectSelection::AddIdenticalDocument(const ObjectPtr& document)
{
    if (document == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    const std::string uid = document->GetSOPInstanceUID();
    // An unreadable UID matches nothing. With identical documents {1.2, 1.3}, a document 1.3 is
    // added and one with UID 1.4 is refused.
    if (uid.empty() || m_identicalDocuments.count(uid) == 0)
        return false;
    m_documentObjects.insert(document);
    return true;
}

std::wstring KeyObjectSelection::GetDateTimeText() const
{
    std::array<wchar_t, 128> buffer{};
    std::wstring text;
    // A value of -1 means not set, and that part is left out: a time alone gives "14:05:09"
    // without a leading blank.
    if (const std::int32_t date = GetContentDate(); date != -1) {
        DicomDateTime::FormatDateW(date, L"%x", buffer.size(), buffer.data());
        // Copied into the string now, because the time is formatted into the same buffer.
        text = buffer.data();
    }
    if (const std::int32_t time = GetContentTime(); time != -1) {
        DicomDateTime::FormatTimeW(time, L"%H:%M:%S", buffer.size(), buffer.data());
        if (!text.empty())
            text += L' ';
        text += buffer.data();
    }
    return text;
}

std::wstring KeyObjectSelection::GetObserverName() const
{
    std::lock_guard guard(m_lock);
    return m_observerName;
}

std::wstring KeyObjectSelection::GetDescription() const
{
    std::lock_guard guard(m_lock);
    return m_description;
}

std::int32_t KeyObjectSelection::GetContentDate() const
{
    std::lock_guard guard(m_lock);
    return m_contentDate;
}

std::int32_t KeyObjectSelection::GetContentTime() const
{
    std::lock_guard guard(m_lock);
    return m_contentTime;
}

std::set<std::string> KeyObjectSelection::GetIdenticalDocuments() const
{
    std::lock_guard guard(m_lock);
    return m_identicalDocuments;
}

KeyObjectSelection::References KeyObjectSelection::GetReferences() const
{
    std::lock_guard guard(m_lock);
    return m_references;
}

std::vector<KeyObjectSelection::ObjectPtr> KeyObjectSelection::GetDocumentObjects() const
{
    std::lock_guard guard(m_lock);
    // The copied pointers keep the documents alive, so the caller can go through them without the
    // lock even if a study is unlinked meanwhile.
    return {m_documentObjects.begin(), m_documentObjects.end()};
}

std::vector<KeyObjectSelection::ImagePtr> KeyObjectSelection::GetLinkedImages() const
{
    std::lock_guard guard(m_lock);
    return {m_linkedImages.begin(), m_linkedImages.end()};
}

std::vector<KeyObjectSelection::StudyPtr> KeyObjectSelection::GetLinkedStudies() const
{
    std::lock_guard guard(m_lock);
    // In the set's order; a caller that needs the opening order sorts the result, as the frame
    // services do.
    return {m_linkedStudies.begin(), m_linkedStudies.end()};
}

}
