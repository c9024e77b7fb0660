/*
 * Builds the large store in a folder of its own and lends it to the application state. The order
 * is fixed: the records are generated, the folder is emptied, the catalogue is written, and only
 * then is the store opened on the same root. A failing step ends the process, so a caller of Get
 * never sees a half-made store.
 */
#include "tests/browser/ManyStudiesStore.h"

#include "localstudies/Catalogue.h"
#include "localstudies/Database.h"
#include "localstudies/Studies.h"
#include "platform/base/KnownFolders.h"
#include "studies/GlobalState.h"
#include "tests/localstudies/CatalogueStudies.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/StoreOnlyState.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include <unistd.h>

namespace browsertest {

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "the store of 100,000 studies cannot be made: %s\n", what.c_str());
    std::abort();
}

}

ManyStudiesStore& ManyStudiesStore::Get()
{
    static ManyStudiesStore store;
    return store;
}

ManyStudiesStore::ManyStudiesStore() : m_records(cataloguetest::MakeCatalogueStudies())
{
    std::error_code error;
    const std::filesystem::path temp = platform::PrivateTempFolder(error);
    // The process ID keeps programs that run at the same time apart.
    m_folder =
        (error ? std::filesystem::temp_directory_path() : temp) / ("qv-many-studies-" + std::to_string(::getpid()));
    // A leftover folder must go first: create_directories returns false for a directory that
    // already exists, which would count as a failure below.
    std::filesystem::remove_all(m_folder, error);
    m_root = m_folder / "store";
    if (!std::filesystem::create_directories(m_root, error))
        Fail(m_root.string() + ": " + error.message());
    std::string reason;
    if (!WriteCatalogue(reason))
        Fail(reason);
    m_store = utility::intrusive_ptr<LocalStudies::Studies>(
        new LocalStudies::Studies(utility::intrusive_ptr<TestOptions>(new TestOptions(m_root)), nullptr));
    int status = 0;
    if (!m_store->Open(&status))
        Fail("the store does not open, status " + std::to_string(status));
}

ManyStudiesStore::~ManyStudiesStore()
{
    // Closed explicitly because other holders of the pointer may keep the object alive after this
    // reference is dropped, and its folder is removed next.
    if (m_store)
        m_store->Close();
    m_store = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool ManyStudiesStore::WriteCatalogue(std::string& error)
{
    std::unique_ptr<LocalStudies::Catalogue> catalogue = LocalStudies::Catalogue::Open(m_root, error);
    if (!catalogue)
        return false;
    // Declared after the catalogue, so on every return path it is destroyed before the database it
    // refers to.
    LocalStudies::Transaction transaction(catalogue->GetDatabase());
    for (const STUDY& study : m_records) {
        std::int64_t sequence = 0;
        if (!catalogue->PutStudy(study, true, sequence)) {
            error = "study " + study.studyInstanceUID + ": " + catalogue->GetDatabase().ErrorText();
            return false;
        }
    }
    if (!transaction.Commit()) {
        error = "commit: " + catalogue->GetDatabase().ErrorText();
        return false;
    }
    return true;
}

ManyStudiesStore::Installation::Installation(const ManyStudiesStore& store)
{
    IGlobalState::Shutdown();
    // The lambda holds its own counted reference, so the store object lives at least as long as
    // the registered maker.
    IGlobalState::RegisterMaker([held = store.GetStore()] {
        return std::shared_ptr<IGlobalState>(std::make_shared<qvtest::StoreOnlyState>(held));
    });
}

ManyStudiesStore::Installation::~Installation()
{
    // The maker is cleared before the shutdown, so a state requested afterwards is not made from
    // this store again.
    IGlobalState::RegisterMaker(nullptr);
    IGlobalState::Shutdown();
}

}
