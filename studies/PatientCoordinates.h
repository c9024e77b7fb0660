#pragma once
// The one place where DICOM patient coordinates enter the program: inside it, patient
// coordinates are DICOM's with x and y negated. Positions and directions convert alike.
#include "core/geometry/Point3.h"

constexpr zolib::Point3 DicomToProgramPatient(const zolib::Point3& dicom)
{
    return {-dicom.x, -dicom.y, dicom.z};
}

// The way out, for the planes the program writes into its own objects.
constexpr zolib::Point3 ProgramToDicomPatient(const zolib::Point3& program)
{
    return {-program.x, -program.y, program.z};
}
