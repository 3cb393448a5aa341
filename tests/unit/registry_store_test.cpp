/*
 * Tests Registry and SettingsStore over temporary XDG trees: which files and keys come into being,
 * the case rules of names, value types, typed options and their encodings, backups, file mode,
 * failures from a blocked folder or a full disk, cleanup of files left by killed writers,
 * unreadable hives, INI shortcut reading, and batched writes. RegistryStoreTest gives each test
 * its own tree, registry and store; members are built in order, so the registry can take the
 * tree's dirs and the store can wrap the registry. BatchedWritesTest turns batching on and records
 * each name the registry reports through valueWritten.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "platform/files/durable_file.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/file_rights.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

// Files of this process may grow no larger than `bytes` while it lives, as on a full disk.
class FileSizeLimit {
  public:
    // Lowers the process-wide soft limit on file size and ignores SIGXFSZ, so that growing a file
    // past the limit fails with EFBIG instead of ending the test. Every file of the process is
    // limited while the object lives.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        // Starting from a copy of the saved limits leaves the hard limit as it was; only rlim_cur
        // changes.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limits from before, so writes after the object's scope have room again.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

// Members are built in declaration order: xdg first, then registry over its dirs, then store over
// registry.
class RegistryStoreTest : public ::testing::Test {
  protected:
    test::TempXdg xdg;
    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};

    QString userHive() const { return xdg.configHome() + "/quillane/user.reg"; }
    // The same file as userHive, named relative to the tree's root as xdg.read takes it.
    QByteArray userHiveBytes() const { return xdg.read("config/quillane/user.reg"); }
};

TEST_F(RegistryStoreTest, FreshStoreReadsNoValueAndCreatesNothing) {
    EXPECT_FALSE(store.ReadOption("check16value").has_value());
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Brenvale", "x"));
    EXPECT_FALSE(registry.keyExists(HKEY_CURRENT_USER, "Software\\Brenvale\\Options"));
    EXPECT_FALSE(QFileInfo::exists(userHive()));
    EXPECT_FALSE(QFileInfo::exists(xdg.configHome() + "/quillane/system.reg"));
}

// Each write creates every missing ancestor key. Key lookup ignores case, as the lower-case path
// shows, and the two roots are apart, so a key made under HKEY_LOCAL_MACHINE is not under
// HKEY_CURRENT_USER.
TEST_F(RegistryStoreTest, WritersCreateEveryMissingParent) {
    store.WriteOption("check16value", "0");
    store.WriteRegistryDword(HKEY_LOCAL_MACHINE, "A\\B\\C", "n", 8);
    for (const char* key : {"Software", "Software\\Brenvale", "software\\brenvale\\options"}) {
        EXPECT_TRUE(registry.keyExists(HKEY_CURRENT_USER, key)) << key;
    }
    for (const char* key : {"A", "A\\B", "A\\B\\C"}) {
        EXPECT_TRUE(registry.keyExists(HKEY_LOCAL_MACHINE, key)) << key;
    }
    EXPECT_FALSE(registry.keyExists(HKEY_CURRENT_USER, "A"));
}

// The spelling of the key path and of the value name at their first write is what the file keeps;
// a later write under other case replaces the value but not the spelling.
TEST_F(RegistryStoreTest, NamesIgnoreCaseAndKeepTheCaseOfTheirFirstWrite) {
    store.WriteOption("Timer3f1Value", "True");
    EXPECT_EQ(store.ReadOption("timer3f1value"), "True");
    store.WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\brenvale\\OPTIONS", "TIMER3F1VALUE",
                              "False");
    EXPECT_EQ(store.ReadOption("Timer3f1Value"), "False");
    const QByteArray file = userHiveBytes();
    EXPECT_TRUE(file.contains("[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]")) << file.data();
    EXPECT_TRUE(file.contains("\"Timer3f1Value\"=\"False\"")) << file.data();
    EXPECT_FALSE(file.contains("TIMER3F1VALUE"));
}

// ReadRegistryValue reads text values only, so a dword reads as absent. The raw query shows the
// four little-endian bytes of 8, and the file shows it in dword: form.
TEST_F(RegistryStoreTest, TypesStayApart) {
    const QString key = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    store.WriteRegistryDword(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer", 8);
    EXPECT_FALSE(store.ReadRegistryValue(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer"));
    auto raw = registry.query(HKEY_CURRENT_USER, key, "maxconnectionsperserver");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type, reg::RegType::Dword);
    EXPECT_EQ(raw->data, QByteArray("\x08\0\0\0", 4));
    EXPECT_TRUE(userHiveBytes().contains("\"MaxConnectionsPerServer\"=dword:00000008"));

    // A text written over a number replaces it, type and all.
    store.WriteRegistryString(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer", "8");
    // A text written over the dword replaces it, type and all, so the text read now finds it.
    EXPECT_EQ(store.ReadRegistryValue(HKEY_CURRENT_USER, key, "MaxConnectionsPerServer"), "8");
}

// Text values whose bytes were written by another program are read up to their first NUL byte;
// hex(2) and hex values read as absent through ReadOption. An empty text is present, yet it is no
// number.
TEST_F(RegistryStoreTest, TextStoredByAnotherProgramIsCutAtItsFirstNul) {
    xdg.write("config/quillane/user.reg",
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
              "\"terminated\"=hex(1):61,62,63,00\n"
              "\"embedded\"=hex(1):61,62,00,63,64,00\n"
              "\"expand\"=hex(2):61,00\n"
              "\"binary\"=hex:61,62\n"
              "\"empty\"=\"\"\n");
    EXPECT_EQ(store.ReadOption("terminated"), "abc");
    EXPECT_EQ(store.ReadOption("embedded"), "ab");
    EXPECT_FALSE(store.ReadOption("expand"));
    EXPECT_FALSE(store.ReadOption("binary"));
    EXPECT_EQ(store.ReadOption("empty"), QString(""));
    EXPECT_FALSE(AsNumber(store.ReadOption("empty")));
}

TEST_F(RegistryStoreTest, AwkwardTextsRoundTripThroughTheFile) {
    // The "brackets" text looks like a section header and a value line; the name "@" is a value of
    // its own; the empty name is the default value. Each must keep its place and content through
    // the file.
    const std::pair<const char*, QString> cases[] = {
        {"backslashes", "C:\\Apps\\quillane.exe \\\\server\\"},
        {"quotes", "say \"hi\" and \"\""},
        {"crlf", "line one\r\nline two\rthree\n"},
        {"nonAscii", QString::fromUtf8("Zürich – 東京 – ÿ")},
        {"long", QString(10000, QChar('x')) + "end"},
        {"brackets", "[HKEY_CURRENT_USER\\Fake]\n\"x\"=\"y\""},
        {"@", "the value named @"},
        {"", "default value"},
    };
    for (const auto& [name, text] : cases) {
        store.WriteOption(name, text);
    }
    // A second registry over the same files reads only what reached the disk.
    reg::Registry fresh{reg::Registry::Locations::fromXdg(xdg.dirs())};
    // A report of damage here would mean the written file was not fully readable.
    QSignalSpy damaged(&fresh, &reg::Registry::hiveDamaged);
    SettingsStore other{fresh};
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(other.ReadOption(name), text) << name;
    }
    EXPECT_EQ(damaged.count(), 0);
}

// Each change made behind the store's back is seen by its next read without a new Registry: an
// in-place rewrite of equal size, a replacement by rename, and a removal.
TEST_F(RegistryStoreTest, AChangeOnDiskByAnotherProgramIsSeenByTheNextRead) {
    store.WriteOption("quicksave", "/home/a");
    ASSERT_EQ(store.ReadOption("quicksave"), "/home/a");
    // Rewritten in place, same size, as an editor might.
    QByteArray text = userHiveBytes();
    // "/home/a" and "/home/b" have equal length, so the file's size alone cannot reveal this
    // change.
    text.replace("/home/a", "/home/b");
    {
        QFile f(userHive());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(text);
    }
    EXPECT_EQ(store.ReadOption("quicksave"), "/home/b");
    // Replaced by rename, as a program that writes safely would.
    text.replace("/home/b", "/srv/other");
    ASSERT_TRUE(platform::writeFileDurably(userHive(), text));
    EXPECT_EQ(store.ReadOption("quicksave"), "/srv/other");
    // Removed: every value is gone.
    QFile::remove(userHive());
    EXPECT_FALSE(store.ReadOption("quicksave"));
}

TEST_F(RegistryStoreTest, AnInPlaceChangeAnywhereInALargeHiveIsSeen) {
    // Larger than the pieces the file is compared in, so that a change on either side of a
    // piece's edge, and in the last byte, must be found.
    const qsizetype piece = qsizetype(1) << 20;
    // 3 MiB of 'a', three times the 1 MiB piece; the quoted value begins after the 7 bytes of
    // "big"=".
    store.WriteOption("big", QString(3 * piece, QChar('a')));
    const QByteArray written = userHiveBytes();
    const qsizetype textStart = written.indexOf("\"big\"=\"") + 7;
    const qsizetype textEnd = textStart + 3 * piece;
    ASSERT_EQ(written.mid(textEnd, 1), "\"");
    int second = 1;
    // Writes the bytes over the file without truncating it, then sets both its times to a second
    // of its own counting up from 1000001, so each rewrite gets a distinct time.
    const auto rewriteInPlace = [&](const QByteArray& bytes) {
        QFile f(userHive());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.flush();
        // A time of its own for each change: several fit in one tick of the file system's clock.
        const timespec times[2] = {{1000000 + second, 0}, {1000000 + second, 0}};
        ++second;
        ASSERT_EQ(::futimens(f.handle(), times), 0);
    };
    // The first byte of the value, the last byte before the 1 MiB edge, the first byte after it,
    // one byte past 2 MiB, and the last byte of the value; textStart is only a few dozen bytes, so
    // all of these fall inside the value.
    for (const qsizetype at : {textStart, piece - 1, piece, 2 * piece + 1, textEnd - 1}) {
        SCOPED_TRACE(at);
        // Each change made to the file as first written, and read after it was read back.
        rewriteInPlace(written);
        ASSERT_EQ(store.ReadOption("big").value_or(QString()).count(QChar('b')), 0);
        QByteArray changed = written;
        changed[at] = 'b';
        rewriteInPlace(changed);
        const QString text = store.ReadOption("big").value_or(QString());
        ASSERT_EQ(text.size(), 3 * piece);
        EXPECT_EQ(text.count(QChar('b')), 1);
        // The value is all ASCII, one byte per character, so file offset at maps to character at -
        // textStart.
        EXPECT_EQ(text[at - textStart], QChar('b'));
    }
}

// A replacement keeps the previous file as user.reg.bak. A write of the same text under a
// differently cased name leaves the file's stamp unchanged. The hive has mode 0600.
TEST_F(RegistryStoreTest, WritesAreDurableKeepABackupAndSkipUnchangedValues) {
    store.WriteOption("favdir", "one");
    store.WriteOption("favdir", "two");
    EXPECT_TRUE(xdg.read("config/quillane/user.reg.bak").contains("\"favdir\"=\"one\""));
    EXPECT_TRUE(userHiveBytes().contains("\"favdir\"=\"two\""));

    const platform::FileStamp before = platform::stampOf(userHive());
    store.WriteOption("FAVDIR", "two");
    EXPECT_EQ(platform::stampOf(userHive()), before) << "an unchanged value was rewritten";

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userHive()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A plain file named quillane stops the folder from being made; after the failed write, neither a
// read nor keyExists shows the value or its parent keys.
TEST_F(RegistryStoreTest, AFailedWriteLeavesTheStoreAsItWas) {
    // The hive's folder cannot be made when a file stands in its way.
    test::TempXdg blocked;
    blocked.write("config/quillane", "not a folder");
    reg::Registry broken{reg::Registry::Locations::fromXdg(blocked.dirs())};
    SettingsStore s{broken};
    s.WriteOption("check16value", "1");
    EXPECT_FALSE(s.ReadOption("check16value"));
    EXPECT_FALSE(broken.keyExists(HKEY_CURRENT_USER, "Software"));
}

TEST_F(RegistryStoreTest, AFailedWriteIsReportedWithTheFileAndTheReason) {
    // Each writeFailed report carries the hive's path and the strerror text of the failure.
    QSignalSpy failed(&registry, &reg::Registry::writeFailed);
    // The folder cannot be made: a file stands in its way.
    xdg.write("config/quillane", "not a folder");
    EXPECT_FALSE(
        registry.set(HKEY_CURRENT_USER, kOptionsKey, "check16value", reg::RegValue::text("1")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), userHive());
    EXPECT_EQ(failed.at(0).at(1).toString(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    // Removing the blocking file lets the folder be made, so the writes below go through the
    // normal path.
    QFile::remove(xdg.configHome() + "/quillane");

    // The disk fills up in the middle of the write: the old file stays whole.
    store.WriteOption("quicksave", "/home/q/before");
    const QByteArray before = userHiveBytes();
    {
        // Ten bytes more than the current hive: enough for the old file, too little for the write
        // of 200 more characters, which then fails with EFBIG.
        const FileSizeLimit full(before.size() + 10);
        store.WriteOption("quicksave", "/home/q/" + QString(200, 'x'));
    }
    ASSERT_EQ(failed.count(), 2);
    EXPECT_EQ(failed.at(1).at(1).toString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    // The old file stays whole, and the store's view stays on the old value too.
    EXPECT_EQ(userHiveBytes(), before);
    EXPECT_EQ(store.ReadOption("quicksave"), "/home/q/before");
    // Room again: writes go on.
    store.WriteOption("quicksave", "/home/q/after");
    // No new report once the limit is lifted in the destructor: the next write succeeds.
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(store.ReadOption("quicksave"), "/home/q/after");
}

// Only names left by killed writers of user.reg are removed at start: ".user.reg.tmp-*",
// "user.reg" with a six-character suffix, and user.reg.bak.new. The user's backup, a damaged copy
// and the other hive's file stay. The two permission sets show that a file's mode does not decide
// this.
TEST_F(RegistryStoreTest, WhatKilledWritersLeftIsRemovedAtStartAndNothingElse) {
    store.WriteOption("favdir", "/home/q");
    const QString folder = xdg.configHome() + "/quillane";
    const auto make = [&](const QString& name, QFile::Permissions permissions) {
        xdg.write("config/quillane/" + name, "REGEDIT4\n\n");
        QFile::setPermissions(folder + "/" + name, permissions);
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions shared = owner | QFile::ReadGroup | QFile::ReadOther;
    make(".user.reg.tmp-Ab3dE9", owner);
    make(".user.reg.tmp-000000", shared);
    make("user.reg.Xy12Zq", owner);  // as earlier versions named them
    make("user.reg.bak.new", owner);
    make("user.reg.backup", shared);  // the user's own copy
    make("user.reg.damaged-20260101-120000", owner);
    make("system.reg.Qw3rTy", owner);  // the other hive's, tidied when that one starts

    reg::Registry next{reg::Registry::Locations::fromXdg(xdg.dirs())};
    EXPECT_EQ(SettingsStore(next).ReadOption("favdir"), "/home/q");
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // user.reg.lock is expected after the start as well, alongside the hive.
    EXPECT_EQ(left, (QStringList{"system.reg.Qw3rTy", "user.reg", "user.reg.backup",
                                 "user.reg.damaged-20260101-120000", "user.reg.lock"}));
}

// A hive that is there but cannot be read: said once (held until someone listens), read as no
// values, and never written over.
TEST_F(RegistryStoreTest, AnUnreadableHiveIsToldOnceAndNeverWritten) {
    const QByteArray stored =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n\"favdir\"=\"/a\"\n\n";
    xdg.write("config/quillane/user.reg", stored);
    // No permission bits at all, so opening the hive for reading fails with EACCES.
    ASSERT_TRUE(QFile::setPermissions(userHive(), QFileDevice::Permissions()));
    {
        const test::FileModesApply modes;
        // The test goes on only when modes.applied() confirms the file modes take effect.
        ASSERT_TRUE(modes.applied());
        reg::Registry fresh{reg::Registry::Locations::fromXdg(xdg.dirs())};
        SettingsStore freshStore{fresh};
        EXPECT_FALSE(freshStore.ReadOption("favdir").has_value());
        QStringList told;
        QObject::connect(
            &fresh, &reg::Registry::hiveUnreadable,
            [&](const QString& hive, const QString& reason) { told << hive + ": " + reason; });
        QStringList failed;
        QObject::connect(&fresh, &reg::Registry::writeFailed,
                         [&](const QString& hive, const QString&) { failed << hive; });
        // The hiveUnreadable report is held until deliverHeldReports is called, even though a read
        // has already found the file unreadable.
        EXPECT_TRUE(told.isEmpty()) << "held until someone listens";
        fresh.deliverHeldReports();
        EXPECT_EQ(told,
                  QStringList{userHive() + ": " + QString::fromLocal8Bit(std::strerror(EACCES))});
        // A direct write, then a batched one with its flush; neither may touch the unreadable
        // file, and neither may raise writeFailed, since hiveUnreadable already said why.
        freshStore.WriteOption("favdir", "/b");
        fresh.setWritesBatched(true);
        freshStore.WriteOption("check16value", "1");
        fresh.flush();
        EXPECT_FALSE(freshStore.ReadOption("favdir").has_value()) << "nothing written";
        EXPECT_EQ(told.size(), 1);
        EXPECT_TRUE(failed.isEmpty()) << "the unreadable file is what was said";
    }
    ASSERT_TRUE(
        QFile::setPermissions(userHive(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // With the rights back, the file is byte for byte what was stored, and no backup was made.
    EXPECT_EQ(userHiveBytes(), stored);
    EXPECT_FALSE(QFileInfo::exists(userHive() + ".bak"));
}

// Check is written as "1" or "0", YesNo as "True" or "False", Number as decimal text and Text as
// itself, each under the name its values:: constant holds, as the file lines show.
TEST_F(RegistryStoreTest, TypedOptionsWriteTheirEncodingsUnderTheirNames) {
    store.WriteCheck(values::kAdminLock, true);
    store.WriteCheck(values::kMenusFolded, false);
    store.WriteYesNo(values::kCountdownRunning, true);
    store.WriteYesNo(values::kNewWindowNone, false);
    store.WriteNumber(values::kHistoryLimit, 3);
    store.WriteText(values::kQuickSaveFolder, "/home/q/Sites");
    const QByteArray file = userHiveBytes();
    for (const char* line :
         {"\"check7advalue\"=\"1\"", "\"check18avalue\"=\"0\"", "\"Timer3f1Value\"=\"True\"",
          "\"mnunone\"=\"False\"", "\"Slider1value\"=\"3\"", "\"quicksave\"=\"/home/q/Sites\""}) {
        EXPECT_TRUE(file.contains(line)) << line << "\n" << file.data();
    }
    EXPECT_EQ(store.ReadCheck(values::kAdminLock), true);
    EXPECT_EQ(store.ReadYesNo(values::kCountdownRunning), true);
    EXPECT_EQ(store.ReadNumber(values::kHistoryLimit), 3);
    EXPECT_EQ(store.ReadText(values::kQuickSaveFolder), "/home/q/Sites");
}

TEST_F(RegistryStoreTest, TypedReadsOfNoValueAndOfUnreadableText) {
    // An absent value reads as false, 0 or an empty text.
    EXPECT_EQ(store.ReadCheck(values::kAdminLock), false);
    EXPECT_EQ(store.ReadYesNo(values::kCountdownRunning), false);
    EXPECT_EQ(store.ReadNumber(values::kHistoryLimit), 0);
    EXPECT_EQ(store.ReadText(values::kQuickSaveFolder), "");
    store.WriteOption(values::kAdminLock, "3");
    store.WriteOption(values::kCountdownRunning, "Pause");
    store.WriteOption(values::kHistoryLimit, "1.5");
    // A present text the typed reader cannot convert reads as nullopt, unlike an absent one.
    EXPECT_EQ(store.ReadCheck(values::kAdminLock), std::nullopt);
    EXPECT_EQ(store.ReadYesNo(values::kCountdownRunning), std::nullopt);
    EXPECT_EQ(store.ReadNumber(values::kHistoryLimit), std::nullopt);
}

TEST(ValueConversions, HaveFixedOutcomes) {
    struct Case {
        RegistryText in;
        std::optional<int> number;
        std::optional<bool> yesNo;
        std::optional<bool> check;
    };
    // Absent text gives 0, false and false. Only integer text is a number. YesNo takes true or
    // false in any case, and any integer, non-zero being true. Among these cases Check takes only
    // "0", "1" and "2", with "2" as true. AsText gives the text, or an empty one when absent.
    const Case cases[] = {
        {std::nullopt, 0, false, false},
        {"1", 1, true, true},
        {"0", 0, false, false},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"True", std::nullopt, true, std::nullopt},
        {"FALSE", std::nullopt, false, std::nullopt},
        {"tRuE", std::nullopt, true, std::nullopt},
        {"-3", -3, true, std::nullopt},
        {"2", 2, true, true},
        {"3", 3, true, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt, std::nullopt},
        {"Pause", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString label = c.in ? "\"" + *c.in + "\"" : QString("no value");
        EXPECT_EQ(AsNumber(c.in), c.number) << label.toStdString();
        EXPECT_EQ(AsYesNo(c.in), c.yesNo) << label.toStdString();
        EXPECT_EQ(AsCheck(c.in), c.check) << label.toStdString();
        EXPECT_EQ(AsText(c.in), c.in.value_or(QString())) << label.toStdString();
    }
}

TEST(ReadIniValueTest, ReadsShortcutFilesAsTheProfileReaderWould) {
    test::TempXdg xdg;
    // Section and key match in any case, and the spaces around the value are trimmed.
    xdg.write("a.url", "[InternetShortcut]\r\nurl = http://example.test/ \r\n");
    // The URL under [other] is skipped; the value comes from the matching section, with its quotes
    // removed.
    xdg.write("b.url", "[other]\nURL=wrong\n[INTERNETSHORTCUT]\nURL=\"http://q.test/\"\n");
    xdg.write("long.url", "[InternetShortcut]\nURL=" + QByteArray(800, 'a') + "\n");
    xdg.write("nokey.url", "[InternetShortcut]\nIconFile=x\n");
    EXPECT_EQ(ReadIniValue("InternetShortcut", "URL", xdg.root() + "/a.url"),
              "http://example.test/");
    EXPECT_EQ(ReadIniValue("InternetShortcut", "URL", xdg.root() + "/b.url"), "http://q.test/");
    // The 800-character value comes back cut to 749 characters.
    EXPECT_EQ(ReadIniValue("InternetShortcut", "URL", xdg.root() + "/long.url"), QString(749, 'a'));
    EXPECT_EQ(ReadIniValue("InternetShortcut", "URL", xdg.root() + "/nokey.url"), "");
    // A missing key and a missing file both give an empty text.
    EXPECT_EQ(ReadIniValue("InternetShortcut", "URL", xdg.root() + "/missing.url"), "");
}

// The program's writes: those of one turn of the event loop go to disk together, before it
// turns again.
class BatchedWritesTest : public RegistryStoreTest {
  protected:
    // Batching is turned on before each test body; the recorder connection is made while the
    // members are built, so it sees every valueWritten.
    void SetUp() override { registry.setWritesBatched(true); }
    QStringList written;
    QMetaObject::Connection recorder = QObject::connect(
        &registry, &reg::Registry::valueWritten,
        [this](reg::RootKey, const QString&, const QString& name) { written << name; });
    // What a handler does: its writes, then back to the event loop.
    static void turnEventLoop() { QCoreApplication::processEvents(); }
};

// Three changed writes and one unchanged write in one turn of the loop: the reads see the pending
// values at once, while the file and valueWritten stay as they were until the loop turns.
TEST_F(BatchedWritesTest, AHandlersWritesReachTheDiskTogetherBeforeTheNextEvent) {
    store.WriteOption("favdir", "one");
    turnEventLoop();
    ASSERT_TRUE(userHiveBytes().contains("\"favdir\"=\"one\""));
    written.clear();

    store.WriteOption("favdir", "two");
    store.WriteOption("check16value", "1");
    store.WriteRegistryDword(HKEY_CURRENT_USER, "Software\\Other", "n", 8);
    store.WriteOption("check16value", "1");  // unchanged: not written again
    // Read back at once; not yet written, nor said to be.
    EXPECT_EQ(store.ReadOption("favdir"), "two");
    EXPECT_EQ(store.ReadOption("check16value"), "1");
    EXPECT_TRUE(userHiveBytes().contains("\"favdir\"=\"one\""));
    EXPECT_TRUE(written.isEmpty());

    // A posted event stands for the next event: the batch is on disk before it runs.
    QByteArray seenByNextEvent;
    // A zero-time single shot runs on a later turn of the loop; qWaitFor turns the loop until it
    // has run, and by then the batch must be on disk.
    QTimer::singleShot(0, [&] { seenByNextEvent = userHiveBytes(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seenByNextEvent.isEmpty(); }, 5000));
    for (const char* line :
         {"\"favdir\"=\"two\"", "\"check16value\"=\"1\"", "\"n\"=dword:00000008"}) {
        EXPECT_TRUE(seenByNextEvent.contains(line)) << line;
    }
    // Each name reported once, in write order; the repeated unchanged write adds nothing.
    EXPECT_EQ(written, (QStringList{"favdir", "check16value", "n"}));
    // One file put in place for the three: the backup is the file from before the batch.
    const QByteArray backup = xdg.read("config/quillane/user.reg.bak");
    EXPECT_TRUE(backup.contains("\"favdir\"=\"one\""));
    EXPECT_FALSE(backup.contains("check16value"));
}

// Start-up holds the writes: however many turns of the event loop it takes, its writes replace
// the file once, when it lets them go.
TEST_F(BatchedWritesTest, HeldWritesReachTheDiskInOneBatchAtTheRelease) {
    // Holds are counted: two holdWrites need two releaseWrites, and turns of the loop in between
    // write nothing.
    store.WriteOption("favdir", "one");
    turnEventLoop();
    written.clear();
    registry.holdWrites();
    store.WriteOption("check16value", "1");
    turnEventLoop();
    registry.holdWrites();
    store.WriteOption("check17value", "0");
    turnEventLoop();
    registry.releaseWrites();
    turnEventLoop();
    EXPECT_EQ(store.ReadOption("check17value"), "0");
    EXPECT_FALSE(userHiveBytes().contains("check16value"));
    EXPECT_TRUE(written.isEmpty());
    // The second release writes both values at once; they are on disk without another turn of the
    // loop.
    registry.releaseWrites();
    for (const char* line : {"\"check16value\"=\"1\"", "\"check17value\"=\"0\""}) {
        EXPECT_TRUE(userHiveBytes().contains(line)) << line;
    }
    EXPECT_EQ(written, (QStringList{"check16value", "check17value"}));
    const QByteArray backup = xdg.read("config/quillane/user.reg.bak");
    EXPECT_TRUE(backup.contains("\"favdir\"=\"one\"")) << "one replacement for both";
    EXPECT_FALSE(backup.contains("check16value"));
}

// Another registry writes "theirs" while "mine" is still pending. The store reads both, and after
// the batch goes out the file holds both, so the batch is joined with what is on disk.
TEST_F(BatchedWritesTest, AnotherProgramsWriteMadeMeanwhileIsKept) {
    store.WriteOption("mine", "1");
    {
        reg::Registry other{reg::Registry::Locations::fromXdg(xdg.dirs())};
        SettingsStore(other).WriteOption("theirs", "2");
    }
    EXPECT_EQ(store.ReadOption("theirs"), "2");
    EXPECT_EQ(store.ReadOption("mine"), "1");
    turnEventLoop();
    reg::Registry after{reg::Registry::Locations::fromXdg(xdg.dirs())};
    EXPECT_EQ(SettingsStore(after).ReadOption("theirs"), "2");
    EXPECT_EQ(SettingsStore(after).ReadOption("mine"), "1");
}

// Destroying a registry with a pending batch writes that batch to disk.
TEST_F(BatchedWritesTest, TheLastBatchReachesTheDiskWhenTheProgramEnds) {
    {
        reg::Registry ending{reg::Registry::Locations::fromXdg(xdg.dirs())};
        ending.setWritesBatched(true);
        SettingsStore(ending).WriteOption("Slider1value", "0");
    }
    EXPECT_TRUE(userHiveBytes().contains("\"Slider1value\"=\"0\""));
}

// Both pending writes fail together under the size limit: one report, the file unchanged, the
// store back on the old value with no favdir, and no valueWritten for it.
TEST_F(BatchedWritesTest, AFailedBatchIsReportedAndLeavesTheStoreAsItWas) {
    QSignalSpy failed(&registry, &reg::Registry::writeFailed);
    store.WriteOption("quicksave", "/home/q/before");
    turnEventLoop();
    const QByteArray before = userHiveBytes();
    store.WriteOption("quicksave", "/home/q/" + QString(200, 'x'));
    store.WriteOption("favdir", "/home/q");
    {
        const FileSizeLimit full(before.size() + 10);
        turnEventLoop();
    }
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(1).toString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(userHiveBytes(), before);
    EXPECT_EQ(store.ReadOption("quicksave"), "/home/q/before");
    EXPECT_FALSE(store.ReadOption("favdir"));
    EXPECT_FALSE(written.contains("favdir"));
}

}  // namespace
}  // namespace quillane
