#include <gtest/gtest.h>

#include "support/x_session.h"

namespace quillane {
namespace {

using test::XSession;

// The caption is the program's own, with nothing appended by the toolkit.
TEST(StartupDesktop, TheMainWindowOpensWithItsOwnCaption) {
    XSession x;
    ASSERT_TRUE(x.ready()) << x.error().toStdString();
    ASSERT_TRUE(x.startProgram()) << x.programLog().toStdString();
    EXPECT_EQ(x.windowName(x.mainWindow()), "Quillane (version 2.0)");
}

}  // namespace
}  // namespace quillane
