#pragma once
// Base of every image-data node: the managed-memory part, the frame geometry and the rescale
// values that turn a sample into its real value.
#include "imagedata/FrameGeometry.h"
#include "imagedata/ManagedObject.h"

namespace ImageData {

class Data : public ManagedMemory::ManagedObject {
public:
    explicit Data(ManagedMemory::PoolReference pool) : ManagedObject(pool) {}

    void Release() override {}
    void Touch() override { ManagedObject::Touch(); }
    virtual double GetRescaleSlope() const { return m_rescaleSlope; }
    virtual double GetRescaleIntercept() const { return m_rescaleIntercept; }
    // A slope of 0 would erase every value: it is stored as 1.
    virtual void SetRescaleSlope(double slope) { m_rescaleSlope = slope == 0.0 ? 1.0 : slope; }
    virtual void SetRescaleIntercept(double intercept) { m_rescaleIntercept = intercept; }
    // Copies the geometry of `other`; null changes nothing.
    virtual void CopyGeometry(const Data* other)
    {
        if (other != nullptr)
            geometry = other->geometry;
    }

    FrameGeometry geometry;

protected:
    double m_rescaleSlope = 1.0;
    double m_rescaleIntercept = 0.0;
};

}
