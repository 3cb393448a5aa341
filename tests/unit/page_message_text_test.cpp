/*
 * Tests how page messages are fitted to the screen and how an address inside such a message is
 * shown. FitPageMessage defaults to 32 rows of 132 columns, judged by the expected values; it
 * counts long lines as the rows they wrap to. When it cuts, the last kept column becomes an
 * ellipsis. ShownAddress decodes an address for reading unless the decoded text would hide or
 * reorder characters, and it caps the length at 300.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/webengine/page_messages.h"

namespace quillane::platform {
namespace {

// Joins `count` copies with "\n" and no newline at the end, so lines(32, "x") is exactly 32 rows.
QString lines(int count, const QString& line) {
    QStringList all;
    for (int i = 0; i < count; ++i) {
        all << line;
    }
    return all.join('\n');
}

// The expected cuts follow one rule: 32 rows of 132 columns in total, the last kept column
// replaced by the ellipsis. One long line keeps 32*132-1 = 4223 characters; after 30 short lines,
// two rows are left, so 2*132-1 = 263. A full 132-column last row followed by more text keeps 131
// characters, so the ellipsis takes the last column.
TEST(PageMessageText, IsCutToRowsAndColumnsThatFitOnTheScreen) {
    const QString ellipsis(QChar(0x2026));
    const QString longLine(10000, 'y');
    const struct {
        const char* name;
        QString message;
        QString shown;
    } cases[] = {
        {"short", "Saved.", "Saved."},
        {"empty", "", ""},
        {"Windows line ends", "one\r\ntwo", "one\ntwo"},
        {"exactly the rows", lines(32, "x"), lines(32, "x")},
        {"one row too many", lines(33, "x"), lines(31, "x") + "\nx" + ellipsis},
        {"thousands of rows", lines(5000, "x"), lines(31, "x") + "\nx" + ellipsis},
        // A long line counts as the rows it wraps to.
        {"one long line", longLine, longLine.left(32 * 132 - 1) + ellipsis},
        {"a long line after short ones", lines(30, "x") + '\n' + longLine,
         lines(30, "x") + '\n' + longLine.left(2 * 132 - 1) + ellipsis},
        {"a full last row before more", lines(31, "x") + '\n' + QString(132, 'z') + "\nmore",
         lines(31, "x") + '\n' + QString(131, 'z') + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitPageMessage(c.message), c.shown);
    }
}

TEST(PageMessageText, NeverCutsACharacterInHalf) {
    // Characters outside the basic plane take two code units; the cut falls between them.
    QString faces;
    for (int i = 0; i < 3000; ++i) {
        faces += QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    // With 2 rows of 10 columns, the result may hold at most 20 code units. "a" makes the faces
    // start at an odd offset, so a plain cut would land inside a surrogate pair.
    const QString shown = FitPageMessage(QStringLiteral("a") + faces, 2, 10);
    ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
    const QString kept = shown.chopped(1);
    EXPECT_FALSE(kept.back().isHighSurrogate());
    EXPECT_TRUE(faces.startsWith(kept.mid(1)));
    EXPECT_LE(shown.size(), 20);
}

// Percent-encoded UTF-8 is shown decoded. If the decoded text would hold a direction override, an
// invisible character or a newline, the encoded form is returned as it is. A two-million-character
// address becomes exactly 300 characters, the ellipsis included.
TEST(PageMessageText, AnAddressIsShownShortAndAsItReads) {
    EXPECT_EQ(ShownAddress(QUrl("mailto:ann@example.org?subject=Hi")),
              "mailto:ann@example.org?subject=Hi");
    EXPECT_EQ(ShownAddress(QUrl::fromEncoded("irc://irc.example/caf%C3%A9")),
              QString::fromUtf8("irc://irc.example/caf\xC3\xA9"));
    // A right-to-left override would turn the rest of the question around; an invisible
    // character would hide what follows. Such an address is shown encoded.
    for (const char* encoded : {"mailto:a@b.c?body=%E2%80%AEexe.txt", "ssh://x.example/a%E2%80%8Bb",
                                "mailto:a@b.c?body=one%0Atwo"}) {
        SCOPED_TRACE(encoded);
        const QString shown = ShownAddress(QUrl::fromEncoded(encoded));
        EXPECT_EQ(shown, QString::fromLatin1(encoded));
    }
    const QString huge = ShownAddress(QUrl("mailto:a@b.c?body=" + QString(2'000'000, 'x')));
    EXPECT_EQ(huge.size(), 300);
    EXPECT_TRUE(huge.startsWith("mailto:a@b.c?body=xxx"));
    EXPECT_TRUE(huge.endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace quillane::platform
