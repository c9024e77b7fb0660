#pragma once
// The application's open studies for a browser test: a container of the test's own, answered as
// the application's while the object lives (the answer before it comes back afterwards).
#include "app/core/OpenStudies.h"
#include "dicom/STUDY.h"
#include "studies/StudiesContainer_C.h"

#include <string>

namespace browsertest {

class OpenStudiesOfTest final : public IOpenStudies {
public:
    OpenStudiesOfTest() : m_before(GetOpenStudies()) { RegisterOpenStudies(this); }
    ~OpenStudiesOfTest() override
    {
        container.RemoveAllStudies();
        RegisterOpenStudies(m_before);
    }
    OpenStudiesOfTest(const OpenStudiesOfTest&) = delete;
    OpenStudiesOfTest& operator=(const OpenStudiesOfTest&) = delete;

    bool HasOpenStudies() override { return container.GetStudies()->size() != 0; }
    StudiesContainer_C* GetStudiesContainer() override { return &container; }

    // Opens a study of that UID in the container; false when it could not be opened.
    bool OpenOne(const std::string& uid)
    {
        STUDY record;
        record.studyInstanceUID = uid;
        return static_cast<bool>(container.OpenStudy(record, false));
    }

    StudiesContainer_C container;

private:
    IOpenStudies* m_before;
};

}
