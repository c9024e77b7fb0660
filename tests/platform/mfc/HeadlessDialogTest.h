#pragma once
// A fixture for dialogs shown on a headless screen of 800 x 600, with the answerer removed and
// the standard screen restored afterwards.
#include "platform/display/DisplayHeadless.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/InputFunctions.h"

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

class HeadlessDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
    }
    void TearDown() override
    {
        platform::RemoveCommonDialogAnswerer();
        platform::ResetInputState();
        const auto standard = std::make_shared<platform::DisplayHeadless>();
        platform::InstallDisplayHost(standard);
        standard->ApplyScreenFormat();
    }
    std::shared_ptr<platform::DisplayHeadless> m_host;
};

}
