#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <cstring>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "support/file_rights.h"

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

// Stored settings that cannot be read are said to be so, once, with the file and the reason; the
// program runs on its defaults and leaves the file as it is until it can be read, and then
// writes on top of what the file holds.
TEST(SettingsReadFailure, TheUserIsToldOnceAndTheFileIsKeptUntilItCanBeRead) {
    test::AppFixture f;
    const QString hive = f.xdg.configHome() + "/quillane/user.reg";
    const QByteArray stored =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
        "\"check16value\"=\"1\"\n\"quicksave\"=\"/my/links\"\n\n";
    f.xdg.write("config/quillane/user.reg", stored);
    ASSERT_TRUE(QFile::setPermissions(hive, QFileDevice::Permissions()));
    Form1* w = nullptr;
    {
        const test::FileModesApply modes;
        ASSERT_TRUE(modes.applied());
        ASSERT_TRUE(f.app().Start());
        w = f.app().primary();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.desktop().messages.size(), 1);
        const auto& told = f.desktop().messages.first();
        EXPECT_TRUE(told.text.startsWith("Your settings could not be read from " + hive + ": " +
                                         QString::fromLocal8Bit(std::strerror(EACCES)) + "."))
            << told.text.toStdString();
        EXPECT_EQ(told.title, "Quillane");
        EXPECT_EQ(told.icon, platform::MsgIcon::Warning);
        EXPECT_FALSE(w->Combo1->isEnabled()) << "the defaults: the address bar is off";

        // Changes say nothing more, and write nothing.
        w->mnunewnormal->trigger();
        QCoreApplication::processEvents();
        w->mnumaximized->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.desktop().messages.size(), 1);
    }
    ASSERT_TRUE(QFile::setPermissions(hive, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile file(hive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
    file.close();

    w->mnunone->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(AsText(f.store().ReadOption("quicksave")), "/my/links");
    EXPECT_EQ(AsText(f.store().ReadOption("mnunone")), "True");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray now = file.readAll();
    EXPECT_TRUE(now.contains("\"quicksave\"=\"/my/links\"")) << now.toStdString();
    EXPECT_TRUE(now.contains("\"mnunone\"=\"True\"")) << now.toStdString();
    EXPECT_EQ(f.desktop().messages.size(), 1);
}

}  // namespace
}  // namespace quillane
