#include "platform/registry/hive_format.h"

#include <QStringDecoder>
#include <optional>

namespace quillane::reg {
namespace {

const QString kHeader4 = QStringLiteral("REGEDIT4");
const QString kHeader5 = QStringLiteral("Windows Registry Editor Version 5.00");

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
            case 0:
                out += QLatin1String("\\0");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos` after the closing
// quote. Returns nothing when the quote is not closed or an escape is unknown.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"')) {
        return std::nullopt;
    }
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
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

std::optional<QByteArray> parseHexBytes(QStringView text) {
    QByteArray out;
    out.reserve(text.size() / 3 + 1);
    int digits = 0;
    uint byte = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t') {
            continue;
        }
        if (u == ',') {
            if (digits == 0) {
                return std::nullopt;
            }
            out.append(static_cast<char>(byte));
            digits = 0;
            byte = 0;
            continue;
        }
        const int v = (u >= '0' && u <= '9')   ? u - '0'
                      : (u >= 'a' && u <= 'f') ? u - 'a' + 10
                      : (u >= 'A' && u <= 'F') ? u - 'A' + 10
                                               : -1;
        if (v < 0 || ++digits > 2) {
            return std::nullopt;
        }
        byte = byte * 16 + static_cast<uint>(v);
    }
    if (digits > 0) {
        out.append(static_cast<char>(byte));
    } else if (!out.isEmpty()) {
        return std::nullopt;  // a trailing comma
    }
    return out;
}

bool isTextType(RegType type) {
    return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
}

std::optional<RegValue> parseData(QStringView text) {
    if (text.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        auto s = readQuoted(text, pos);
        if (!s || !text.mid(pos).trimmed().isEmpty()) {
            return std::nullopt;
        }
        return RegValue::text(*s);
    }
    if (text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QStringView digits = text.mid(6).trimmed();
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
        if (!ok || close - 4 > 8) {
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

// The text a REG_SZ holds when the quoted form can carry it unchanged: UTF-8 that decodes and
// encodes back to the same bytes, with no control character but tab and line breaks.
std::optional<QString> quotableText(const QByteArray& data) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const QString s = decode(data);
    if (decode.hasError() || s.toUtf8() != data) {
        return std::nullopt;
    }
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7f) {
            return std::nullopt;
        }
    }
    return s;
}

QString formatData(const RegValue& v) {
    if (v.type == RegType::Sz) {
        if (const auto s = quotableText(v.data)) {
            return QLatin1Char('"') + escapeText(*s) + QLatin1Char('"');
        }
    }
    if (v.type == RegType::Dword && v.data.size() == 4) {
        const quint32 n = static_cast<quint8>(v.data[0]) | static_cast<quint8>(v.data[1]) << 8 |
                          static_cast<quint8>(v.data[2]) << 16 |
                          static_cast<quint32>(static_cast<quint8>(v.data[3])) << 24;
        return QStringLiteral("dword:%1").arg(n, 8, 16, QLatin1Char('0'));
    }
    static const char kDigits[] = "0123456789abcdef";
    QString out = v.type == RegType::Binary
                      ? QStringLiteral("hex:")
                      : QStringLiteral("hex(%1):").arg(static_cast<quint32>(v.type), 0, 16);
    out.reserve(out.size() + v.data.size() * 3);
    for (qsizetype i = 0; i < v.data.size(); ++i) {
        const auto b = static_cast<quint8>(v.data[i]);
        if (i > 0) {
            out += QLatin1Char(',');
        }
        out += QLatin1Char(kDigits[b >> 4]);
        out += QLatin1Char(kDigits[b & 0xf]);
    }
    return out;
}

// A lone half of a surrogate pair cannot be written as UTF-8: it becomes U+FFFD, here, so that
// what is read is what is written.
QString withoutLoneSurrogates(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

// The file as lines of text. Files of the other platform's editor are UTF-16 with a byte-order
// mark; ours are UTF-8, and a line that is not UTF-8 is taken as Latin-1.
QStringList splitLines(const QByteArray& input) {
    QStringList lines;
    const auto addWhole = [&](const QString& text) {
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
            lines.append(line.toString());
        }
    };
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF")) {
        QStringDecoder decode(
            input.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringConverter::Flag::Stateless);
        addWhole(withoutLoneSurrogates(decode(QByteArrayView(input).sliced(2))));
    } else {
        QByteArrayView bytes(input);
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            bytes = bytes.sliced(3);
        }
        qsizetype start = 0;
        while (start <= bytes.size()) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0) {
                end = bytes.size();
            }
            QByteArrayView raw = bytes.sliced(start, end - start);
            if (raw.endsWith('\r')) {
                raw.chop(1);
            }
            QStringDecoder decode(
                QStringDecoder::Utf8,
                QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
            QString line = decode(raw);
            if (decode.hasError()) {
                line = QString::fromLatin1(raw);
            }
            lines.append(line);
            start = end + 1;
        }
    }
    // The piece after the final line feed is no line; a last line without one is.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

}  // namespace

ParsedHive parseHive(const QByteArray& input, RootKey root) {
    ParsedHive result;
    const QStringList lines = splitLines(input);
    if (lines.isEmpty()) {
        result.problems << QStringLiteral("the file is empty");
        return result;
    }
    const QString rootName = rootKeyName(root);
    const QString first = lines.first().trimmed();
    // The other platform's editor keeps text values of the hex(N) form in UTF-16.
    const bool wideText = first == kHeader5;
    std::optional<QString> currentKey;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const auto problem = [&](const QString& what) {
            result.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(what);
        };
        if (n == 0) {
            if (first == kHeader4 || first == kHeader5) {
                continue;
            }
            result.problems << QStringLiteral("the header is not REGEDIT4");
        }
        const QString& line = lines[n];
        if (line.contains(QChar(0))) {
            problem(QStringLiteral("binary bytes"));
            continue;
        }
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            currentKey.reset();
            if (!trimmed.endsWith(QLatin1Char(']'))) {
                problem(QStringLiteral("a key line without its closing bracket"));
                continue;
            }
            const QStringView full = trimmed.mid(1, trimmed.size() - 2);
            if (full.compare(rootName, Qt::CaseInsensitive) == 0) {
                currentKey = QString();
            } else if (full.startsWith(QString(rootName + QLatin1Char('\\')),
                                       Qt::CaseInsensitive)) {
                currentKey = HiveData::normalizePath(full.mid(rootName.size() + 1).toString());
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
        while (pos < trimmed.size() && trimmed[pos].isSpace()) {
            ++pos;
        }
        if (pos >= trimmed.size() || trimmed[pos] != QLatin1Char('=')) {
            problem(QStringLiteral("a value line without '='"));
            continue;
        }
        QString data = trimmed.mid(pos + 1).trimmed().toString();
        // Hex data may go on over several lines, each but the last ending in a backslash.
        const bool hexForm = data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive);
        if (hexForm) {
            while (data.endsWith(QLatin1Char('\\')) && n + 1 < lines.size()) {
                data.chop(1);
                data += QStringView(lines[++n]).trimmed();
            }
        }
        auto value = parseData(data);
        if (!value) {
            problem(QStringLiteral("value data that does not parse"));
            continue;
        }
        if (wideText && hexForm && isTextType(value->type) && value->data.size() % 2 == 0) {
            QStringDecoder utf16(
                QStringDecoder::Utf16LE,
                QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
            value->data = QString(utf16(value->data)).toUtf8();
        }
        result.data.set(*currentKey, name, *value);
    }
    return result;
}

QByteArray formatHive(const HiveData& data, RootKey root) {
    const QString rootName = rootKeyName(root);
    QString out = kHeader4 + QLatin1String("\n\n");
    data.forEachKey([&](const QString& path, const QList<const HiveData::Value*>& values,
                        bool hasSubkeys) {
        // A key without values is written only when no subkey implies it.
        if (values.isEmpty() && (path.isEmpty() || hasSubkeys)) {
            return;
        }
        out += QLatin1Char('[') + rootName;
        if (!path.isEmpty()) {
            out += QLatin1Char('\\') + path;
        }
        out += QLatin1String("]\n");
        for (const HiveData::Value* v : values) {
            out += v->name.isEmpty() ? QStringLiteral("@")
                                     : QLatin1Char('"') + escapeText(v->name) + QLatin1Char('"');
            out += QLatin1Char('=') + formatData(v->value) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    });
    return out.toUtf8();
}

}  // namespace quillane::reg
