#pragma once
// The holder through which the signature code reads a DICOM data set it did not load itself:
// it owns one provider and exposes the provider's data set for as long as it lives. A holder
// without a provider (its creation failed) exposes no data set.
#include <memory>

class DcmDataset;

namespace sig {

class DatasetOwner {
public:
    // Keeps the data set alive (a counted reference, a file read into memory, ...) and gives it.
    class Provider {
    public:
        virtual ~Provider() = default;
        // The data set the owner exposes, or null; owned by the provider.
        virtual DcmDataset* Dataset() = 0;
    };

    DatasetOwner() = default;
    explicit DatasetOwner(std::unique_ptr<Provider> provider) : m_provider(std::move(provider)) {}
    DatasetOwner(DatasetOwner&&) noexcept = default;
    DatasetOwner& operator=(DatasetOwner&&) noexcept = default;
    DatasetOwner(const DatasetOwner&) = delete;
    DatasetOwner& operator=(const DatasetOwner&) = delete;
    virtual ~DatasetOwner() = default;

    // Valid while this owner lives; null without a provider or when the provider has none.
    DcmDataset* GetDataset() const { return m_provider ? m_provider->Dataset() : nullptr; }
    bool HasProvider() const { return m_provider != nullptr; }

private:
    std::unique_ptr<Provider> m_provider;
};

}
