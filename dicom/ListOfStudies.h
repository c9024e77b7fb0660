#pragma once
// The studies of a study list, in order, with the index that finds them by their key.
// Guarded by the lock of the owning StudiesList.
#include "core/events/intrusive_ptr.h"

#include <functional>
#include <list>
#include <map>
#include <string>

struct STUDY;

namespace DicomServices {

class StudiesList;
class Study;

class ListOfStudies {
public:
    using Studies = std::list<utility::intrusive_ptr<Study>>;

    explicit ListOfStudies(StudiesList& owner);
    // Releases the references of the list and the index without detaching the studies.
    ~ListOfStudies();
    ListOfStudies(const ListOfStudies&) = delete;
    ListOfStudies& operator=(const ListOfStudies&) = delete;

    // Enters the study under its key (read under the study's lock) behind any entries of the
    // same key. A study with an empty key is not indexed.
    void IndexStudy(Study& study);
    // Removes the first index entry of `key` that refers to the study, if any.
    void UnindexStudy(const Study& study, const std::string& key);

    // Called just before a study is appended: the study joins the owner list.
    void OnStudyAdded(Study& study);
    // Called before a study is taken out: the study leaves the index, when it is in this list.
    void OnStudyRemoved(Study& study);

    // Appends a study, which joins the owner list first.
    void Append(utility::intrusive_ptr<Study> study);
    // Takes one study out; returns the position behind it.
    Studies::iterator Erase(Studies::const_iterator position);
    // Takes every study out and leaves the list empty.
    void Clear();

    const Studies& GetStudies() const { return m_studies; }
    std::size_t Count() const { return m_studies.size(); }
    const std::multimap<std::string, utility::intrusive_ptr<Study>>& GetIndex() const { return m_index; }

    // Whether a study may join; none lets every study in.
    std::function<bool(const STUDY&)> m_filter;

private:
    StudiesList& m_owner; // The owner holds this list as a member.
    Studies m_studies;
    std::multimap<std::string, utility::intrusive_ptr<Study>> m_index;
};

}
