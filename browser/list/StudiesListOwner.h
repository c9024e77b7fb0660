#pragma once
// What the studies list asks of the page that holds it: the source it shows, the services object
// that answers its queries, and opening what the user chose.
#include "dicom/StudiesSourceKey.h"

class CDICOMServices;

class StudiesListOwner {
public:
    virtual ~StudiesListOwner() = default;

    virtual zodcm::StudiesSourceKey GetSourceKey() const = 0;
    virtual CDICOMServices& GetServices() = 0;
    virtual void OpenSelected() = 0;
};
