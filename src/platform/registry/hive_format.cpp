#include "platform/registry/hive_format.h"

#include <QStringDecoder>

#include <optional>

namespace quillane::reg {
namespace {

const QByteArray kHeader = "REGEDIT4";

QString escapeText(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos` after the closing
// quote. Returns nothing when the quote is not closed or an escape is unknown.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"')) {
        return std::nullopt;
    }
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        QChar c = line[i];
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= line.size()) {
            return std::nullopt;
        }
        switch (line[i].unicode()) {
            case '\\':
                out += QLatin1Char('\\');
                break;
            case '"':
                out += QLatin1Char('"');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case '0':
                out += QChar(0);
                break;
            default:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> parseHexBytes(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    QByteArray out;
    if (text.isEmpty()) {
        return out;
    }
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = part.toUInt(&ok, 16);
        if (!ok || part.size() > 2 || byte > 0xff) {
            return std::nullopt;
        }
        out.append(static_cast<char>(byte));
    }
    return out;
}

std::optional<RegValue> parseData(const QString& text) {
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        auto s = readQuoted(text, pos);
        if (!s || !text.mid(pos).trimmed().isEmpty()) {
            return std::nullopt;
        }
        return RegValue::text(*s);
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(6).trimmed();
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8) {
            return std::nullopt;
        }
        return RegValue::dword(static_cast<qint32>(v));
    }
    RegType type = RegType::Binary;
    qsizetype colon = -1;
    if (text.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        colon = 3;
    } else if (text.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = text.indexOf(QLatin1String("):"));
        bool ok = false;
        const uint n = close > 4 ? text.mid(4, close - 4).toUInt(&ok, 16) : 0;
        if (!ok) {
            return std::nullopt;
        }
        type = static_cast<RegType>(n);
        colon = close + 1;
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(text.mid(colon + 1));
    if (!bytes) {
        return std::nullopt;
    }
    return RegValue{type, *bytes};
}

QString formatData(const RegValue& v) {
    if (v.type == RegType::Sz && !v.data.contains('\0')) {
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString s = decode(v.data);
        if (!decode.hasError()) {
            return QLatin1Char('"') + escapeText(s) + QLatin1Char('"');
        }
    }
    if (v.type == RegType::Dword && v.data.size() == 4) {
        const quint32 n = static_cast<quint8>(v.data[0]) | static_cast<quint8>(v.data[1]) << 8 |
                          static_cast<quint8>(v.data[2]) << 16 |
                          static_cast<quint32>(static_cast<quint8>(v.data[3])) << 24;
        return QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    QString out = v.type == RegType::Binary
                      ? QStringLiteral("hex:")
                      : QStringLiteral("hex(%1):").arg(static_cast<quint32>(v.type), 0, 16);
    QStringList bytes;
    bytes.reserve(v.data.size());
    for (char c : v.data) {
        bytes << QStringLiteral("%1").arg(static_cast<quint8>(c), 2, 16, QLatin1Char('0'));
    }
    return out + bytes.join(QLatin1Char(','));
}

bool hasControlBytes(const QByteArray& line) {
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f) {
            return true;
        }
    }
    return false;
}

}  // namespace

ParsedHive parseHive(const QByteArray& input, RootKey root) {
    ParsedHive result;
    QByteArray bytes = input;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    QList<QByteArray> lines = bytes.split('\n');
    // Every file we write ends with a newline; a last line without one was cut short.
    if (!bytes.endsWith('\n')) {
        result.problems << QStringLiteral("the file is truncated");
    }
    lines.removeLast();  // the empty piece after the final newline, or the cut-short line

    const QString rootName = rootKeyName(root);
    std::optional<QString> currentKey;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray raw = lines[n];
        if (raw.endsWith('\r')) {
            raw.chop(1);
        }
        const auto problem = [&](const QString& what) {
            result.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(what);
        };
        if (hasControlBytes(raw)) {
            problem(QStringLiteral("binary bytes"));
            continue;
        }
        QStringDecoder decode(QStringDecoder::Utf8);
        QString line = decode(raw);
        if (decode.hasError()) {
            problem(QStringLiteral("not UTF-8 text"));
            continue;
        }
        // Hex data may go on over several lines, each but the last ending in a backslash.
        while (line.endsWith(QLatin1Char('\\')) && line.contains(QLatin1String("=hex")) &&
               n + 1 < lines.size()) {
            line.chop(1);
            QByteArray next = lines[++n];
            if (next.endsWith('\r')) {
                next.chop(1);
            }
            line += QString::fromUtf8(next).trimmed();
        }
        if (n == 0) {
            if (raw == kHeader) {
                continue;
            }
            result.problems << QStringLiteral("the header is not REGEDIT4");
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            currentKey.reset();
            if (!trimmed.endsWith(QLatin1Char(']'))) {
                problem(QStringLiteral("a key line without its closing bracket"));
                continue;
            }
            const QString full = trimmed.mid(1, trimmed.size() - 2);
            if (full.compare(rootName, Qt::CaseInsensitive) == 0) {
                currentKey = QString();
            } else if (full.startsWith(rootName + QLatin1Char('\\'), Qt::CaseInsensitive)) {
                currentKey = HiveData::normalizePath(full.mid(rootName.size() + 1));
                result.data.createKey(*currentKey);
            } else {
                problem(QStringLiteral("a key outside %1").arg(rootName));
            }
            continue;
        }
        if (!currentKey) {
            problem(QStringLiteral("a value outside any key"));
            continue;
        }
        QString name;
        qsizetype pos = 0;
        if (trimmed.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            auto quoted = readQuoted(trimmed, pos);
            if (!quoted) {
                problem(QStringLiteral("a value name that does not parse"));
                continue;
            }
            name = *quoted;
        }
        if (pos >= trimmed.size() || trimmed[pos] != QLatin1Char('=')) {
            problem(QStringLiteral("a value line without '='"));
            continue;
        }
        auto value = parseData(trimmed.mid(pos + 1).trimmed());
        if (!value) {
            problem(QStringLiteral("value data that does not parse"));
            continue;
        }
        result.data.set(*currentKey, name, *value);
    }
    return result;
}

QByteArray formatHive(const HiveData& data, RootKey root) {
    const QString rootName = rootKeyName(root);
    QString out = QString::fromLatin1(kHeader) + QLatin1String("\n\n");
    for (const HiveData::Key* key : data.sortedKeys()) {
        out += QLatin1Char('[') + rootName;
        if (!key->path.isEmpty()) {
            out += QLatin1Char('\\') + key->path;
        }
        out += QLatin1String("]\n");
        for (const HiveData::Value* value : HiveData::sortedValues(*key)) {
            const HiveData::Value& v = *value;
            out += v.name.isEmpty() ? QStringLiteral("@")
                                    : QLatin1Char('"') + escapeText(v.name) + QLatin1Char('"');
            out += QLatin1Char('=') + formatData(v.value) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

}  // namespace quillane::reg
