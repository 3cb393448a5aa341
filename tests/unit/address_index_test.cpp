#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "app/address_index.h"
#include "support/qt_printers.h"

namespace quillane {
namespace {

// The rule the index must give the same answers as: scan the list from the top.
std::optional<QString> plainScan(const QStringList& list, const QString& text, qsizetype caret) {
    const QString prefix = text.left(caret);
    for (const QString& entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
            return entry;
        }
    }
    return std::nullopt;
}

QString randomWord(QRandomGenerator& r) {
    // A tiny alphabet with case and wildcard characters, so that entries share prefixes.
    static const QString letters = "aAbB?*[#.";
    QString s;
    const int n = r.bounded(1, 6);
    for (int i = 0; i < n; ++i) {
        s += letters[r.bounded(letters.size())];
    }
    return s;
}

TEST(AddressIndexTest, AgreesWithAPlainScanThroughEveryChangeOfTheList) {
    QRandomGenerator r(7);
    QStringList list;
    for (int i = 0; i < 300; ++i) {
        list << randomWord(r);
    }
    AddressIndex index;
    index.reset(list);
    for (int step = 0; step < 6000; ++step) {
        const int op = r.bounded(10);
        if (op < 3) {
            // A visit: the address moves to the top, or arrives there.
            const QString address =
                r.bounded(2) && !list.isEmpty() ? list[r.bounded(list.size())] : randomWord(r);
            if (const qsizetype at = list.indexOf(address); at >= 0) {
                list.removeAt(at);
                index.removeFirst(address);
            }
            list.prepend(address);
            index.insertTop(address);
        } else {
            const QString text = randomWord(r);
            const qsizetype caret = r.bounded(static_cast<int>(text.size()) + 1);
            ASSERT_EQ(index.complete(text, caret), plainScan(list, text, caret))
                << "step " << step << " text " << text.toStdString() << " caret " << caret;
        }
    }
}

TEST(AddressIndexTest, EmptyListsAndClearing) {
    AddressIndex index;
    EXPECT_FALSE(index.complete("a", 1));
    index.reset({"abc"});
    EXPECT_EQ(index.complete("A", 1), "abc");
    index.clear();
    EXPECT_FALSE(index.complete("a", 1));
}

}  // namespace
}  // namespace quillane
