#pragma once
// The study that owns a series, as the object model sees it. The study model implements it with
// its study class; a series without a study (a null owner) simply skips every step that needs
// one. Each operation takes the study's own lock; none is called with a series lock held unless
// its description says so.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace odm {

class Image;
class Series;
class SeriesBase_C;

// One quantitative analysis of a study, as the geometric split and the segments see it. Counted, so that a
// holder of an earlier list (a content snapshot) keeps each analysis it lists: one freed and
// another made at its address would otherwise read as the same analysis.
class QuantitativeAnalysis : public counted_base<QuantitativeAnalysis> {
public:
    ~QuantitativeAnalysis() override = default;
    // How many entries of the analysis use `series`.
    virtual std::int32_t CountEntriesUsing(const Series* series) = 0;
    // Saves a changed analysis and marks its regions stored; 2 while the analysis is in state 2.
    virtual std::int32_t Commit() = 0;
    // The position key of the analysed stack in its series: one entry per dimension, -1 at the
    // dimension the analysis runs along.
    virtual std::vector<std::int32_t> GetKey() const = 0;
};

class IStudy : public counted_base<IStudy> {
public:
    IStudy(const IStudy&) = delete;
    IStudy& operator=(const IStudy&) = delete;

    // The study's number among the open studies (orders series of different studies).
    virtual std::int32_t GetStudyNumber() const = 0;
    virtual std::string GetStudyInstanceUID() const = 0;

    // The study's stored object with that SOP Instance UID, or null.
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> FindObject(const std::string& sopInstanceUid) = 0;
    // Files the object under its SOP Instance UID; with `overwrite` an existing entry is replaced.
    // True when the study now holds this object under its UID (always with `overwrite`; without
    // it only when the UID was new).
    virtual bool AddObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool overwrite) = 0;
    // Files the object of an image of one of the study's series as AddObject does. It stands for
    // an image, not for an object of its own: no key object selection takes it for one.
    virtual bool AddImageObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool overwrite)
    {
        return AddObject(object, overwrite);
    }
    // Removes the entry of the object's SOP Instance UID when it still names this object and
    // drops it from the presentation-state and key-object indexes; whether it removed it.
    virtual bool ForgetObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) = 0;
    // Files a virtual image's object among the study's objects; an object the study holds under
    // that UID already stays.
    virtual void RegisterVirtualObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) = 0;

    // The frames of each stored object that have images: the image's frame number under its
    // stored object.
    virtual void IndexImage(const utility::intrusive_ptr<Image>& image) = 0;
    virtual void UnindexImage(const utility::intrusive_ptr<Image>& image) = 0;

    // Lets the stored presentation states that reference the image apply to it.
    virtual void ApplyPresentationStates(const utility::intrusive_ptr<Image>& image) = 0;
    // Raises the study's new-image event.
    virtual void EmitNewImageAdded(const utility::intrusive_ptr<Image>& image) = 0;
    // Links a newly loaded image to the matching items of the study's mammography CAD reports.
    virtual void AttachImageToMammoCADReports(const utility::intrusive_ptr<Image>& image) = 0;

    // The study's series in dictionary order; with `withoutDerived` a series is left out when one
    // of its images holds a source reference (a derived image).
    virtual std::vector<utility::intrusive_ptr<SeriesBase_C>> GetSeriesList(bool withoutDerived) = 0;
    // The image of the study's series for that instance UID and frame number, or null.
    virtual utility::intrusive_ptr<Image> FindImage(const std::string& uid, std::int32_t frame) = 0;

    // Calls `visitor` for each quantitative analysis of the study (a snapshot) until it answers
    // false.
    virtual void VisitAnalysesWhile(const std::function<bool(QuantitativeAnalysis&)>& visitor) = 0;

protected:
    IStudy() = default;
    ~IStudy() override = default;
};

}
