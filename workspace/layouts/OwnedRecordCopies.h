#pragma once
// Deep copies of the owned child lists of the layout records (screens, nodes, views), in order.
#include <memory>
#include <vector>

namespace Layouts {

template <typename Record>
std::vector<std::unique_ptr<Record>> CopyOwned(const std::vector<std::unique_ptr<Record>>& source)
{
    std::vector<std::unique_ptr<Record>> copies;
    copies.reserve(source.size());
    for (const auto& record : source)
        copies.push_back(record ? std::make_unique<Record>(*record) : nullptr);
    return copies;
}

}
