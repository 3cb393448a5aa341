#include "platform/registry/hive_format.h"

#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace quillane::reg {
namespace {

// The reader and writer work on the UTF-8 bytes themselves: a hive can hold hundreds of
// thousands of values, and a text object per line or per piece would cost more than the
// parse. Names become text; values stay the bytes they are stored as.

constexpr QByteArrayView kHeader4 = "REGEDIT4";
constexpr QByteArrayView kHeader5 = "Windows Registry Editor Version 5.00";

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<uchar>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Text from UTF-8, keeping a byte-order mark at its start as the character it is.
QString textOf(QByteArrayView utf8) {
    if (!utf8.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(utf8);
    }
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    return decode(utf8);
}

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
    return text.size() >= prefix.size() &&
           qstrnicmp(text.data(), prefix.data(), static_cast<size_t>(prefix.size())) == 0;
}

// The code point at `at` of valid UTF-8, and how many bytes it takes.
char32_t codePointAt(QByteArrayView s, qsizetype at, qsizetype* length) {
    const auto lead = static_cast<uchar>(s[at]);
    if (lead < 0x80) {
        *length = 1;
        return lead;
    }
    const int n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t cp = lead & (0x3F >> (n - 1));
    for (int i = 1; i < n && at + i < s.size(); ++i) {
        cp = (cp << 6) | (static_cast<uchar>(s[at + i]) & 0x3F);
    }
    *length = n;
    return cp;
}

// What trimming the text would leave: white space in the Unicode sense, as text trims it.
QByteArrayView trimmed(QByteArrayView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    qsizetype length = 0;
    while (begin < end && QChar::isSpace(codePointAt(s, begin, &length))) {
        begin += length;
    }
    while (end > begin) {
        qsizetype at = end - 1;
        while (at > begin && (static_cast<uchar>(s[at]) & 0xC0) == 0x80) {
            --at;
        }
        if (!QChar::isSpace(codePointAt(s, at, &length))) {
            break;
        }
        end = at;
    }
    return s.sliced(begin, end - begin);
}

// The writer puts each value line straight into the file's buffer, with room made for the
// longest it can be: a hive of half a million values is written without a call per piece.
char* putEscaped(char* p, QByteArrayView utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '\\':
            case '"':
                *p++ = '\\';
                *p++ = c;
                break;
            case '\r':
                *p++ = '\\';
                *p++ = 'r';
                break;
            case '\n':
                *p++ = '\\';
                *p++ = 'n';
                break;
            case '\0':
                *p++ = '\\';
                *p++ = '0';
                break;
            default:
                *p++ = c;
        }
    }
    return p;
}

char* putEscaped(char* p, QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return putEscaped(p, QByteArrayView(text.toUtf8()));
        }
    }
    for (const QChar c : text) {
        const char ascii[1] = {static_cast<char>(c.unicode())};
        p = putEscaped(p, QByteArrayView(ascii, 1));
    }
    return p;
}

// Reads a quoted text starting at `pos` (on the opening quote); leaves `pos` after the closing
// quote. Returns nothing when the quote is not closed or an escape is unknown.
std::optional<QByteArray> readQuoted(QByteArrayView line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != '"') {
        return std::nullopt;
    }
    QByteArray out;
    qsizetype run = pos + 1;  // start of the piece without escapes
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            out.append(line.sliced(run, i - run));
            pos = i + 1;
            return out;
        }
        if (c != '\\') {
            continue;
        }
        out.append(line.sliced(run, i - run));
        if (++i >= line.size()) {
            return std::nullopt;
        }
        switch (line[i]) {
            case '\\':
                out.append('\\');
                break;
            case '"':
                out.append('"');
                break;
            case 'r':
                out.append('\r');
                break;
            case 'n':
                out.append('\n');
                break;
            case '0':
                out.append('\0');
                break;
            default:
                return std::nullopt;
        }
        run = i + 1;
    }
    return std::nullopt;
}

