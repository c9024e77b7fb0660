#pragma once
// The tests' own picture pack made the current resource module for a test, and the module before
// it given back after. The pool keeps what it loaded for the life of the process, so the pack
// stays loaded.
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace uitest {

class TestPicturePack {
public:
    // Fails the test when the pack cannot be loaded (Loaded() answers false then).
    void Use()
    {
        m_previous = AfxGetResourceHandle();
        const std::filesystem::path path = qvtest::BesideThisProgram(QV_UI_PICTURE_PACK);
        m_pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr) << path;
        AfxSetResourceHandle(m_pack);
    }
    void GiveBack() { AfxSetResourceHandle(m_previous); }

    bool Loaded() const { return m_pack != nullptr; }
    HMODULE Pack() const { return m_pack; }
    HMODULE Previous() const { return m_previous; }

private:
    HMODULE m_pack = nullptr;
    HMODULE m_previous = nullptr;
};

}
