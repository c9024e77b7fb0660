#pragma once
// What the libraries built before the local study store need of it: its stored objects, their
// data sets and the store itself. The store implements them.
//
// Operations other than the first few have answers that mean "none" here, so that an object
// that is not a stored one (and test doubles) need only answer what it has.
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/ByteRangeRecord.h"
#include "dicom/DicomDataCursor.h"
#include "dicom/DicomDataFragment.h"
#include "dicom/DicomThumbnail.h"
#include "dicom/OnDemandLoadStatus.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class DcmDataset;
class DcmFileFormat;
class DcmMetaInfo;
struct STUDY;

namespace zodcm {
class StudiesSource;
}

namespace LocalStudies {

class IDicomObject;

// Writes a new stored object as its bytes arrive, for a layer that receives objects without
// knowing the store: Create, then Write (the preamble and file meta header first, then the data
// set exactly as it came), then Close; the object is filed afterwards by IStudies::AddObject. An
// object let go unfiled leaves no file behind; one that is kept (a placeholder that waits for its
// bytes) is given up by Discard when its transfer does not come whole or is not filed.
class IObjectWriter {
public:
    // Starts the object file with the UIDs the sender announced, which filing holds the file
    // to. `reserved` is 0; `encrypt` writes it under a key of the object's own. False when the
    // object already has a file or none can be made (the store closed or full).
    [[nodiscard]] virtual bool Create(const std::string& sopClassUID, const std::string& sopInstanceUID,
                                      const std::string& transferSyntaxUID, std::int32_t reserved, bool encrypt) = 0;
    // Appends bytes; `last` closes the file after them. False when the write fails.
    [[nodiscard]] virtual bool Write(const void* bytes, std::size_t count, bool last) = 0;
    // Ends writing. Nothing when not writing.
    virtual void Close() = 0;
    // Ends writing and removes the file written so far: the object is as it was before Create
    // (what was read from the file forgotten) and can be written again. Nothing for an object
    // that is not being written or is filed.
    virtual void Discard() = 0;
    // Whether the store writes new objects encrypted: the `encrypt` to give Create.
    virtual bool EncryptsNewObjects() = 0;

protected:
    ~IObjectWriter() = default;
};

// Where one element's value lies in the stored object: the ranges (Fragment(i); range 0 is the
// whole value or, for a value in pieces, its offset table, range i the i-th piece) and the swap
// unit every read of the value applies.
using ElementValueLocation = DicomServices::DicomDataCursor;

// The loaded (stripped) data set of a stored object: a toolkit data set from which large values
// were left out; each of them has a cursor instead.
class IDataset : public counted_base<IDataset> {
public:
    ~IDataset() override = default;

    // The toolkit data set and its meta header; owned by this record.
    virtual DcmDataset* GetDcmDataset() const = 0;
    virtual DcmMetaInfo* GetMetaInfo() const = 0;
    // The cursor of the element left out at `path`/`tag`; null when the element was kept (or is absent).
    virtual utility::intrusive_ptr<DicomServices::DicomDataCursor> FindCursor(
        const DicomServices::DicomTagKey& tag, const DicomServices::DicomPath& path) const = 0;
    virtual const std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>& Cursors() const = 0;
    // True when some values of the data set were left in the object file.
    virtual bool HasDeferredValues() const = 0;

    // Drops one reference (for holders that took one by hand).
    void Release() const noexcept { release(); }
};

class IDicomObject : public counted_base<IDicomObject>, public events::emitter {
public:
    ~IDicomObject() override = default;

    // Fires when SetOnDemandLoadStatus changes the status: the object and its new status.
    struct event_OnDemandLoadStatusChanged;
    events::event<event_OnDemandLoadStatusChanged, utility::intrusive_ptr<IDicomObject>, OnDemandLoadStatus>
        OnDemandLoadStatusChanged;

    // True for a record of the local store (a stored DICOM object); load jobs are built only
    // for those, and only those answer the record operations below.
    virtual bool IsStoredObject() const = 0;
    // The writer of a new object; null for an object that cannot be written (the default).
    virtual IObjectWriter* GetWriter() { return nullptr; }
    // Drops the object's open file handle and its loaded data (data set, thumbnails).
    virtual void Reset() = 0;

