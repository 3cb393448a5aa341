#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>

#include "platform/instance/plain_start.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

constexpr uid_t kNobody = 65534;

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool giveToNobody(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

// The folder of the running copy's lock and socket, as the environment and the files that are
// there make it: private XDG folders, a runtime folder or none, and a shared temporary folder
// of its own (mode 1777, as /tmp) where another user may have put things first.
class InstanceFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedTmp_ = qgetenv("TMPDIR");
        hadTmp_ = qEnvironmentVariableIsSet("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(shared()));
        ASSERT_EQ(::chmod(QFile::encodeName(shared()).constData(), 01777), 0);
        qputenv("TMPDIR", shared().toUtf8());
    }
    void TearDown() override {
        if (hadTmp_) {
            qputenv("TMPDIR", savedTmp_);
        } else {
            qunsetenv("TMPDIR");
        }
    }
    QString shared() const { return xdg.root() + "/shared-tmp"; }
    QString inShared() const { return shared() + QString("/quillane-%1").arg(::geteuid()); }
    QString inCache() const { return xdg.cacheHome() + "/quillane-runtime"; }
    static QString pathOf(const platform::InstanceFolder& folder) {
        return QFile::decodeName(folder.path.c_str());
    }

    test::TempXdg xdg;

  private:
    QByteArray savedTmp_;
    bool hadTmp_ = false;
};

// A runtime folder is used as it is when it is the user's and nobody else may write to it;
// otherwise the start cannot run, and the sentence says which folder and why.
TEST_F(InstanceFolderTest, TheRuntimeFolderIsUsedOnlyWhenItIsTheUsersAlone) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<QString()> prepare;  // the value of XDG_RUNTIME_DIR
        const char* problem;               // "" when the folder is used
        bool needsRoot = false;
    } cases[] = {
        {"the user's", [&] { return xdg.runtimeDir(); }, ""},
        {"relative", [&] { return QString("run"); }, "is not an absolute path"},
        {"missing", [&] { return xdg.root() + "/no-such-folder"; }, "does not exist"},
        {"a file",
         [&] {
             xdg.write("a-file", "x");
             return xdg.root() + "/a-file";
         },
         "is not a folder"},
        {"writable by others",
         [&] {
             QDir().mkpath(xdg.root() + "/open");
             ::chmod(QFile::encodeName(xdg.root() + "/open").constData(), 0777);
             return xdg.root() + "/open";
         },
         "can be written to by other users"},
        {"another user's",
         [&] {
             QDir().mkpath(xdg.root() + "/theirs");
             giveToNobody(xdg.root() + "/theirs");
             return xdg.root() + "/theirs";
         },
         "belongs to another user", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            continue;  // only root can give a folder to another user
        }
        const QString runtime = c.prepare();
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        const platform::InstanceFolder folder = platform::FindInstanceFolder(true);
        if (*c.problem == '\0') {
            EXPECT_EQ(pathOf(folder), runtime);
            EXPECT_TRUE(folder.problem.empty()) << folder.problem;
            continue;
        }
        EXPECT_TRUE(folder.path.empty()) << folder.path;
        const QString problem = QString::fromStdString(folder.problem);
        EXPECT_TRUE(problem.contains(runtime + " (XDG_RUNTIME_DIR) " + c.problem))
            << folder.problem;
        EXPECT_TRUE(problem.contains("Set XDG_RUNTIME_DIR")) << "says what to do";
        EXPECT_FALSE(QFileInfo::exists(inShared())) << "no other folder is made instead";
    }
}

// Without a runtime folder: "quillane-UID" in the temporary folder, made private. Whatever is in
// its place already, unless it is a private folder of the user's, is passed over for one in
// the user's cache folder: what another user put there first neither stops the start nor gets
// its addresses.
TEST_F(InstanceFolderTest, WithoutARuntimeFolderAFolderOfTheUsersOwnIsMadeAndChecked) {
    qunsetenv("XDG_RUNTIME_DIR");
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void()> plant;  // what is at the shared name first
        bool shared;                  // the shared name is used (else the cache folder's)
        bool needsRoot = false;
    } cases[] = {
        {"nothing", [] {}, true},
        {"the user's, readable by others",
         [&] {
             QDir().mkpath(inShared());
             ::chmod(QFile::encodeName(inShared()).constData(), 0755);
         },
         true},
        {"the user's, writable by others",
         [&] {
             QDir().mkpath(inShared());
             ::chmod(QFile::encodeName(inShared()).constData(), 0777);
             xdg.write("shared-tmp/" + QString("quillane-%1").arg(::geteuid()) + "/planted", "");
         },
         false},
        {"a link to a folder of the user's",
         [&] {
             QDir().mkpath(xdg.root() + "/elsewhere");
             ::chmod(QFile::encodeName(xdg.root() + "/elsewhere").constData(), 0700);
             QFile::link(xdg.root() + "/elsewhere", inShared());
         },
         false},
        {"a file", [&] { xdg.write("shared-tmp/" + QString("quillane-%1").arg(::geteuid()), ""); },
         false},
        {"another user's private folder",
         [&] {
             QDir().mkpath(inShared());
             ::chmod(QFile::encodeName(inShared()).constData(), 0700);
             giveToNobody(inShared());
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            continue;
        }
        QFile::remove(inShared());
        QDir(inShared()).removeRecursively();
        QDir(inCache()).removeRecursively();
        c.plant();
        const platform::InstanceFolder folder = platform::FindInstanceFolder(true);
        const QString expected = c.shared ? inShared() : inCache();
        EXPECT_EQ(pathOf(folder), expected) << folder.problem;
        EXPECT_EQ(modeOf(expected), 0700u);
        // The launcher, which makes nothing, finds the same folder now that it is there.
        EXPECT_EQ(pathOf(platform::FindInstanceFolder(false)), expected);
    }
}

// When both places are taken by another user, the start cannot run and says why.
TEST_F(InstanceFolderTest, WhenNoFolderOfTheUsersOwnCanBeHadTheStartSaysWhy) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give folders to another user";
    }
    qunsetenv("XDG_RUNTIME_DIR");
    for (const QString& place : {inShared(), inCache()}) {
        ASSERT_TRUE(QDir().mkpath(place));
        ASSERT_TRUE(giveToNobody(place));
    }
    const platform::InstanceFolder folder = platform::FindInstanceFolder(true);
    EXPECT_TRUE(folder.path.empty()) << folder.path;
    const QString problem = QString::fromStdString(folder.problem);
    EXPECT_TRUE(problem.contains(inShared() + " belongs to another user")) << folder.problem;
    EXPECT_TRUE(problem.contains(inCache() + " belongs to another user")) << folder.problem;
    EXPECT_TRUE(problem.contains("Set XDG_RUNTIME_DIR")) << folder.problem;
}

// A missing folder is not made by the launcher, which only looks for a copy that runs.
TEST_F(InstanceFolderTest, TheLauncherMakesNoFolder) {
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(platform::FindInstanceFolder(false).path.empty());
    EXPECT_FALSE(QFileInfo::exists(inShared()));
    EXPECT_FALSE(QFileInfo::exists(inCache()));
}

}  // namespace
}  // namespace quillane
