#pragma once
// The attributes the importer copies into an image from its DICOM object: identity and place
// within the object, pixel description, acquisition values. The importer writes them before the
// image is published and other code only reads them afterwards, so they carry no lock; the few
// that change later (the dimension index values) are kept by the image under its lock.
//
// Integers use -1 for "not given" where the importer says so; dates are Julian day numbers and
// times 1/10000 s since midnight, -1 when absent. Optional values are (present, value) pairs.
#include "objectmodel/ImageReferenceKey.h"

#include <cstdint>
#include <set>
#include <string>

namespace odm {

// A value the data set may leave out. The value is kept when the flag is cleared.
template <class T>
struct OptionalValue {
    bool present = false;
    T value{};

    void Set(const T& newValue)
    {
        value = newValue;
        present = true;
    }
    // A null source: the value is absent.
    void Clear() { present = false; }
    // The value, or `fallback` when absent.
    [[nodiscard]] T ValueOr(const T& fallback) const { return present ? value : fallback; }
};

// The key an image is filed under in its series: kind 1 a SOP Instance UID, 2 the SOP Instance
// UID of a concatenation source, 3 a concatenation UID; frame -1 for a whole object.
struct ImageInstanceKey {
    std::string uid;
    std::int32_t frame = -1;
    std::int32_t kind = 0;

    friend bool operator==(const ImageInstanceKey&, const ImageInstanceKey&) = default;
};

class ImageAttributes {
public:
    // --- Identity and place within the object.
    [[nodiscard]] const ImageInstanceKey& GetInstanceKey() const { return m_instanceKey; }
    void SetInstanceKey(const ImageInstanceKey& key) { m_instanceKey = key; }
    [[nodiscard]] const ImageInstanceKey& GetSopInstanceKey() const { return m_sopInstanceKey; }
    void SetSopInstanceKey(const ImageInstanceKey& key) { m_sopInstanceKey = key; }
    [[nodiscard]] const std::string& GetSpecificCharacterSet() const { return m_characterSet; }
    void SetSpecificCharacterSet(const std::string& value) { m_characterSet = value; }
    [[nodiscard]] std::int32_t GetFrameIndex() const { return m_frameIndex; }
    void SetFrameIndex(std::int32_t value) { m_frameIndex = value; }
    [[nodiscard]] std::int32_t GetInstanceNumber() const { return m_instanceNumber; }
    void SetInstanceNumber(std::int32_t value) { m_instanceNumber = value; }
    [[nodiscard]] std::int32_t GetAcquisitionNumber() const { return m_acquisitionNumber; }
    void SetAcquisitionNumber(std::int32_t value) { m_acquisitionNumber = value; }
    [[nodiscard]] std::int32_t GetFrameAcquisitionNumber() const { return m_frameAcquisitionNumber; }
    void SetFrameAcquisitionNumber(std::int32_t value) { m_frameAcquisitionNumber = value; }
    [[nodiscard]] const std::wstring& GetStackId() const { return m_stackId; }
    void SetStackId(const std::wstring& value) { m_stackId = value; }
    [[nodiscard]] std::int32_t GetInStackPositionNumber() const { return m_inStackPositionNumber; }
    void SetInStackPositionNumber(std::int32_t value) { m_inStackPositionNumber = value; }
    [[nodiscard]] std::int32_t GetTemporalPositionIndex() const { return m_temporalPositionIndex; }
    void SetTemporalPositionIndex(std::int32_t value) { m_temporalPositionIndex = value; }
    // 0 not biplane, 1 plane A, 2 plane B; the reference is the other plane's instance UID.
    [[nodiscard]] std::int32_t GetBiplanePlane() const { return m_biplanePlane; }
    void SetBiplanePlane(std::int32_t value) { m_biplanePlane = value; }
    [[nodiscard]] const std::string& GetBiplaneReference() const { return m_biplaneReference; }
    void SetBiplaneReference(const std::string& value) { m_biplaneReference = value; }

    // The images this image refers to (Referenced SOP Sequence, Referenced Series Sequence >
    // Referenced Image Sequence).
    [[nodiscard]] const std::set<ImageReferenceKey>& GetReferencedInstances() const { return m_referencedInstances; }
    void AddReferencedInstance(const ImageReferenceKey& key) { m_referencedInstances.insert(key); }
    [[nodiscard]] bool HasReferencedInstances() const { return !m_referencedInstances.empty(); }

    // --- Acquisition.
    // Acquisition date and time, or those of the secondary capture; -1 each when absent.
    [[nodiscard]] std::int32_t GetAcquisitionDate() const { return m_acquisitionDate; }
    void SetAcquisitionDate(std::int32_t value) { m_acquisitionDate = value; }
    [[nodiscard]] std::int32_t GetAcquisitionTime() const { return m_acquisitionTime; }
    void SetAcquisitionTime(std::int32_t value) { m_acquisitionTime = value; }
    [[nodiscard]] std::int32_t GetContentDate() const { return m_contentDate; }
    void SetContentDate(std::int32_t value) { m_contentDate = value; }
    [[nodiscard]] std::int32_t GetContentTime() const { return m_contentTime; }
    void SetContentTime(std::int32_t value) { m_contentTime = value; }

    [[nodiscard]] bool IsLocalizer() const { return m_localizer; }
    void SetLocalizer(bool value) { m_localizer = value; }

protected:
    ImageAttributes() = default;
    ~ImageAttributes() = default;

private:
    ImageInstanceKey m_instanceKey;
    ImageInstanceKey m_sopInstanceKey;
    std::string m_characterSet;
    std::int32_t m_frameIndex = 0;
    std::int32_t m_instanceNumber = 0;
    std::int32_t m_acquisitionNumber = -1;
    std::int32_t m_frameAcquisitionNumber = -1;
    std::wstring m_stackId;
    std::int32_t m_inStackPositionNumber = -1;
    std::int32_t m_temporalPositionIndex = -1;
    std::int32_t m_biplanePlane = 0;
    std::string m_biplaneReference;
    std::set<ImageReferenceKey> m_referencedInstances;

    std::int32_t m_acquisitionDate = -1;
    std::int32_t m_acquisitionTime = -1;
    std::int32_t m_contentDate = -1;
    std::int32_t m_contentTime = -1;
    bool m_localizer = false;
};

}