std::optional<QByteArray> parseHexBytes(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size() / 3 + 1);
    int digits = 0;
    uint byte = 0;
    for (const char u : text) {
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

std::optional<RegValue> parseData(QByteArrayView text) {
    if (text.startsWith('"')) {
        qsizetype pos = 0;
        auto s = readQuoted(text, pos);
        if (!s || !trimmed(text.sliced(pos)).isEmpty()) {
            return std::nullopt;
        }
        return RegValue{RegType::Sz, std::move(*s)};
    }
    if (startsWithNoCase(text, "dword:")) {
        const QString digits = textOf(trimmed(text.sliced(6)));
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        if (!ok || digits.size() != 8) {
            return std::nullopt;
        }
        return RegValue::dword(static_cast<qint32>(v));
    }
    RegType type = RegType::Binary;
    qsizetype colon = -1;
    if (startsWithNoCase(text, "hex:")) {
        colon = 3;
    } else if (startsWithNoCase(text, "hex(")) {
        const qsizetype close = text.indexOf("):");
        bool ok = false;
        const uint n =
            close > 4 ? QString::fromLatin1(text.sliced(4, close - 4)).toUInt(&ok, 16) : 0;
        if (!ok || close - 4 > 8) {
            return std::nullopt;
        }
        type = static_cast<RegType>(n);
        colon = close + 1;
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(text.sliced(colon + 1));
    if (!bytes) {
        return std::nullopt;
    }
    return RegValue{type, *bytes};
}

// The text a REG_SZ holds when the quoted form can carry it unchanged: UTF-8 that decodes and
// encodes back to the same bytes, with no control character but tab and line breaks.
bool isQuotable(const QByteArray& data) {
    bool ascii = true;
    for (const char ch : data) {
        const auto c = static_cast<uchar>(ch);
        if (c >= 0x80) {
            ascii = false;
        } else if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f) {
            return false;
        }
    }
    if (ascii) {
        return true;
    }
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const QString s = decode(data);
    if (decode.hasError() || s.toUtf8() != data) {
        return false;
    }
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7f) {
            return false;
        }
    }
    return true;
}

char* putData(char* p, const RegValue& v) {
    static const char kDigits[] = "0123456789abcdef";
    const auto putByte = [&](quint8 b) {
        *p++ = kDigits[b >> 4];
        *p++ = kDigits[b & 0xf];
    };
    if (v.type == RegType::Sz && isQuotable(v.data)) {
        *p++ = '"';
        p = putEscaped(p, v.data);
        *p++ = '"';
        return p;
    }
    if (v.type == RegType::Dword && v.data.size() == 4) {
        for (const char c : QByteArrayView("dword:")) {
            *p++ = c;
        }
        for (int i = 3; i >= 0; --i) {
            putByte(static_cast<quint8>(v.data[i]));
        }
        return p;
    }
    const QByteArray prefix =
        v.type == RegType::Binary
            ? QByteArray("hex:")
            : "hex(" + QByteArray::number(static_cast<quint32>(v.type), 16) + "):";
    p = std::copy(prefix.cbegin(), prefix.cend(), p);
    for (qsizetype i = 0; i < v.data.size(); ++i) {
        if (i > 0) {
            *p++ = ',';
        }
        putByte(static_cast<quint8>(v.data[i]));
    }
    return p;
}

// The most a value line can take: UTF-8 takes at most 3 bytes for each unit of text, escapes
// and hex digits at most 3 for each byte, and quotes, type and line feed fit in the rest.
qsizetype valueLineBound(const HiveData::Value& v) {
    return 3 * v.name.size() + 3 * v.value.data.size() + 32;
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

// The lines of a file in UTF-8, one after the other. A line that is not UTF-8 is taken as
// Latin-1. The piece after the final line feed is no line; a last line without one is.
class Lines {
  public:
    explicit Lines(QByteArrayView text) : text_(text) {}

    bool next(QByteArrayView* line) {
        if (start_ > text_.size()) {
            return false;
        }
        qsizetype end = text_.indexOf('\n', start_);
        if (end < 0) {
            end = text_.size();
        }
        QByteArrayView raw = text_.sliced(start_, end - start_);
        const bool last = end == text_.size();
        start_ = end + 1;
        if (raw.endsWith('\r')) {
            raw.chop(1);
        }
        if (last && raw.isEmpty()) {
            return false;
        }
        if (isAscii(raw) || raw.isValidUtf8()) {
            *line = raw;
        } else {
            latin1_ = QString::fromLatin1(raw).toUtf8();
            *line = latin1_;
        }
        return true;
    }

  private:
    QByteArrayView text_;
    qsizetype start_ = 0;
    QByteArray latin1_;  // the last line, when it was Latin-1
};

}  // namespace

