#pragma once
// The load job of one study: brings into the study model the objects the local store holds for
// the study and the model lacks, and attaches the study's private objects and structure sets
// without reading them. When the study's load has finished it does that again, runs the study's
// post-load passes, lets the readers of the study's associated objects in and marks the study
// seen in the store.
#include "core/events/intrusive_ptr.h"
#include "studies/StudyLoadJob.h"

#include <memory>
#include <string>
#include <vector>

class Study_C;

class CLoadStudy : public IStudyLoadJob {
public:
    explicit CLoadStudy(StudyPtr study);

    // True when the missing objects were loaded, when there were none or when the progress says
    // not to go on; false when their load failed.
    bool LoadFromLocalStore(IMainFrame* mainFrame, CEventHandler& progress,
                            std::shared_ptr<zodcm::StudiesSource> source) override;
    void FinishLoad(IMainFrame* mainFrame, CEventHandler& progress,
                    std::shared_ptr<zodcm::StudiesSource> source) override;

    // The stored objects the study lacks: the ordinary ones (reports first, then the others) and
    // the private objects and structure sets. Restricted to the series the study asked for, but
    // for the always-kept class.
    void ListMissingObjects(std::vector<std::string>& ordinary, std::vector<std::string>& privateObjects);
    // Attaches the listed stored objects to the study unread; an object whose data is still to be
    // fetched gets the source first.
    void AttachPrivateObjects(const std::vector<std::string>& privateObjects,
                              const std::shared_ptr<zodcm::StudiesSource>& source);

    const StudyPtr& GetStudy() const { return m_study; }

    // Private annotations and regions, private registrations, and RT structure sets: attached
    // unread, their readers come after the load.
    static bool IsPrivateObjectClass(const std::string& sopClassUid);

private:
    StudyPtr m_study;
};

// Makes CLoadStudy the study loader's job; run at start-up.
void RegisterLoadStudy();
