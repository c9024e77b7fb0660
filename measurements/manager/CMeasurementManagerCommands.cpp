// The tool selection and the clearing and whole-store commands of the measurement manager.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

void CMeasurementManager::SetMeasurementType(std::int32_t type)
{
    m_toolType.store(type);
}

void CMeasurementManager::DeleteMeasurement(CMeasurement*) {}
void CMeasurementManager::ClearSeriesMeasurements(const odm::SeriesBase_C*) {}
void CMeasurementManager::ClearStudyMeasurements(const Study_C*) {}
void CMeasurementManager::ClearImageMeasurements(const odm::Image*, std::int32_t) {}
void CMeasurementManager::ClearSectionMeasurements(const CSection*) {}
void CMeasurementManager::ClearContextMeasurements(std::int32_t) {}
void CMeasurementManager::ClearViewImageMeasurements(CBaseView*) {}
void CMeasurementManager::UnlockAll() {}
void CMeasurementManager::InvalidateLinkedValues() {}
void CMeasurementManager::ToggleProfileWindow(CBaseView*) {}
void CMeasurementManager::OnViewDoubleClick(CMeasurement&, CBaseView*) {}
