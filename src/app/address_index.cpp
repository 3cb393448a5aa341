/*
 * Completes a prefix against an ordered address list without scanning the whole list. reset copies
 * the list into slots that hold the case-folded text and the list position as order. rebuild sorts
 * the slots by folded text and builds a min segment tree of (order, slot) over that array. Because
 * of the sort, prefix matches form one run, and the tree gives that run's smallest order.
 * insertTop adds to an overlay that is scanned linearly, removeFirst marks slots with kGone, and
 * rebuild merges live overlay slots back and drops the marked ones.
 */
#include "app/address_index.h"

#include <algorithm>

namespace quillane {
namespace {

// Past this many overlay slots, gone ones included, insertTop rebuilds. This bounds the linear
// overlay scans in complete and removeFirst.
constexpr size_t kOverlayLimit = 1024;

// Compares already folded strings code unit by code unit. The sort of base_ and every binary
// search here must use this same order.
bool foldedLess(const QString& a, const QString& b) {
    return QStringView(a).compare(b) < 0;
}

}  // namespace

void AddressIndex::reset(const QStringList& list) {
    base_.clear();
    overlay_.clear();
    base_.reserve(static_cast<size_t>(list.size()));
    qint64 order = 0;
    for (const QString& entry : list) {
        base_.push_back({entry.toCaseFolded(), entry, order++});
    }
    // Top inserts take -1, -2 and so on, so each one sits above the whole list and above earlier
    // inserts.
    nextTop_ = -1;
    rebuild();
}

void AddressIndex::rebuild() {
    for (Slot& s : overlay_) {
        if (s.order != kGone) {
            base_.push_back(std::move(s));
        }
    }
    overlay_.clear();
    std::erase_if(base_, [](const Slot& s) { return s.order == kGone; });
    std::stable_sort(base_.begin(), base_.end(),
                     [](const Slot& a, const Slot& b) { return foldedLess(a.folded, b.folded); });
    // The leaf count is the smallest power of two at least the slot count, and at least one. For
    // example, 5 slots give 8 leaves and a 16-entry tree, and the unused leaves hold {kGone, -1}.
    leaves_ = 1;
    while (leaves_ < static_cast<int>(base_.size())) {
        leaves_ *= 2;
    }
    tree_.assign(static_cast<size_t>(2 * leaves_), {kGone, -1});
    for (int i = 0; i < static_cast<int>(base_.size()); ++i) {
        tree_[static_cast<size_t>(leaves_ + i)] = {base_[static_cast<size_t>(i)].order, i};
    }
    // Each parent holds the smaller pair of its children. Pairs compare by order first, so the
    // root names the slot nearest the top.
    for (int i = leaves_ - 1; i > 0; --i) {
        tree_[static_cast<size_t>(i)] =
            std::min(tree_[static_cast<size_t>(2 * i)], tree_[static_cast<size_t>(2 * i + 1)]);
    }
}

void AddressIndex::setOrder(int slot, qint64 order) {
    base_[static_cast<size_t>(slot)].order = order;
    size_t i = static_cast<size_t>(leaves_ + slot);
    tree_[i] = {order, slot};
    for (i /= 2; i > 0; i /= 2) {
        tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
}

std::pair<qint64, int> AddressIndex::minOrder(int lo, int hi) const {
    std::pair<qint64, int> best{kGone, -1};
    // The query climbs from the leaves. An odd lo is a right child whose parent reaches left of
    // the range, so it is taken alone and lo steps right; an odd hi takes its left neighbour. For
    // example, with 8 leaves, [1,4) takes leaf 9 and then node 5.
    for (lo += leaves_, hi += leaves_; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1) {
            best = std::min(best, tree_[static_cast<size_t>(lo++)]);
        }
        if (hi & 1) {
            best = std::min(best, tree_[static_cast<size_t>(--hi)]);
        }
    }
    return best;
}

void AddressIndex::removeFirst(const QString& exact) {
    // The nearest to the top among the entries of exactly this text, base and overlay alike.
    const QString folded = exact.toCaseFolded();
    Slot* overlayHit = nullptr;
    for (Slot& s : overlay_) {
        if (s.order != kGone && s.original == exact &&
            (!overlayHit || s.order < overlayHit->order)) {
            overlayHit = &s;
        }
    }
    auto lo =
        std::lower_bound(base_.begin(), base_.end(), folded,
                         [](const Slot& s, const QString& f) { return foldedLess(s.folded, f); });
    int baseHit = -1;
    // Entries with the same folded text lie together from lo onward. Among those that match
    // exactly, case included, the one with the smallest order wins.
    for (auto it = lo; it != base_.end() && it->folded == folded; ++it) {
        if (it->order != kGone && it->original == exact &&
            (baseHit < 0 || it->order < base_[static_cast<size_t>(baseHit)].order)) {
            baseHit = static_cast<int>(it - base_.begin());
        }
    }
    // Only the nearer of the two hits is removed. An overlay slot is only marked and leaves at the
    // next rebuild.
    if (overlayHit &&
        (baseHit < 0 || overlayHit->order < base_[static_cast<size_t>(baseHit)].order)) {
        overlayHit->order = kGone;
    } else if (baseHit >= 0) {
        setOrder(baseHit, kGone);
    }
}

void AddressIndex::insertTop(const QString& entry) {
    overlay_.push_back({entry.toCaseFolded(), entry, nextTop_--});
    if (overlay_.size() > kOverlayLimit) {
        rebuild();
    }
}

std::optional<QString> AddressIndex::complete(const QString& text, qsizetype caret) const {
    const QString folded = text.toCaseFolded();
    const QStringView prefix = QStringView(folded).left(caret);
    const auto startsWith = [&](const QString& f) { return QStringView(f).startsWith(prefix); };

    // Starting the bound at kGone means no gone slot can win, since a gone slot's order is never
    // below it.
    std::pair<qint64, const Slot*> best{kGone, nullptr};
    for (const Slot& s : overlay_) {
        if (s.order != kGone && s.order < best.first && startsWith(s.folded) &&
            s.folded != folded) {
            best = {s.order, &s};
        }
    }

    const auto begin = base_.begin();
    const auto plo = std::lower_bound(begin, base_.end(), prefix, [](const Slot& s, QStringView p) {
        return QStringView(s.folded).compare(p) < 0;
    });
    // Since base_ is sorted, all entries that start with the prefix follow plo without a gap, and
    // partition_point finds where they end.
    const auto phi =
        std::partition_point(plo, base_.end(), [&](const Slot& s) { return startsWith(s.folded); });
    // Entries equal to the whole text lie together inside the prefix's range; skip them.
    const auto elo = std::lower_bound(
        plo, phi, folded, [](const Slot& s, const QString& f) { return foldedLess(s.folded, f); });
    const auto ehi =
        std::partition_point(elo, phi, [&](const Slot& s) { return s.folded == folded; });
    // For example, take the list Abc, abd, ab and the text "ab" with the caret at 2. The sorted
    // folded slots are ab(order 2), abc(0), abd(1), and the equal run is slot 0. So only [1,3) is
    // queried, which gives order 0 and "Abc".
    for (auto [lo, hi] : {std::pair{plo, elo}, std::pair{ehi, phi}}) {
        if (lo < hi) {
            const auto [order, slot] =
                minOrder(static_cast<int>(lo - begin), static_cast<int>(hi - begin));
            if (slot >= 0 && order < best.first) {
                best = {order, &base_[static_cast<size_t>(slot)]};
            }
        }
    }
    return best.second ? std::optional<QString>(best.second->original) : std::nullopt;
}

}  // namespace quillane
