#include "platform/webengine/download_name.h"

#include <QRegularExpression>

namespace quillane::platform {
namespace {

// Characters that change how a name reads without being seen: the bidirectional overrides and
// isolates (which can turn "txt.exe" around), zero-width characters and the line separators.
bool disguises(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 || c == 0xFEFF;
}

bool unwanted(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '/' || c == '\\' || disguises(c);
}

// The first characters of `text` whose UTF-8 encoding fits `maxBytes`, never half a character.
QString fitBytes(const QString& text, int maxBytes) {
    QString fitted;
    int bytes = 0;
    for (const char32_t c : text.toUcs4()) {
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + size > maxBytes) {
            break;
        }
        bytes += size;
        fitted += QString::fromUcs4(&c, 1);
    }
    return fitted;
}

QString cleaned(const QString& name, int maxBytes) {
    // The last part of a path, whichever separator it used.
    QString last = name.mid(
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    QString text;
    bool replacing = false;
    for (const char32_t c : last.toUcs4()) {
        // A lone surrogate of broken UTF-16 comes out of toUcs4 as itself; it has no encoding.
        const bool bad = unwanted(c) || (c >= 0xD800 && c <= 0xDFFF);
        if (bad) {
            if (!replacing) {
                text += QLatin1Char('_');
            }
        } else {
            text += QString::fromUcs4(&c, 1);
        }
        replacing = bad;
    }
    // Dots and blanks at either end: a leading dot hides the file, the others only mislead.
    static const QRegularExpression kEnds(QStringLiteral("^[\\s.]+|[\\s.]+$"));
    text.remove(kEnds);
    if (text.toUtf8().size() <= maxBytes) {
        return text;
    }
    // Too long: the end of the name goes, the extension stays when it is a short one.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? text.mid(dot) : QString();
    const int extensionBytes = static_cast<int>(extension.toUtf8().size());
    if (extension.isEmpty() || extensionBytes > 32) {
        return fitBytes(text, maxBytes).remove(kEnds);
    }
    return fitBytes(text.left(dot), maxBytes - extensionBytes).remove(kEnds) + extension;
}

}  // namespace

QString SafeDownloadName(const QString& suggested, const QUrl& address, int maxBytes) {
    QString name = cleaned(suggested, maxBytes);
    if (name.isEmpty()) {
        name = cleaned(address.fileName(QUrl::FullyDecoded), maxBytes);
    }
    return name.isEmpty() ? QStringLiteral("download") : name;
}

}  // namespace quillane::platform
