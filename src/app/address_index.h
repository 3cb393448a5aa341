#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace quillane {

// Finds, for the address bar, the first entry of the address list (in list order) that begins
// with a prefix, ignoring letter case and passing over entries equal to the whole text. The list
// may hold 100,000 addresses, so entries are kept sorted by their case-folded text with a
// segment tree over their list positions; entries put at the top later go to a small overlay
// until the next rebuild.
class AddressIndex {
  public:
    void reset(const QStringList& list);
    void clear() { reset({}); }
    // The first entry equal to `exact` (letter case counting) leaves the list.
    void removeFirst(const QString& exact);
    void insertTop(const QString& entry);

    // The entry the text completes to, given the caret position.
    std::optional<QString> complete(const QString& text, qsizetype caret) const;

  private:
    struct Slot {
        QString folded;
        QString original;
        qint64 order;  // smaller is nearer the top of the list
    };
    static constexpr qint64 kGone = std::numeric_limits<qint64>::max();

    void rebuild();
    std::pair<qint64, int> minOrder(int lo, int hi) const;  // [lo, hi) of base_
    void setOrder(int slot, qint64 order);

    std::vector<Slot> base_;                    // sorted by folded text
    std::vector<std::pair<qint64, int>> tree_;  // min (order, slot) over base_
    int leaves_ = 1;
    std::vector<Slot> overlay_;  // put at the top since the last rebuild
    qint64 nextTop_ = -1;
};

}  // namespace quillane
