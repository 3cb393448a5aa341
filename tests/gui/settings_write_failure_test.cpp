#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <cstring>

#include "app/main_window.h"
#include "fakes/app_fixture.h"

namespace quillane {
namespace {

// A setting that cannot be saved is not dropped in silence: the user hears of it once a run,
// with the file and the reason, and the program goes on.
TEST(SettingsWriteFailure, TheUserIsToldOnceARunWithTheFileAndTheReason) {
    test::AppFixture f;
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    ASSERT_TRUE(f.desktop().messages.isEmpty());

    // The settings folder is gone and a file stands in its place.
    const QString folder = f.xdg.configHome() + "/quillane";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    f.xdg.write("config/quillane", "in the way");

    // The writes of a handler go to disk as it returns to the event loop; the failure is told
    // then.
    w->mnunewnormal->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.desktop().messages.size(), 1);
    const auto& told = f.desktop().messages.first();
    EXPECT_TRUE(told.text.contains(folder + "/user.reg")) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << told.text.toStdString();
    EXPECT_EQ(told.title, "Quillane");
    EXPECT_EQ(told.icon, platform::MsgIcon::Warning);

    // More failures in the same run say nothing more; the windows go on working.
    w->mnumaximized->trigger();
    QCoreApplication::processEvents();
    w->mnunone->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.desktop().messages.size(), 1);
    Form1* second = f.app().LoadMainWindow();
    ASSERT_NE(second, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.desktop().messages.size(), 1);
}

}  // namespace
}  // namespace quillane