ParsedHive parseHive(const QByteArray& input, RootKey root) {
    ParsedHive result;
    // Files of the other platform's editor are UTF-16 with a byte-order mark; ours are UTF-8.
    QByteArray fromWide;
    QByteArrayView text(input);
    if (input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF")) {
        QStringDecoder decode(
            input.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringConverter::Flag::Stateless);
        fromWide = withoutLoneSurrogates(decode(text.sliced(2))).toUtf8();
        text = fromWide;
    } else if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    Lines lines(text);
    QByteArrayView line;
    if (!lines.next(&line)) {
        result.problems << QStringLiteral("the file is empty");
        return result;
    }
    const QString rootName = rootKeyName(root);
    const QByteArrayView first = trimmed(line);
    // The other platform's editor keeps text values of the hex(N) form in UTF-16.
    const bool wideText = first == kHeader5;
    constexpr HiveData::KeyId kNoKey = -1;
    HiveData::KeyId currentKey = kNoKey;
    qsizetype number = 0;
    for (bool more = true; more; more = lines.next(&line)) {
        ++number;
        const auto problem = [&](const QString& what) {
            result.problems << QStringLiteral("line %1: %2").arg(number).arg(what);
        };
        if (number == 1) {
            if (first == kHeader4 || first == kHeader5) {
                continue;
            }
            result.problems << QStringLiteral("the header is not REGEDIT4");
        }
        if (line.contains('\0')) {
            problem(QStringLiteral("binary bytes"));
            continue;
        }
        const QByteArrayView trimmedLine = trimmed(line);
        if (trimmedLine.isEmpty() || trimmedLine.startsWith(';')) {
            continue;
        }
        if (trimmedLine.startsWith('[')) {
            currentKey = kNoKey;
            if (!trimmedLine.endsWith(']')) {
                problem(QStringLiteral("a key line without its closing bracket"));
                continue;
            }
            const QString full = textOf(trimmedLine.sliced(1, trimmedLine.size() - 2));
            if (full.compare(rootName, Qt::CaseInsensitive) == 0) {
                currentKey = result.data.createKey(QString());
            } else if (full.startsWith(rootName + QLatin1Char('\\'), Qt::CaseInsensitive)) {
                currentKey =
                    result.data.createKey(HiveData::normalizePath(full.mid(rootName.size() + 1)));
            } else {
                problem(QStringLiteral("a key outside %1").arg(rootName));
            }
            continue;
        }
        if (currentKey == kNoKey) {
            problem(QStringLiteral("a value outside any key"));
            continue;
        }
        QString name;
        qsizetype pos = 0;
        if (trimmedLine.startsWith('@')) {
            pos = 1;
        } else {
            auto quoted = readQuoted(trimmedLine, pos);
            if (!quoted) {
                problem(QStringLiteral("a value name that does not parse"));
                continue;
            }
            name = textOf(*quoted);
        }
        qsizetype length = 0;
        while (pos < trimmedLine.size() && QChar::isSpace(codePointAt(trimmedLine, pos, &length))) {
            pos += length;
        }
        if (pos >= trimmedLine.size() || trimmedLine[pos] != '=') {
            problem(QStringLiteral("a value line without '='"));
            continue;
        }
        QByteArrayView data = trimmed(trimmedLine.sliced(pos + 1));
        // Hex data may go on over several lines, each but the last ending in a backslash.
        const bool hexForm = startsWithNoCase(data, "hex");
        QByteArray joined;
        if (hexForm && data.endsWith('\\')) {
            joined = data.toByteArray();
            while (joined.endsWith('\\') && lines.next(&line)) {
                ++number;
                joined.chop(1);
                joined.append(trimmed(line));
            }
            data = joined;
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
        result.data.setIn(currentKey, name, std::move(*value));
    }
    return result;
}

QByteArray formatHive(const HiveData& data, RootKey root, qsizetype sizeHint) {
    const QByteArray rootName = rootKeyName(root).toLatin1();
    QByteArray out;
    out.reserve(sizeHint > 0 ? sizeHint + sizeHint / 8 : 4096);
    out.append(kHeader4);
    out.append("\n\n");
    data.forEachKey(
        [&](const QString& path, const QList<const HiveData::Value*>& values, bool hasSubkeys) {
            // A key without values is written only when no subkey implies it.
            if (values.isEmpty() && (path.isEmpty() || hasSubkeys)) {
                return;
            }
            out.append('[');
            out.append(rootName);
            if (!path.isEmpty()) {
                out.append('\\');
                out.append(path.toUtf8());
            }
            out.append("]\n");
            // Value lines go in through a pointer; the buffer's length is set once at the end.
            qsizetype at = out.size();
            for (const HiveData::Value* v : values) {
                const qsizetype need = at + valueLineBound(*v) + 1;
                if (out.size() < need) {
                    out.resize(need <= out.capacity() ? out.capacity() : std::max(need, 2 * need));
                }
                char* p = out.data() + at;
                if (v->name.isEmpty()) {
                    *p++ = '@';
                } else {
                    *p++ = '"';
                    p = putEscaped(p, v->name);
                    *p++ = '"';
                }
                *p++ = '=';
                p = putData(p, v->value);
                *p++ = '\n';
                at = p - out.constData();
            }
            out.truncate(at);
            out.append('\n');
        });
    return out;
}

}  // namespace quillane::reg
