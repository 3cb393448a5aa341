/*
 * Tests the hive text format through reg::parseHive and reg::formatHive, and through Registry over
 * temporary files. Loose, foreign and UTF-16 files must parse with no reported problems, and
 * formatting the result and parsing it again must give equal HiveData. Values set through
 * Registry::set must come back with the same type and bytes after a fresh start. A very deep key
 * must cost its own length and no more, both in the file and in key count. Value names are looked
 * up without regard to case, including non-ASCII letters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringEncoder>

#include "platform/registry/hive_format.h"
#include "platform/registry/registry.h"
#include "settings/settings_store.h"
#include "support/temp_xdg.h"

namespace quillane {
namespace {

using reg::RegType;
using reg::RegValue;

// The key path as find and set take it: relative to the root, without the HKEY_ name.
const QString kKey = "Software\\Brenvale\\Options";

// Encodes text as UTF-16 little-endian behind a byte-order mark, the form of the registry editor's
// version 5 files used here.
QByteArray utf16le(const QString& text) {
    QStringEncoder encode(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encode(text));
}

// Files written by hand, by other programs and by the designed platform's registry editor:
// every value is kept and none is taken for damage.
TEST(RegistryFormat, LooseAndForeignFilesKeepEveryValue) {
    // CR LF lines, the default value written as @, a doubled backslash, non-ASCII name and text, a
    // dword, and hex values continued onto the next line after a trailing backslash; the hex(2)
    // bytes are UTF-16 text.
    const QString v5 =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\r\n"
        "@=\"default\"\r\n"
        "\"quicksave\"=\"C:\\\\Sites\"\r\n"
        "\"Zürich\"=\"Genève\"\r\n"
        "\"n\"=dword:00000010\r\n"
        "\"path\"=hex(2):25,00,41,00,50,00,50,00,44,00,41,00,54,00,41,00,25,00,5c,00,\\\r\n"
        "  71,00,00,00\r\n"
        "\"bin\"=hex:01,02,\\\r\n"
        "  03\r\n\r\n";
    // Cases 2 and 4 are reused by index further down, so reordering this array changes what those
    // later checks read.
    const struct {
        const char* kind;
        QByteArray file;
    } files[] = {
        {"no line feed after the last line",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n\"quicksave\"=\"x\""},
        {"spaces around =",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n\"quicksave\" = \"x\"\n"
         "@ =\t\"default\"\n\"n\"  =dword:00000010\n"},
        {"Latin-1 lines",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n\"Z\xfcrich\"="
         "\"Gen\xe8ve\"\n"
         "\"quicksave\"=\"x\"\n"},
        {"UTF-8 with a byte-order mark and CR LF",
         "\xEF\xBB\xBFREGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\r\n"
         "\"quicksave\"=\"x\"\r\n"},
        {"control characters written raw by earlier versions",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brenvale\\Options]\n"
         "\"TextboxpphValue\"=\"hint \x1b[1mbold\x1b[0m\"\n\"quicksave\"=\"x\"\n"},
        {"the registry editor's own files", utf16le(v5)},
        {"half a surrogate pair in a UTF-16 file",
         utf16le("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\B" + QString(QChar(0xDE42)) + "]\r\n\"n" +
                 QString(QChar(0xD800)) + "\"=\"v\"\r\n")},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.kind);
        const reg::ParsedHive parsed = reg::parseHive(f.file, reg::RootKey::CurrentUser);
        EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join('\n').toStdString();
        // A file whose values were all dropped would also report no problems; this check rules
        // that out.
        EXPECT_TRUE(parsed.data.valueCount() > 0);
        // Written again and read back, nothing changes.
        const QByteArray written = reg::formatHive(parsed.data, reg::RootKey::CurrentUser);
        // Parsing the formatted text must give equal data, so formatHive writes back every value
        // the parser accepted, whatever encoding the source used.
        const reg::ParsedHive again = reg::parseHive(written, reg::RootKey::CurrentUser);
        EXPECT_TRUE(again.problems.isEmpty());
        EXPECT_TRUE(again.data == parsed.data) << written.toStdString();
    }
    const reg::HiveData editor = reg::parseHive(utf16le(v5), reg::RootKey::CurrentUser).data;
    EXPECT_EQ(*editor.find(kKey, ""), RegValue::text("default"));
    EXPECT_EQ(*editor.find(kKey, "quicksave"), RegValue::text("C:\\Sites"));
    // Stored as "Zürich" and found as "zürich": name lookup ignores case beyond ASCII.
    EXPECT_EQ(*editor.find(kKey, "zürich"), RegValue::text("Genève"));
    EXPECT_EQ(*editor.find(kKey, "n"), RegValue::dword(16));
    // Its wide text in the hex form becomes the store's UTF-8, the terminator kept.
    EXPECT_EQ(*editor.find(kKey, "path"),
              (RegValue{RegType::ExpandSz, QByteArray("%APPDATA%\\q\0", 12)}));
    // The two hex lines join into one value of three bytes.
    EXPECT_EQ(*editor.find(kKey, "bin"), (RegValue{RegType::Binary, "\x01\x02\x03"}));

    // The Latin-1 bytes are read as Latin-1 text; the value comes back as the same text as the
    // UTF-16 case, and the name is found in upper case.
    const reg::HiveData latin1 = reg::parseHive(files[2].file, reg::RootKey::CurrentUser).data;
    EXPECT_EQ(*latin1.find(kKey, "ZÜRICH"), RegValue::text("Genève"));
    // Escape bytes written raw inside a quoted string stay as they are.
    const reg::HiveData raw = reg::parseHive(files[4].file, reg::RootKey::CurrentUser).data;
    EXPECT_EQ(*raw.find(kKey, "TextboxpphValue"), RegValue::text("hint \x1b[1mbold\x1b[0m"));
}

// Whatever the store accepts comes back byte for byte, after a write and a fresh start.
TEST(RegistryFormat, EveryValueTheStoreAcceptsReadsBackIdentically) {
    test::TempXdg xdg;
    // Names and values include bytes that are not valid UTF-8, control bytes, NULs, empty data, a
    // short dword, an odd type number, and names with quotes, breaks and a NUL; each must pass
    // through the file unchanged.
    const struct {
        const char* name;
        RegValue value;
    } cases[] = {
        {"TextboxpphValue", RegValue::text("ask \x1b[31mred\x1b[0m\ttab \x7f del")},
        {"tooltip5Value", RegValue::text("http://a.test/?q=\x01\x02\x1f")},
        {"bom", RegValue::text(QString(QChar(0xFEFF)) + "after a byte-order mark")},
        {"only a bom", RegValue::text(QString(QChar(0xFEFF)))},
        {"control byte", RegValue{RegType::Sz, "bell\x07"}},
        {"unfinished UTF-8", RegValue{RegType::Sz, "euro \xe2\x82"}},
        {"stray continuation", RegValue{RegType::Sz, "\x80\xbf text"}},
        {"Latin-1 bytes", RegValue{RegType::Sz, "Gen\xe8ve"}},
        {"overlong", RegValue{RegType::Sz, "\xc0\xaf"}},
        {"surrogate", RegValue{RegType::Sz, "\xed\xa0\x80"}},
        {"nul inside", RegValue{RegType::Sz, QByteArray("a\0b", 3)}},
        {"empty", RegValue{RegType::Sz, QByteArray()}},
        {"line breaks", RegValue::text("one\r\ntwo\rthree\n")},
        {"quotes and backslashes", RegValue::text("\"\\\\\"\\")},
        {"four-byte text", RegValue::text(QString::fromUtf8("\xf0\x9f\x98\x80 smile"))},
        {"dword", RegValue::dword(-1)},
        {"short dword", RegValue{RegType::Dword, "\x01\x02"}},
        {"expand", RegValue{RegType::ExpandSz, "%HOME%\x00"}},
        {"none", RegValue{RegType::None, QByteArray()}},
        {"qword", RegValue{RegType::Qword, QByteArray(8, '\xff')}},
        {"odd type", RegValue{static_cast<RegType>(0xffffffffu), "x"}},
        {"name with \"quotes\", \\ and \x1b", RegValue::text("v")},
        {"name\nwith\rbreaks and a \0nul", RegValue::text("v")},
    };
    {
        // The first registry is destroyed at the end of this block, before the fresh one opens, so
        // every read below comes from what reached the files.
        reg::Registry registry{reg::Registry::Locations::fromXdg(xdg.dirs())};
        for (const auto& c : cases) {
            ASSERT_TRUE(registry.set(reg::RootKey::CurrentUser, kKey, c.name, c.value)) << c.name;
        }
    }
    // A report of damage here would mean the writer produced a file its own parser does not fully
    // accept.
    reg::Registry fresh{reg::Registry::Locations::fromXdg(xdg.dirs())};
    QSignalSpy damaged(&fresh, &reg::Registry::hiveDamaged);
    for (const auto& c : cases) {
        const auto back = fresh.query(reg::RootKey::CurrentUser, kKey, c.name);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->type, c.value.type) << c.name;
        // Compared as hex, so a mismatch in a NUL or control byte shows readably in the failure
        // message.
        EXPECT_EQ(back->data.toHex(), c.value.data.toHex()) << c.name;
    }
    EXPECT_EQ(damaged.count(), 0);
    // Through the settings store, as the Options dialog writes them.
    SettingsStore store{fresh};
    const QString hint = "hint \x1b[0m with an escape";
    // The same kind of escaped text written the way the Options dialog writes it, then read by a
    // third registry over the same files.
    store.WriteOption("TextboxpphValue", hint);
    reg::Registry third{reg::Registry::Locations::fromXdg(xdg.dirs())};
    EXPECT_EQ(SettingsStore(third).ReadOption("TextboxpphValue"), hint);
}

// A key thousands of levels deep costs its length, in the file and in memory.
TEST(RegistryFormat, DeepKeysGrowTheFileByTheirLengthOnly) {
    // 8000 "\k" segments, 16000 bytes, all under one section header.
    QByteArray path;
    for (int i = 0; i < 8000; ++i) {
        path += "\\k";
    }
    const QByteArray file = "REGEDIT4\n\n[HKEY_CURRENT_USER" + path + "]\n\"v\"=\"1\"\n";
    const reg::ParsedHive parsed = reg::parseHive(file, reg::RootKey::CurrentUser);
    ASSERT_TRUE(parsed.problems.isEmpty());
    // Every level of the path counts as a key, its implied parents included.
    EXPECT_EQ(parsed.data.keyCount(), 8000);
    // The path without its leading backslash, as find takes it: "k\k\…\k".
    const QString deepest = QString::fromLatin1(path.mid(1));
    EXPECT_EQ(*parsed.data.find(deepest, "v"), RegValue::text("1"));
    EXPECT_TRUE(parsed.data.keyExists("k\\k\\k"));

    reg::HiveData changed = parsed.data;
    changed.set(deepest, "w", RegValue::text("2"));
    const QByteArray written = reg::formatHive(changed, reg::RootKey::CurrentUser);
    // Under 100 extra bytes leaves room for the new value line only; writing a section for each of
    // the 8000 ancestors would add far more.
    EXPECT_LT(written.size(), file.size() + 100);
    const reg::ParsedHive again = reg::parseHive(written, reg::RootKey::CurrentUser);
    EXPECT_TRUE(again.data == changed);

    // Empty keys are kept too; their parents are implied.
    reg::HiveData keys;
    // Empty keys made only by createKey. The expected text has a section for a, which holds a
    // value, and for the leaves a\b\c and a\d; a\b is left out because a\b\c implies it, and each
    // section ends in a blank line.
    keys.createKey("a\\b\\c");
    keys.createKey("a\\d");
    keys.set("a", "x", RegValue::text("y"));
    const QByteArray text = reg::formatHive(keys, reg::RootKey::CurrentUser);
    EXPECT_EQ(text,
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\a]\n\"x\"=\"y\"\n\n[HKEY_CURRENT_USER\\a\\b\\c]\n\n"
              "[HKEY_CURRENT_USER\\a\\d]\n\n");
    // Parsing must bring back the implied a\b, since the data compares equal to what was built.
    EXPECT_TRUE(reg::parseHive(text, reg::RootKey::CurrentUser).data == keys);
}

}  // namespace
}  // namespace quillane
