#pragma once
// A local store of 100,000 generated studies, for the tests and benchmarks of the search page
// over a large store: the catalogue studies of tests/localstudies/CatalogueStudies.h (sixteen
// families, several with letters beyond ASCII, a number and a given name; six-digit patient IDs;
// accession numbers "A<index>"; ten years of study dates), written into the catalogue of a
// temporary store in one transaction and opened as a LocalStudies::Studies. Made once per
// program, on first use, and removed when the program ends. It holds no gtest: benchmarks use
// it too.
#include "core/events/intrusive_ptr.h"
#include "dicom/STUDY.h"

#include <filesystem>
#include <string>
#include <vector>

namespace LocalStudies {
class Studies;
}

namespace browsertest {

class ManyStudiesStore {
public:
    // The program's one store; made on the first call (which aborts, with the reason on stderr,
    // when the store cannot be made).
    static ManyStudiesStore& Get();

    // The records as generated, in generation order: the caller's own copy to check against.
    const std::vector<STUDY>& Records() const { return m_records; }
    const utility::intrusive_ptr<LocalStudies::Studies>& GetStore() const { return m_store; }
    const std::filesystem::path& GetRoot() const { return m_root; }

    // Makes the store the application's local store (the application state answers with it)
    // while the object lives; the application state is shut down when it goes.
    class Installation {
    public:
        explicit Installation(const ManyStudiesStore& store);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
    };

    ManyStudiesStore(const ManyStudiesStore&) = delete;
    ManyStudiesStore& operator=(const ManyStudiesStore&) = delete;

private:
    ManyStudiesStore();
    ~ManyStudiesStore();
    // Writes the records into a new catalogue under m_root; false with the reason in `error`.
    bool WriteCatalogue(std::string& error);

    std::filesystem::path m_folder;
    std::filesystem::path m_root;
    std::vector<STUDY> m_records;
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

}
