// A top-level window to hold the controls under test.
#pragma once

#include "platform/ui/CWnd.h"

#include <gtest/gtest.h>

class StandardControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(CString(), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override { host.DestroyWindow(); }

    CWnd host;
};
