#include "workspace/layouts/LayoutRecordServices.h"

#include "workspace/layouts/Layouts.h"

#include <new>

namespace {

// The layout records the frames keep, made, freed and read here; the rest waits for the
// layout store and keeps the stand-in's answers.
class LayoutRecordServices : public LayoutStandIn {
public:
    Layouts::LAYOUTINFO* NewLayoutInfo() override { return new (std::nothrow) Layouts::LAYOUTINFO(); }
    void DeleteLayoutInfo(Layouts::LAYOUTINFO* layout) override { delete layout; }
    std::size_t Read(Layouts::LAYOUTINFO& layout, std::span<const std::uint8_t> data, bool& error) override
    {
        // An empty span has no header, so the layout's reader refuses it like any bad header.
        const std::uint8_t* end = layout.Read(data.data(), data.size(), error);
        return static_cast<std::size_t>(end - data.data());
    }
    void SetBuiltIn(Layouts::LAYOUTINFO& layout) override { layout.builtIn = true; }
};

}

std::unique_ptr<LayoutServices> MakeLayoutRecordServices()
{
    return std::make_unique<LayoutRecordServices>();
}
