#pragma once
// The class library's control tests' fixture: a shown pop-up at the screen's corner to parent
// the control under test, of 300 x 200 unless the test asks for another size.
#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

namespace mfctest {

class ParentWindowTest : public testing::Test {
protected:
    ParentWindowTest() = default;
    ParentWindowTest(int width, int height) : m_width(width), m_height(height) {}

    void SetUp() override
    {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, m_width, m_height, nullptr, nullptr));
    }

    CWnd parent;

private:
    int m_width = 300;
    int m_height = 200;
};

}
