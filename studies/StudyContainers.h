#pragma once
// What a study holds of the subsystems built after it: its reports, presentation states,
// structures, waveforms and quantitative analyses. Each container is made for its study by the
// factory its subsystem registers (StudyContainerFactory); until then an empty stand-in answers:
// no elements, nothing changed. Every operation takes the container's own lock, which comes
// after the study's lock.
#include "core/events/SplicedList.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/IStudy.h"
#include "studies/NonImageSopClasses.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace odm {
class Image;
class Series;
class SeriesBase_C;
}

class Study_C;
// A contour of a structure's geometry, one or more polygons on one plane; the ROI subsystem
// defines it.
class Contour_C;

namespace zolib {
class Polygon3;
}

// A report of a study (structured, PDF, voice, mammography CAD).
class IReport : public counted_base<IReport> {
public:
    // The report's DICOM object; null when it has none.
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() = 0;
    // The open study the report belongs to, or null.
    virtual utility::intrusive_ptr<Study_C> GetStudy() = 0;
    // Loads the report from its object; false when the object is no report of its kind. The
    // report model's kinds override it.
    virtual bool Load(const utility::intrusive_ptr<LocalStudies::IDicomObject>& /*object*/) { return false; }
    // The Series and Study Instance UIDs of the report's object; empty until the report model
    // overrides them.
    virtual std::string GetSeriesInstanceUID() const { return {}; }
    virtual std::string GetStudyInstanceUID() const { return {}; }
    // The report's date and time as DICOM DA and TM texts; empty until the report model's kinds
    // override them.
    virtual std::string GetDate() const { return {}; }
    virtual std::string GetTime() const { return {}; }

    // The order of a study's reports: the later report first by date and time (a report of an
    // invalid date goes after every dated one, an invalid time counts as 0.00001 s into the day),
    // reports of the same moment by the SOP Instance UID of their objects (byte-wise; a report
    // without object has an empty one). False when either is null.
    static bool LessByDateTime(const utility::intrusive_ptr<IReport>& a, const utility::intrusive_ptr<IReport>& b);

protected:
    ~IReport() override = default;
};

class IReportsContainer {
public:
    using ReportList = SplicedList<utility::intrusive_ptr<IReport>>;

    virtual ~IReportsContainer() = default;
    // Drops the reports, the mammography CAD reports and the changed flag.
    virtual void Clear() = 0;
    // Set when a report or a mammography CAD report was added, or CAD reports are held.
    virtual bool IsChanged() = 0;
    // The study's reports (cached, rebuilt when they change).
    virtual ReportList GetReportList() = 0;
    // The report filed under `key`, or null.
    virtual utility::intrusive_ptr<IReport> FindReport(const std::string& key) = 0;
    virtual void AddMammoCADReport(const utility::intrusive_ptr<IReport>& report) = 0;
    // Links the study's series, or one new image, to the items of the mammography CAD reports.
    virtual void AttachSeriesToMammoCADReports(Study_C& study) = 0;
    virtual void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // The number of mammography CAD reports of the study (none until the report model answers).
    virtual std::uint64_t GetMammoCADReportCount() { return 0; }

    // What the import asks of the reports (the report model overrides these; the defaults hold
    // nothing and make nothing).
    // Whether a report for the SOP Instance UID is held.
    virtual bool ContainsReport(const std::string& /*sopInstanceUid*/) { return false; }
    // A new report of the kind for this container's study, not loaded yet; null when none can
    // be made.
    virtual utility::intrusive_ptr<IReport> MakeReport(ReportKind /*kind*/) { return nullptr; }
    // Adds a loaded report; `known` tells whether the study already knew the report's object.
    virtual void AddReport(const utility::intrusive_ptr<IReport>& /*report*/, bool /*known*/) {}
};

class IPresentationStatesContainer {
public:
    virtual ~IPresentationStatesContainer() = default;
    virtual void Clear() = 0;
    // Applies the states registered under the image's own UID, else under its second UID.
    virtual void ApplyToImage(const utility::intrusive_ptr<odm::Image>& image) = 0;
    // Applies the states to every series of the study.
    virtual void ApplyToAllSeries(Study_C& study) = 0;
    // Adds a presentation-state object; whether it was added (the default adds nothing).
    virtual bool AddPresentationState(const utility::intrusive_ptr<LocalStudies::IDicomObject>& /*object*/)
    {
        return false;
    }
    // The presentation-state objects whose modules concern the image and that are not loaded
    // yet, for the loader to fetch with the image (the default has none).
    virtual std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> GetStatesForImage(
        const utility::intrusive_ptr<odm::Image>& /*image*/)
    {
        return {};
    }
};

