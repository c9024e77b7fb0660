#include "registration/AssociatedObjectsReader.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_readerLock;
std::shared_ptr<AssociatedObjectsReader> g_reader;

}

void AssociatedObjectsReader::Register(std::shared_ptr<AssociatedObjectsReader> reader)
{
    std::shared_ptr<AssociatedObjectsReader> previous;
    {
        std::lock_guard guard(g_readerLock);
        previous = std::exchange(g_reader, std::move(reader));
    }
}

std::shared_ptr<AssociatedObjectsReader> AssociatedObjectsReader::Get()
{
    std::lock_guard guard(g_readerLock);
    return g_reader;
}
