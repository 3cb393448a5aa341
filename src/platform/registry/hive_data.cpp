/*
 * Stores a hive as a flat vector of nodes, with node 0 as the root. Each node holds its own name
 * and two hashes, one of child indices and one of values, both keyed by the lower-cased name.
 * Lookups walk a path one part at a time. makeNode appends nodes, so indices stay stable and a
 * KeyId is just an index. forEachKey walks the tree in sorted order with an explicit stack, and
 * operator== walks two trees side by side.
 */
#include "platform/registry/hive_data.h"

#include <QStringList>
#include <algorithm>

namespace quillane::reg {
namespace {

// Empty parts are skipped, so leading, trailing and doubled backslashes resolve to the same key
// that normalizePath gives.
QList<QStringView> partsOf(const QString& keyPath) {
    return QStringView(keyPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

}  // namespace

HiveData::HiveData() : nodes_(1) {}

QString HiveData::normalizePath(const QString& keyPath) {
    const bool clean = !keyPath.startsWith(QLatin1Char('\\')) &&
                       !keyPath.endsWith(QLatin1Char('\\')) &&
                       !keyPath.contains(QLatin1String("\\\\"));
    if (clean) {
        return keyPath;  // the usual case, without splitting
    }
    // Example: "\a\\b\" splits into "a" and "b" and is joined again as "a\b".
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

bool HiveData::isStorableKeyName(QStringView name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           !name.contains(QLatin1Char('\n'));
}

int HiveData::findNode(const QString& keyPath) const {
    // Starts at the root, so an empty path, or one of backslashes only, yields 0, the root itself.
    // Each part is lower-cased before lookup, so "Software" and "SOFTWARE" reach the same node.
    int node = 0;
    for (QStringView part : partsOf(keyPath)) {
        const auto child =
            nodes_[static_cast<size_t>(node)].children.constFind(part.toString().toLower());
        if (child == nodes_[static_cast<size_t>(node)].children.cend()) {
            return -1;
        }
        node = *child;
    }
    return node;
}

int HiveData::makeNode(const QString& keyPath) {
    int node = 0;
    for (QStringView part : partsOf(keyPath)) {
        const QString lower = part.toString().toLower();
        const auto child = nodes_[static_cast<size_t>(node)].children.constFind(lower);
        if (child != nodes_[static_cast<size_t>(node)].children.cend()) {
            node = *child;
            continue;
        }
        // The new index is the size taken before push_back. Indices are kept rather than
        // references because push_back can reallocate the vector.
        const int made = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{part.toString(), {}, {}});
        nodes_[static_cast<size_t>(node)].children.insert(lower, made);
        node = made;
    }
    return node;
}

const RegValue* HiveData::find(const QString& keyPath, const QString& name) const {
    const int node = findNode(keyPath);
    if (node < 0) {
        return nullptr;
    }
    const auto& values = nodes_[static_cast<size_t>(node)].values;
    const auto value = values.constFind(name.toLower());
    return value == values.cend() ? nullptr : &value->value;
}

bool HiveData::keyExists(const QString& keyPath) const {
    return findNode(keyPath) >= 0;
}

HiveData::KeyId HiveData::createKey(const QString& keyPath) {
    return makeNode(keyPath);
}

bool HiveData::set(const QString& keyPath, const QString& name, const RegValue& value) {
    return setIn(makeNode(keyPath), name, value);
}

// The key is used as an index into nodes_ without a check, so it must come from createKey or set
// on this same hive.
bool HiveData::setIn(KeyId key, const QString& name, RegValue value) {
    auto& values = nodes_[static_cast<size_t>(key)].values;
    const QString lower = name.toLower();
    const auto it = values.find(lower);
    if (it == values.end()) {
        // A new value keeps the name's spelling from this call; an existing value keeps its first
        // spelling even when this call's case differs.
        values.insert(lower, Value{name, std::move(value)});
        return true;
    }
    // Equal type and data return false, so callers can tell that nothing changed.
    if (it->value == value) {
        return false;
    }
    it->value = std::move(value);
    return true;
}

qsizetype HiveData::valueCount() const {
    qsizetype n = 0;
    for (const Node& node : nodes_) {
        n += node.values.size();
    }
    return n;
}

// Sorting goes by pointers to the names: copying a name would write to its reference count,
// and after the engine forks its helpers every page written is copied first.
QList<int> HiveData::sortedChildren(const Node& node) const {
    QList<std::pair<const QString*, int>> children;
    children.reserve(node.children.size());
    for (auto it = node.children.cbegin(); it != node.children.cend(); ++it) {
        children.append({&it.key(), it.value()});
    }
    std::sort(children.begin(), children.end(),
              [](const auto& a, const auto& b) { return *a.first < *b.first; });
    QList<int> out;
    out.reserve(children.size());
    for (const auto& child : children) {
        out.append(child.second);
    }
    return out;
}

void HiveData::forEachKey(const KeyVisitor& visit) const {
    // Depth first without recursion: a hive may hold keys thousands of levels deep.
    struct Step {
        int node;
        qsizetype pathLength;  // of the parent's path, to cut back to
    };
    std::vector<Step> stack{{0, 0}};
    QString path;
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const Node& node = nodes_[static_cast<size_t>(step.node)];
        // One string is reused for every key, and truncating it to the parent's length removes the
        // previous sibling's suffix.
        path.truncate(step.pathLength);
        // The root adds nothing, so its path is "" and top-level keys get no leading backslash.
        if (step.node != 0) {
            if (!path.isEmpty()) {
                path += QLatin1Char('\\');
            }
            path += node.name;
        }
        // Values are sorted by their lower-case hash keys, so their order ignores case, just as
        // the children's does.
        QList<std::pair<const QString*, const Value*>> byName;
        byName.reserve(node.values.size());
        for (auto it = node.values.cbegin(); it != node.values.cend(); ++it) {
            byName.append({&it.key(), &it.value()});
        }
        std::sort(byName.begin(), byName.end(),
                  [](const auto& a, const auto& b) { return *a.first < *b.first; });
        QList<const Value*> values;
        values.reserve(byName.size());
        for (const auto& v : byName) {
            values.append(v.second);
        }
        visit(path, values, !node.children.isEmpty());
        const QList<int> children = sortedChildren(node);
        // Children are pushed in reverse, so the smallest name is popped first: parents come
        // before their subkeys and siblings come in ascending order.
        for (auto child = children.crbegin(); child != children.crend(); ++child) {
            stack.push_back({*child, path.size()});
        }
    }
}

bool HiveData::operator==(const HiveData& other) const {
    // Node indices depend on the order in which keys were made, so the walk pairs nodes by
    // lower-case child name instead of by index.
    if (nodes_.size() != other.nodes_.size()) {
        return false;
    }
    std::vector<std::pair<int, int>> stack{{0, 0}};
    while (!stack.empty()) {
        const auto [mine, theirs] = stack.back();
        stack.pop_back();
        const Node& a = nodes_[static_cast<size_t>(mine)];
        const Node& b = other.nodes_[static_cast<size_t>(theirs)];
        if (a.name != b.name || a.values.size() != b.values.size() ||
            a.children.size() != b.children.size()) {
            return false;
        }
        for (auto v = a.values.cbegin(); v != a.values.cend(); ++v) {
            const auto w = b.values.constFind(v.key());
            // Both the stored spelling of the value name and its data must match, so names that
            // differ only in case make the hives unequal.
            if (w == b.values.cend() || w->name != v->name || !(w->value == v->value)) {
                return false;
            }
        }
        for (auto c = a.children.cbegin(); c != a.children.cend(); ++c) {
            const auto d = b.children.constFind(c.key());
            if (d == b.children.cend()) {
                return false;
            }
            stack.emplace_back(c.value(), d.value());
        }
    }
    return true;
}

}  // namespace quillane::reg
