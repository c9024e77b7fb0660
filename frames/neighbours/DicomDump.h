#pragma once
// What the frames use of the DICOM dump windows: a dump of a file the user picks, and a dump of a
// stored object. Until dicomtools/ registers the subsystem's services at start-up, no dump window
// opens.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"

#include <memory>

class CWnd;

namespace LocalStudies {
class IDicomObject;
}

class DicomDumpServices {
public:
    virtual ~DicomDumpServices() = default;

    // Shows a modeless dump window over the parent that first asks for a DICOM file; the window
    // goes again when nothing was loaded.
    virtual void OpenFromFile(CWnd* parent) = 0;
    // Dumps the object (its replacement when it was replaced) in a dump window over the parent,
    // modeless unless `modal`; nothing is shown when its file cannot be read.
    virtual void ShowForObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CWnd* parent,
                               bool modal) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives from
// it and overrides only what it answers.
class DicomDumpStandIn : public DicomDumpServices {
public:
    void OpenFromFile(CWnd*) override {}
    void ShowForObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>&, CWnd*, bool) override {}
};

// Null returns to the stand-in.
void SetDicomDumpServices(std::unique_ptr<DicomDumpServices> services);
DicomDumpServices& GetDicomDumpServices();
// A test's answers while the override lives.
app::ServiceOverride<DicomDumpServices> OverrideDicomDumpServices(DicomDumpServices& services);
