/*
 * Turns the bytes of text files into QString and looks up one key of an INI text. The encoding is
 * chosen in this order: UTF-16 by its byte-order mark, else UTF-8, else Latin-1. readTextFile and
 * decodeTextFile produce the text, and iniLookup scans it line by line.
 */
#include "platform/files/ini_text.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

namespace quillane::platform {

QString decodeUtf8OrLatin1(QByteArrayView bytes) {
    // ConvertInitialBom keeps a leading mark in the text as U+FEFF instead of dropping it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // Any invalid sequence throws the UTF-8 result away. Latin-1 maps every byte to one character,
    // so this fallback always yields text.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString decodeTextFile(QByteArrayView bytes) {
    // Windows saves "Unicode" text as UTF-16 with a byte-order mark, in either byte order.
    const auto utf16 = [&](QStringConverter::Encoding encoding) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        // Skips the two mark bytes so the mark does not reach the text.
        return QString(decoder(bytes.sliced(2)));
    };
    if (bytes.startsWith("\xFF\xFE")) {
        return utf16(QStringConverter::Utf16LE);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return utf16(QStringConverter::Utf16BE);
    }
    QString text = decodeUtf8OrLatin1(bytes);
    // A UTF-8 mark survives decoding as U+FEFF and is dropped here.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

std::optional<QString> readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return decodeTextFile(file.readAll());
}

std::optional<QString> iniLookup(const QString& text, const QString& section, const QString& key,
                                 Qt::CaseSensitivity cs) {
    bool inSection = false;
    bool sectionSeen = false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // A lone CR ends a line too.
        for (QStringView part : line.split(QLatin1Char('\r'))) {
            const QStringView t = part.trimmed();
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
                continue;
            }
            if (t.startsWith(QLatin1Char('['))) {
                const qsizetype close = t.indexOf(QLatin1Char(']'));
                // Without a ']' the rest of the line is the name, so "[Desktop Entry" yields
                // "Desktop Entry".
                const QStringView name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
                // Any header after the wanted section ends the search, so a key is only found
                // inside that section.
                if (inSection) {
                    return std::nullopt;  // only the first section of that name counts
                }
                // sectionSeen keeps a later section with the same name from being entered again.
                inSection = !sectionSeen && name.compare(section, cs) == 0;
                sectionSeen = sectionSeen || inSection;
                continue;
            }
            if (!inSection) {
                continue;
            }
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            if (eq < 0) {
                continue;
            }
            if (t.left(eq).trimmed().compare(key, cs) == 0) {
                return t.mid(eq + 1).trimmed().toString();
            }
        }
    }
    return std::nullopt;
}

}  // namespace quillane::platform
