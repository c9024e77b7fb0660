/*
 * Holds the DICOM dump services in one slot that registration, lookup and a test's override all
 * act on, so callers need no null check.
 */
#include "frames/neighbours/DicomDump.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<DicomDumpServices, DicomDumpStandIn> g_dicomDumpSlot;

}

void SetDicomDumpServices(std::unique_ptr<DicomDumpServices> services)
{
    g_dicomDumpSlot.Set(std::move(services));
}

DicomDumpServices& GetDicomDumpServices()
{
    return g_dicomDumpSlot.Get();
}

app::ServiceOverride<DicomDumpServices> OverrideDicomDumpServices(DicomDumpServices& services)
{
    return g_dicomDumpSlot.Override(services);
}