    // Adds (true) or removes (false) one hold on the loaded data set; a held data set stays in
    // memory.
    virtual void AdjustDatasetHold(bool add) = 0;
    // The stripped data set; read from the store first when absent and `load` is set. Never
    // reads the store when `load` is false. Null when absent or unreadable.
    virtual utility::intrusive_ptr<IDataset> GetDataset(bool load) = 0;
    // Whether the object belongs to a study of the local store (taken under the object's lock).
    virtual bool HasStoredStudy() = 0;
    // Records the object that replaces this one.
    virtual void SetReplacement(utility::intrusive_ptr<IDicomObject> replacement) = 0;

    // Texts of the record, under the object's lock.
    virtual std::string GetStudySourceGUID() = 0;
    virtual std::string GetAccessUri() = 0;
    virtual std::string GetTunnelTokenPath() = 0;
    virtual void SetStudySourceGUID(const std::string& text) = 0;
    virtual void SetAccessUri(const std::string& text) = 0;
    virtual void SetTunnelTokenPath(const std::string& text) = 0;

    // --- Identity. Each UID is the cached text when known; otherwise the data set is loaded
    // (LoadDataset(false)) and the text used when that succeeds; else empty.
    virtual std::string GetStudyInstanceUID() { return {}; }
    virtual std::string GetSeriesInstanceUID() { return {}; }
    virtual std::string GetSOPInstanceUID() { return {}; }
    virtual std::string GetSOPClassUID() { return {}; }
    virtual std::string GetTransferSyntaxUID() { return {}; }
    // Whether the four UIDs are known without reading the store.
    virtual bool IsIdentityKnown() { return false; }
    // Reads the stripped data set from the store when absent (always when `force`), checking
    // its UIDs against the record's, and makes the UIDs known. False on failure.
    [[nodiscard]] virtual bool LoadDataset(bool /*force*/) { return false; }
    // LoadDataset(false) for a caller that reports the failure itself: the object's SOP
    // Instance UID and the reason go to `reason` instead of the store's log.
    [[nodiscard]] virtual bool LoadDatasetFor(std::string& reason)
    {
        if (LoadDataset(false))
            return true;
        // Only a known UID: asking for an unknown one would read the failed source again.
        reason = (IsIdentityKnown() ? GetSOPInstanceUID() : std::string("(unknown)")) + ": its data set cannot be read";
        return false;
    }

    // --- Values left in the object file.
    // Where the value of the element at `path`/`tag` lies; the data set is loaded first when
    // needed. Null when the element is absent or its value was kept in the data set.
    virtual utility::intrusive_ptr<ElementValueLocation> GetElementData(const DicomServices::DicomTagKey& /*tag*/,
                                                                        const DicomServices::DicomPath& /*path*/ = {})
    {
        return nullptr;
    }
    // Reads `length` bytes at file `offset` (decrypted, swapped in units of `swapUnit` 2, 4 or 8;
    // 0 or 1 for none) into a fragment; equal reads share one fragment. False and no fragment
    // when the range is outside the object, not loaded yet, unreadable, or its length is not a
    // multiple of the swap unit. `location` may be null.
    [[nodiscard]] virtual bool ReadFragment(const utility::intrusive_ptr<ElementValueLocation>& /*location*/,
                                            std::uint64_t /*offset*/, std::uint32_t /*length*/,
                                            std::uint32_t /*swapUnit*/,
                                            utility::intrusive_ptr<DicomDataFragment>& /*fragment*/)
    {
        return false;
    }
    // True when some values of the data set were left in the object file.
    virtual bool HasDeferredValues() { return false; }
    // Reads the whole stored object into `file`; true when the read condition is normal.
    [[nodiscard]] virtual bool ReadFileFormat(DcmFileFormat& /*file*/) { return false; }
    // Writes the stored object's original bytes to `path`.
    [[nodiscard]] virtual bool SaveToFile(const std::filesystem::path& /*path*/) { return false; }
    // Asks the store to update its record of the object (before an export).
    virtual void RecordUse(bool /*flag*/) {}

