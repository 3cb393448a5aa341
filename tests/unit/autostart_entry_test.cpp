/*
 * Checks the autostart entries written when the registry Run key gets a value under
 * HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE. Each test works inside a private TempXdg tree: the user
 * entry lives in the config home, the all-users entry in the config dir. The first test writes
 * through a SettingsStore over a Registry and then checks file modes, desktop-file-validate and
 * the Exec line. The second runs a copied key-writer helper under reduced rights and checks that
 * only the all-users write is refused.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/freedesktop/desktop_entry.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

const QString kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Gives the permission bits, masked to 07777, or 0 when stat fails, so a missing file can never
// match an expected mode.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class AutostartEntryTest : public ::testing::Test {
  protected:
    test::TempXdg xdg;
    QString userEntry() const { return xdg.configHome() + "/autostart/quillane.desktop"; }
    QString systemEntry() const { return xdg.configDir() + "/autostart/quillane.desktop"; }
};

// The entries are what the desktop's session reads at log-in: valid, readable by the users they
// concern, and starting exactly the program, wherever it lies.
TEST_F(AutostartEntryTest, EntriesAreValidReadableByEveryUserAndStartTheProgram) {
    // The path holds a space, a percent sign, double quotes, a dollar sign and backticks, which
    // the Exec line's quoting must escape so that splitting gives back this one word.
    const QString program = "/opt/My Apps/100% \"Q\" $HOME `x`/quillane";
    // Under a umask of 077, a default-created file would come out 0600, so the 0644 expected below
    // must be set by the writer itself.
    const mode_t oldMask = ::umask(077);
    {
        // The block ends the registry's and the store's lifetime while the strict umask still
        // holds, before any file is checked.
        reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
        SettingsStore store{registry};
        store.WriteRegistryString(HKEY_CURRENT_USER, kRun, "Quillane", program);
        store.WriteRegistryString(HKEY_LOCAL_MACHINE, kRun, "Quillane", program);
    }
    ::umask(oldMask);
    for (const QString& entry : {userEntry(), systemEntry()}) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(QFileInfo::exists(entry));
        EXPECT_EQ(modeOf(entry), 0644u);
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {entry});
        ASSERT_TRUE(validate.waitForFinished(30000));
        EXPECT_EQ(validate.exitCode(), 0);
        // Merged output must be empty: a warning from the validator fails the test even when its
        // exit code is 0.
        EXPECT_EQ(validate.readAll(), "");
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto exec = platform::desktopEntryValue(QString::fromUtf8(file.readAll()), "Exec");
        ASSERT_TRUE(exec);
        EXPECT_EQ(platform::splitExecLine(*exec), QStringList{program}) << exec->toStdString();
    }
    // The hives stay private.
    EXPECT_EQ(modeOf(xdg.configHome() + "/quillane/user.reg"), 0600u);
    EXPECT_EQ(modeOf(xdg.configHome() + "/quillane/system.reg"), 0600u);
}

// All users' autostart folder belongs to the administrator: another user's write is refused.
// Root may write anywhere, so the writer runs as "nobody" when the test runs as root.
TEST_F(AutostartEntryTest, AllUsersIsRefusedToAUserWithoutTheRights) {
    // Root passes permission checks, so the folder refusal can only be seen through another user.
    const bool root = ::geteuid() == 0;
    const QString writer = xdg.root() + "/bin/run_key_writer";
    ASSERT_TRUE(QDir().mkpath(xdg.root() + "/bin"));
    ASSERT_TRUE(QFile::copy(QUILLANE_RUN_KEY_WRITER, writer));
    ASSERT_TRUE(QDir().mkpath(xdg.configDir() + "/autostart"));
    QStringList command;
    if (root) {
        // As root: the tree is opened for traversal, and only the config home is given to uid
        // 65534, the user the comment calls "nobody". The config dir stays root's.
        ASSERT_EQ(::chmod(QFile::encodeName(xdg.root()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(xdg.configHome()).constData(), 65534, 65534), 0);
        command << "setpriv"
                << "--reuid=65534"
                << "--regid=65534"
                << "--clear-groups";
    } else {
        // Not root: the all-users autostart folder is made read-only for its owner instead.
        ASSERT_EQ(::chmod(QFile::encodeName(xdg.configDir() + "/autostart").constData(), 0555), 0);
    }
    command << writer;
    const auto write = [&](const QString& rootKey) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The first word is the program, either setpriv or the writer, and the rest are its
        // arguments, followed by the root key and the path.
        process.start(command[0], command.mid(1) + QStringList{rootKey, "/usr/bin/quillane"});
        EXPECT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAll()));
    };

    const auto [refused, log] = write("HKLM");
    // Exit code 3 is the writer's refusal, as this test expects it.
    EXPECT_EQ(refused, 3) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(systemEntry()));
    // The same user may register itself: the refusal is the folder's, not the writer's.
    const auto [written, log2] = write("HKCU");
    EXPECT_EQ(written, 0) << log2.toStdString();
    EXPECT_TRUE(QFileInfo::exists(userEntry()));

    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};
    // Reading the hive again afterwards shows the refused write left no value behind.
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, kRun, "Quillane"))
        << "the refused value is not created";
    EXPECT_EQ(store.ReadRegistryValue(HKEY_CURRENT_USER, kRun, "Quillane"), "/usr/bin/quillane");
}

}  // namespace
}  // namespace quillane
