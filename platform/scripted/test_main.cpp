// The main() of every test executable: a headless Qt application, and the scripted user
// reset before each test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/layer.h"

namespace {
class ResetScriptedUser : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { scripted::Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    layer::KeepNumbersInCLocale();
    layer::UseProgramStyle();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetScriptedUser);
    return RUN_ALL_TESTS();
}