    // --- On-demand loading. Status and replacement under the object's lock.
    virtual OnDemandLoadStatus GetOnDemandLoadStatus() { return OnDemandLoadStatus::Loaded; }
    // Stores the status; fires OnDemandLoadStatusChanged only when it changed.
    virtual void SetOnDemandLoadStatus(OnDemandLoadStatus /*status*/) {}
    virtual utility::intrusive_ptr<IDicomObject> GetReplacement() { return nullptr; }
    virtual bool IsOnDemand() { return false; }
    virtual bool IsLoadComplete() { return true; }
    // A copy of the loaded byte ranges with the counter that grows whenever they change.
    virtual void GetLoadedRanges(std::vector<ByteRangeRecord>& ranges, std::uint64_t& counter)
    {
        ranges.clear();
        counter = 0;
    }
    // The counter alone: readers that keep what they computed from the ranges ask it first.
    virtual std::uint64_t GetLoadedRangeCounter() { return 0; }
    // Adds a range an on-demand load has delivered.
    virtual void AddLoadedRange(const ByteRangeRecord& /*range*/) {}

    // --- Thumbnails, under the object's thumbnail lock.
    virtual std::uint32_t GetThumbnailCount() { return 0; }
    // The thumbnail of the 0-based `frame` and `kind` (DicomThumbnail::kPlain, ...), or null.
    virtual utility::intrusive_ptr<DicomThumbnail> FindThumbnail(std::int32_t /*frame*/, std::int32_t /*kind*/)
    {
        return nullptr;
    }
    // Keeps the thumbnail with the object and stores it in the object's study.
    // NOLINTBEGIN(performance-unnecessary-value-param): by value, the callee may keep it, as overrides do.
    virtual void AddThumbnail(std::int32_t /*frame*/, std::int32_t /*kind*/,
                              utility::intrusive_ptr<DicomThumbnail> /*thumbnail*/)
    {
    }
    // NOLINTEND(performance-unnecessary-value-param)
    // Thumbnails written after an on-demand load instead of at import.
    virtual bool HasDeferredThumbnails() { return false; }
    // Thumbnails added but not stored yet.
    virtual bool ThumbnailsPending() { return false; }

    // --- The store's record.
    // (studies-source GUID, path): the stored source text when it is a "{...}" GUID with the
    // stored path; otherwise (empty, the source text).
    virtual void GetStudySourceKey(std::string& guid, std::string& path)
    {
        guid.clear();
        path.clear();
    }
    // Sets the stored source text and path that GetStudySourceKey reads.
    virtual void SetOrigin(const std::string& /*sourceText*/, const std::string& /*path*/) {}
    // The access token received with the object: its first part, the 16-byte random value drawn
    // for it and its second part. Secrets: kept in memory only, never logged or stored, wiped
    // when replaced or released. An object that keeps none answers false.
    virtual void SetAccessToken(const std::string& /*firstPart*/, const std::string& /*randomValue*/,
                                const std::string& /*secondPart*/)
    {
    }
    [[nodiscard]] virtual bool GetAccessToken(std::string& /*firstPart*/, std::string& /*randomValue*/,
                                              std::string& /*secondPart*/)
    {
        return false;
    }
    // Where the object can be fetched from, as a retrieval told it; empty when none.
    virtual void SetLocationText(const std::string& /*text*/) {}
    virtual std::string GetLocationText() { return {}; }
    // The studies source the object's data is fetched from; null when none.
    virtual std::shared_ptr<zodcm::StudiesSource> GetSource() { return nullptr; }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the callee may keep it, as overrides do.
    virtual void SetSource(std::shared_ptr<zodcm::StudiesSource> /*source*/) {}
    // The record of the stored study that holds the object; false when none.
    [[nodiscard]] virtual bool GetStoredStudy(STUDY& /*study*/) { return false; }
    // The data-access state of the object's study; 0 when it has no stored study.
    virtual std::int32_t GetStoreStudyState() { return 0; }
    // Bytes of the object file (cached).
    virtual std::uint64_t GetStoredSize() { return 0; }
    // True when the object file is encrypted with a key of its own.
    virtual bool HasEncryptionKey() { return false; }
    // The object file's path; the record is read when the path is not known yet. False when
    // there is none.
    [[nodiscard]] virtual bool GetFilePath(std::filesystem::path& /*path*/) { return false; }
};

class IStudies : public counted_base<IStudies> {
public:
    ~IStudies() override = default;
    // Object kinds of AddObject.
    static constexpr int kAddFromLoadJob = 1;
    static constexpr int kAddProjection = 2;
    // Stores the object, creating its study records. `mode` 1 comes from a load job.
    [[nodiscard]] virtual bool AddObject(utility::intrusive_ptr<IDicomObject> object, int mode, int storeFlag) = 0;
};

}
