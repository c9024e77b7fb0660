/*
 * Maps opaque handle values to printer names under one process-wide lock. A handle is a key and
 * not a pointer, so an unknown value is simply not found and nothing is dereferenced.
 */
#include "platform/print/PrinterHandles.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct HandleTable {
    std::mutex lock;   // Guards names and next.
    std::map<std::uintptr_t, std::wstring> names;
    // Handle values stay clear of small integers and of every address the process owns.
    std::uintptr_t next = 0x7A000001;
};

HandleTable& TheTable()
{
    // Allocated once and never freed, so the table still exists for calls made while static
    // objects are destroyed.
    static HandleTable* table = new HandleTable;
    return *table;
}

}

HANDLE OpenPrinterHandle(std::wstring name)
{
    HandleTable& table = TheTable();
    const std::lock_guard hold(table.lock);
    const std::uintptr_t value = table.next;
    // The counter only moves forward, also after a close: 0x7A000001 is followed by 0x7A000005.
    table.next += 4;
    table.names.emplace(value, std::move(name));
    return reinterpret_cast<HANDLE>(value);
}

bool ClosePrinterHandle(HANDLE printer)
{
    HandleTable& table = TheTable();
    const std::lock_guard hold(table.lock);
    return table.names.erase(reinterpret_cast<std::uintptr_t>(printer)) == 1;
}

std::optional<std::wstring> PrinterNameOf(HANDLE printer)
{
    HandleTable& table = TheTable();
    const std::lock_guard hold(table.lock);
    const auto found = table.names.find(reinterpret_cast<std::uintptr_t>(printer));
    if (found == table.names.end())
        return std::nullopt;
    // The name is returned as a copy, which outlives the lock and a later close.
    return found->second;
}

}
