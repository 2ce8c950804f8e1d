// GetTickCount: the system's clock for the program, and a clock of the test's own while the
// scripted user runs, which moves only as far as the test says.
#include <gtest/gtest.h>

#include "platform/kernel/kernel.h"
#include "platform/layer.h"
#include "platform/scripted/scripted_user.h"

TEST(Clock, AScriptedClockMovesOnlyByItsStep) {
    // After Reset time stands still.
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u);
    scripted::SetClockStep(250);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 250u);
    EXPECT_EQ(GetTickCount(), 500u);
    scripted::SetClockStep(0);
    EXPECT_EQ(GetTickCount(), 750u);
    EXPECT_EQ(GetTickCount(), 750u);
    scripted::Reset();
    EXPECT_EQ(GetTickCount(), 0u);
}

TEST(Clock, TheRealClockNeverGoesBack) {
    layer::Script().active = false;
    const DWORD first = GetTickCount();
    const DWORD second = GetTickCount();
    layer::Script().active = true;
    // Differences are taken as the program takes them, so a wrap of the count is no jump.
    EXPECT_LT(static_cast<DWORD>(second - first), 60000u);
}
