#pragma once
#include <memory>
#include <vector>

#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "objectmodel/CShutterBase.h"

class DcmItem;

namespace odm {

namespace shutter::factory {

// Makes the shapes, so that the application can hand out shapes that also know how to draw
// themselves. Each operation returns a new default shape or null.
class Interface {
public:
    virtual ~Interface() = default;
    virtual std::unique_ptr<CRectangularShutter> CreateRectangular() = 0;
    virtual std::unique_ptr<CPolygonalShutter> CreatePolygonal() = 0;
    virtual std::unique_ptr<CCircularShutter> CreateCircular() = 0;
    virtual std::unique_ptr<CBitmapShutter> CreateBitmap() = 0;
};

}

// Installs the process-wide shape factory, replacing (and, once no reader still uses it,
// deleting) the previous one; null removes it. Without a factory no shutters are built.
void InstallShutterFactory(std::unique_ptr<shutter::factory::Interface> factory);

// The display shutters of one image or presentation state, in the order of the Shutter Shape
// values.
class CShutter {
public:
    CShutter() = default;
    CShutter(const CShutter& other);
    CShutter& operator=(const CShutter& other);
    virtual ~CShutter() = default;

    void Clear() { m_shapes.clear(); }

    // Builds the shapes from the object's data set, loading it when needed. False when the
    // data set has no Shutter Shape, no factory is installed, a value names no shape or a shape
    // lacks its attributes; the shapes built before that stay.
    [[nodiscard]] bool CreateFromDataset(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object);
    // The same from a data set at hand.
    [[nodiscard]] bool CreateFromItem(DcmItem& data);

    const std::vector<std::unique_ptr<CShutterBase>>& GetShapes() const { return m_shapes; }

private:
    std::vector<std::unique_ptr<CShutterBase>> m_shapes;
};

}
