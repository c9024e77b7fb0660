/*
 * Keeps one process-wide shape factory and uses it to turn the Shutter Shape values of a data set
 * into a list of owned shapes. CreateFromDataset obtains the data set and hands it to
 * CreateFromItem, which splits the values, has the factory make a shape for each and lets that
 * shape read its own attributes. The factory pointer is swapped and copied under a lock, and a
 * build works with its own reference to it.
 */
#include "objectmodel/CShutter.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcitem.h"

#include <mutex>
#include <string>

#include "dicom/StoredObjectInterfaces.h"

namespace odm {

namespace {

std::mutex g_factoryLock;  // Guards g_factory.
std::shared_ptr<shutter::factory::Interface> g_factory;

// The returned copy keeps the factory alive after the lock is released, so a build can finish with
// it even when another one is installed meanwhile.
std::shared_ptr<shutter::factory::Interface> CurrentFactory()
{
    const std::lock_guard<std::mutex> lock(g_factoryLock);
    return g_factory;
}

std::unique_ptr<CShutterBase> CreateShape(shutter::factory::Interface& factory, const std::string& value)
{
    if (value.find("RECTANGULAR") != std::string::npos)
        return factory.CreateRectangular();
    if (value.find("CIRCULAR") != std::string::npos)
        return factory.CreateCircular();
    if (value.find("POLYGONAL") != std::string::npos)
        return factory.CreatePolygonal();
    if (value.find("BITMAP") != std::string::npos)
        return factory.CreateBitmap();
    return nullptr;
}

}

void InstallShutterFactory(std::unique_ptr<shutter::factory::Interface> factory)
{
    std::shared_ptr<shutter::factory::Interface> previous;
    {
        const std::lock_guard<std::mutex> lock(g_factoryLock);
        previous = std::move(g_factory);
        g_factory = std::move(factory);
    }
    // previous is deleted here, outside the lock, unless a reader still holds it.
}

CShutter::CShutter(const CShutter& other)
{
    *this = other;
}

CShutter& CShutter::operator=(const CShutter& other)
{
    // Clear would empty the source as well if both were the same object.
    if (this == &other)
        return *this;
    Clear();
    for (const auto& shape : other.m_shapes)
        m_shapes.push_back(shape->Clone());
    return *this;
}

bool CShutter::CreateFromDataset(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (!object)
        return false;
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    DcmItem* data = dataset ? dataset->GetDcmDataset() : nullptr;
    return data != nullptr && CreateFromItem(*data);
}

bool CShutter::CreateFromItem(DcmItem& data)
{
    OFString shape;
    if (data.findAndGetOFStringArray(DCM_ShutterShape, shape).bad())
        return false;
    const std::shared_ptr<shutter::factory::Interface> factory = CurrentFactory();
    if (!factory)
        return false;
    // The failures above leave the earlier shapes in place; from here on they are gone.
    Clear();
    const std::string text(shape.c_str(), shape.length());
    std::size_t start = 0;
    // For RECTANGULAR\CIRCULAR (20 characters) the first pass ends at 11 and the second takes 12
    // to 20; start then becomes 21 and the loop stops. An empty text still gets one pass, whose
    // empty value matches no shape.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\\', start), text.size());
        const std::string value = text.substr(start, end - start);
        std::unique_ptr<CShutterBase> created = CreateShape(*factory, value);
        if (!created || !created->ReadFromDataset(data))
            return false;
        m_shapes.push_back(std::move(created));
        start = end + 1;
    }
    return true;
}

}
