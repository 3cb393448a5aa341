/*
 * Checks that a user hive damaged in any of several ways is still read for its sound lines,
 * reported once through hiveDamaged, copied aside byte for byte, and then written and read again
 * as normal. Each case writes its bytes to config/quillane/user.reg in its own temporary XDG tree,
 * then opens a Registry and a SettingsStore over that tree. The spy is attached before the store's
 * first read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

// Two good values under the Options key, with no REGEDIT4 header of their own; every damage case
// embeds these lines, so both values must survive whatever surrounds them.
const QByteArray kGood =
    "[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
    "\"check16value\"=\"1\"\n"
    "\"quicksave\"=\"/home/q/sites\"\n";

// One damaged hive: kind labels the case in SCOPED_TRACE output, and file holds the exact bytes
// that the saved damaged copy must match.
struct Damage {
    const char* kind;
    QByteArray file;
};

// Each kind of damage keeps check16value and quicksave readable.
const Damage kDamages[] = {
    {"bad header", "REGEDIT5 or worse\n\n" + kGood},
    {"no header", kGood},
    {"truncated", "REGEDIT4\n\n" + kGood + "\"slider1value\"=\"2"},
    {"binary bytes", "REGEDIT4\n\n" + kGood + QByteArray("\"x\"=\"\x01\x02\x00\xff\"\n", 10) +
                         "\"tooltip5Value\"=\"http://a.test/\"\n"},
    {"a NUL byte", "REGEDIT4\n\n" + kGood + QByteArray("\"y\"=\"a\0b\"\n", 10)},
    {"malformed lines", "REGEDIT4\n\n" + kGood +
                            "\"unclosed=\"1\"\n"
                            "\"novalue\"\n"
                            "\"badword\"=dword:12\n"
                            "\"badhex\"=hex:zz\n"
                            "[HKEY_CURRENT_USER\\Software\\Open\n"
                            "[HKEY_USERS\\Elsewhere]\n"},
};

TEST(RegistryDamage, ADamagedHiveIsSavedAsideAndItsReadablePartKept) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.kind);
        // A fresh tree for each case, so each damaged copy and the count of damaged-* files belong
        // to that case alone.
        test::TempXdg xdg;
        xdg.write("config/quillane/user.reg", d.file);
        reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
        QSignalSpy damaged(&registry, &reg::Registry::hiveDamaged);
        SettingsStore store{registry};

        EXPECT_EQ(store.ReadOption("check16value"), "1");
        EXPECT_EQ(store.ReadOption("quicksave"), "/home/q/sites");
        ASSERT_EQ(damaged.count(), 1);
        // The report's second argument is the path the damaged file was copied to; it must sit
        // beside user.reg with a damaged- suffix.
        const QString savedAs = damaged.first().at(1).toString();
        EXPECT_TRUE(savedAs.startsWith(xdg.configHome() + "/quillane/user.reg.damaged-"));
        // savedAs is absolute; cutting the root and its slash gives the relative path that
        // xdg.read takes.
        EXPECT_EQ(xdg.read(savedAs.mid(xdg.root().size() + 1)), d.file) << "the damaged copy";

        // The hive is sound again: further use tells nothing more, and writes work.
        store.WriteOption("check17value", "0");
        EXPECT_EQ(store.ReadOption("check17value"), "0");
        // A restart over the rewritten hive: across both spies only the first report may count,
        // and the folder must hold a single damaged copy.
        reg::Registry again{reg::Registry::Locations::fromXdg(xdg.dirs())};
        QSignalSpy again_damaged(&again, &reg::Registry::hiveDamaged);
        EXPECT_EQ(SettingsStore(again).ReadOption("quicksave"), "/home/q/sites");
        EXPECT_EQ(damaged.count() + again_damaged.count(), 1);
        EXPECT_EQ(QDir(xdg.configHome() + "/quillane").entryList({"user.reg.damaged-*"}).size(), 1);
    }
}

TEST(RegistryDamage, TheLinesAroundTheDamageAreKept) {
    test::TempXdg xdg;
    xdg.write("config/quillane/user.reg",
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
              "\"before\"=\"1\"\n\x01\x02\x03garbage\n\"after\"=\"2\"\n");
    // The control bytes and "garbage" sit on a line of their own between two good values; the
    // values on both sides must still be read.
    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    SettingsStore store{registry};
    EXPECT_EQ(store.ReadOption("before"), "1");
    EXPECT_EQ(store.ReadOption("after"), "2");
}

TEST(RegistryDamage, AnEmptyFileIsTreatedAsTruncated) {
    test::TempXdg xdg;
    xdg.write("config/quillane/user.reg", "");
    reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
    QSignalSpy damaged(&registry, &reg::Registry::hiveDamaged);
    SettingsStore store{registry};
    // An empty file has no header, so it counts as damaged and yields no values; the write after
    // it must still succeed and read back.
    EXPECT_FALSE(store.ReadOption("check16value"));
    EXPECT_EQ(damaged.count(), 1);
    store.WriteOption("check16value", "0");
    EXPECT_EQ(store.ReadOption("check16value"), "0");
}

}  // namespace
}  // namespace quillane