// A region of interest or structure of a study.
class IStructure : public counted_base<IStructure> {
public:
    virtual std::wstring GetName() = 0;
    // Whether the structure has a contour geometry; it loses it when its contours are dropped.
    // The ROI subsystem overrides these two; the defaults have no geometry.
    virtual bool HasGeometry() { return false; }
    // The polygon at `index` of one contour of the geometry; null without a geometry, for a
    // contour the geometry does not hold or an index outside the contour's polygons.
    virtual const zolib::Polygon3* GetContourPolygon(const Contour_C* /*contour*/, std::int32_t /*index*/)
    {
        return nullptr;
    }
    // The series the structure is drawn on; null while it has none. The ROI subsystem answers it.
    virtual utility::intrusive_ptr<odm::Series> GetSeries();

protected:
    ~IStructure() override = default;
};

class IStructuresContainer {
public:
    using StructureList = SplicedList<utility::intrusive_ptr<IStructure>>;

    virtual ~IStructuresContainer() = default;
    virtual void Clear() = 0;
    // Set when a structure was added or removed.
    virtual bool IsChanged() = 0;
    virtual StructureList GetAll() = 0;
    virtual std::uint64_t GetCount() = 0;
    // Whether a structure bears exactly that name (case-sensitive).
    virtual bool HasStructureWithName(const std::wstring& name) = 0;
    // The modified flag: set when contours were accepted or undone, or a region or structure
    // tool changed a structure. Any thread may call these.
    virtual void SetModified(bool modified) = 0;
    virtual bool IsModified() = 0;
};

// A waveform object of a study.
class IWaveform : public counted_base<IWaveform> {
public:
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() = 0;
    // Reads the waveform from its object; false when it cannot be read. The waveform model
    // overrides it.
    virtual bool Load() { return false; }
    // The newer waveform of the same key that the study's container received after this one;
    // null while there is none.
    virtual utility::intrusive_ptr<IWaveform> GetReplacementWaveform() { return nullptr; }
    // What a caption names the waveform by: its title, its description and its date and time in
    // seconds (-1 when it has none). Empty until the waveform model overrides them.
    virtual std::wstring GetTitle() const { return {}; }
    virtual std::wstring GetDescription() const { return {}; }
    virtual double GetDateTime() const { return -1.0; }
    // The Series and Study Instance UIDs of the waveform's object; empty until the waveform model
    // overrides them.
    virtual std::string GetSeriesInstanceUID() const { return {}; }
    virtual std::string GetStudyInstanceUID() const { return {}; }

protected:
    ~IWaveform() override = default;
};

class IWaveformContainer {
public:
    using WaveformList = SplicedList<utility::intrusive_ptr<IWaveform>>;

    virtual ~IWaveformContainer() = default;
    virtual void Clear() = 0;
    // With `sorted` false the cached list, with it true a sorted copy.
    virtual WaveformList GetWaveFormList(bool sorted) = 0;

    // What the import asks of the waveforms (the waveform model overrides these; the defaults
    // hold nothing and make nothing).
    // The waveform held for the SOP Instance UID, or null.
    virtual utility::intrusive_ptr<IWaveform> FindWaveForm(const std::string& /*sopInstanceUid*/) { return nullptr; }
    // A new waveform of this container's study for the object, not loaded yet; null when none
    // can be made.
    virtual utility::intrusive_ptr<IWaveform> MakeWaveForm(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& /*object*/)
    {
        return nullptr;
    }
    // Adds a loaded waveform (a newer one of a held key becomes that one's replacement); whether
    // it was added.
    virtual bool AddWaveForm(const utility::intrusive_ptr<IWaveform>& /*waveform*/) { return false; }
};

// The quantitative analyses of a study, guarded by the analysis model's own lock.
class IQuantitativeAnalyses {
public:
    virtual ~IQuantitativeAnalyses() = default;
    virtual void Clear() = 0;
    virtual bool HasUnsavedChanges() = 0;
    virtual std::uint64_t GetCount() = 0;
    virtual bool HasAnalyses() = 0;
    // Calls `visitor` for each analysis of a copy of the list until it answers false.
    virtual void VisitWhile(const std::function<bool(odm::QuantitativeAnalysis&)>& visitor) = 0;
    // Removes the region from every analysis holding it; whether one did.
    virtual bool RemoveROI(std::int32_t roiId) = 0;
    // The first analysis for the image's series and stack; false, with `analysis` null, when
    // there is none. The analysis subsystem overrides these two; the defaults answer none.
    virtual bool FindForSeries(const utility::intrusive_ptr<odm::Image>& /*image*/,
                               utility::intrusive_ptr<odm::QuantitativeAnalysis>& analysis)
    {
        analysis = nullptr;
        return false;
    }
    // The analyses that use the series, in the container's order.
    virtual std::vector<utility::intrusive_ptr<odm::QuantitativeAnalysis>> GetAnalysesOfSeries(
        const odm::Series* /*series*/)
    {
        return {};
    }
};
