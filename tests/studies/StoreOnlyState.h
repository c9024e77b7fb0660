#pragma once
// The application state of a test that needs only a local store: the store, and nothing for the
// key objects, the signatures and the structures.
#include "core/events/intrusive_ptr.h"
#include "localstudies/Studies.h"
#include "studies/GlobalState.h"

#include <utility>

namespace qvtest {

class StoreOnlyState final : public IGlobalState {
public:
    explicit StoreOnlyState(utility::intrusive_ptr<LocalStudies::Studies> store) : m_store(std::move(store)) {}
    utility::intrusive_ptr<LocalStudies::Studies> GetLocalStudies() override { return m_store; }
    KeyObjectRegistry* GetKeyObjectRegistry() override { return nullptr; }
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry() override { return nullptr; }
    void ResetStructureHandler() override {}

private:
    utility::intrusive_ptr<LocalStudies::Studies> m_store;
};

}
