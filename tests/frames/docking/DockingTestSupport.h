#pragma once
// The fixture of the docking tests: frames made after SetUp dock through the program's docking
// manager and get its dividers; one such frame is made.
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

namespace dockingtest {

// Frames made from now on dock through the program's manager and dividers.
inline void UseProgramDockingClasses()
{
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CQuenryDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDividerEx>());
}

class ProgramDockingTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        UseProgramDockingClasses();
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    framestest::TestFrame* m_frame = nullptr;
};

}
