#pragma once
// How the signature code reaches the data set of an object it verifies without knowing where the
// object lives: the stored data set, the complete file (fetched first when the object is still to
// be loaded), the identifiers, the load state and a token for a background load. Implemented for
// stored objects (DicomObjectDatasetAdapter) and for structured reports.
#include "core/events/counted_base.h"
#include "objectmodel/DatasetOwner.h"
#include "objectmodel/VerifyError.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sig {

class DatasetAdapter : public counted_base<DatasetAdapter> {
public:
    // Load states of GetLoadState.
    static constexpr std::int32_t kLoadStatePresent = 0;   // present, or replaced by another object
    static constexpr std::int32_t kLoadStatePending = 1;   // still to be loaded on demand
    static constexpr std::int32_t kLoadStateFailed = 2;    // the load failed (or another state)

    // Shares one background load of the adapter's object; copies share the same load, and the
    // load is withdrawn when the last copy goes. An empty token never becomes loaded.
    class LoadToken {
    public:
        class Token {
        public:
            virtual ~Token() = default;
            // True once the requested load has completed; never false again afterwards.
            virtual bool IsLoaded() = 0;
        };

        LoadToken() = default;
        explicit LoadToken(std::shared_ptr<Token> token) : m_token(std::move(token)) {}

        bool IsEmpty() const noexcept { return m_token == nullptr; }
        bool IsLoaded() const { return m_token != nullptr && m_token->IsLoaded(); }
        void Reset() noexcept { m_token.reset(); }

    private:
        std::shared_ptr<Token> m_token;
    };

    DatasetAdapter(const DatasetAdapter&) = delete;
    DatasetAdapter& operator=(const DatasetAdapter&) = delete;
    ~DatasetAdapter() override = default;

    // The data set in the form the store keeps it (large values may be left in the file).
    virtual DatasetOwner GetDataset() = 0;
    // The complete data set read from the object's file; may block while the object is fetched.
    // Sets `error` only where the object's load failed; otherwise leaves it as it was.
    virtual DatasetOwner GetFullDataset(Verify::Error& error) = 0;
    // Empty when the identifier cannot be had.
    virtual std::string GetSOPInstanceUID() = 0;
    virtual std::string GetSOPClassUID() = 0;
    virtual std::string GetStudyInstanceUID() = 0;
    // kLoadStatePresent, kLoadStatePending or kLoadStateFailed.
    virtual std::int32_t GetLoadState() = 0;
    // Asks for the whole object in the background.
    [[nodiscard]] virtual LoadToken LoadData() = 0;

protected:
    DatasetAdapter() = default;
};

}
