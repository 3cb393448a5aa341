/*
 * Reads and writes desktop entry values and the quoting of Exec lines. desktopEntryValue looks a
 * key up in [Desktop Entry] and undoes the backslash escapes that escapeDesktopValue adds.
 * execLineFor quotes arguments, and splitExecLine splits such a line back into words.
 */
#include "platform/freedesktop/desktop_entry.h"

#include "platform/files/ini_text.h"

namespace quillane::platform {
namespace {

QString unescapeDesktopValue(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // A backslash at the very end is kept as it is.
        if (v[i] != QLatin1Char('\\') || i + 1 == v.size()) {
            out += v[i];
            continue;
        }
        switch (v[++i].unicode()) {
            case 's':
                out += QLatin1Char(' ');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case '\\':
                out += QLatin1Char('\\');
                break;
            // An unknown escape keeps its backslash, so "\;" stays "\;".
            default:
                out += QLatin1Char('\\') + v[i];
        }
    }
    return out;
}

// Characters that force an argument into double quotes in execLineFor.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

}  // namespace

std::optional<QString> desktopEntryValue(const QString& entryText, const QString& key) {
    // Keys match case-sensitively, and only the first [Desktop Entry] section is searched.
    auto raw = iniLookup(entryText, QStringLiteral("Desktop Entry"), key, Qt::CaseSensitive);
    if (!raw) {
        return std::nullopt;
    }
    return unescapeDesktopValue(*raw);
}

QString escapeDesktopValue(const QString& value) {
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString execLineFor(const QStringList& arguments) {
    QStringList quoted;
    for (const QString& arg : arguments) {
        QString a = arg;
        // Doubling '%' stops a literal percent from reading as a field code; splitExecLine turns
        // "%%" back into "%".
        a.replace(QLatin1Char('%'), QLatin1String("%%"));
        // Empty arguments are quoted too, so they survive as "" instead of vanishing.
        const bool needsQuotes = a.isEmpty() || std::any_of(a.begin(), a.end(), [](QChar c) {
                                     return kReserved.contains(c);
                                 });
        if (!needsQuotes) {
            quoted << a;
            continue;
        }
        QString q = QStringLiteral("\"");
        for (QChar c : a) {
            // Inside quotes only these four characters get a backslash, so a"b becomes "a\"b".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\')) {
                q += QLatin1Char('\\');
            }
            q += c;
        }
        quoted << q + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(' '));
}

QStringList splitExecLine(const QString& exec) {
    QStringList args;
    QString current;
    bool inWord = false;
    bool inQuotes = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            // Within quotes a backslash takes the next character literally; a trailing backslash
            // is kept as a character.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            // An opening quote starts a word, so "" on its own gives an empty argument.
            inQuotes = inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) {
                args << current;
                current.clear();
                inWord = false;
            }
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) {
        args << current;
    }
    for (QString& a : args) {
        a.replace(QLatin1String("%%"), QLatin1String("%"));
    }
    return args;
}

QString execWithoutFieldCodes(const QString& exec) {
    QStringList kept;
    // Words are split at spaces and rejoined with single spaces, so "app  %U" becomes "app".
    for (const QString& word : exec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool fieldCode = word.size() == 2 && word[0] == QLatin1Char('%') &&
                               QStringLiteral("fFuUdDnNickvm").contains(word[1]);
        if (!fieldCode) {
            kept << word;
        }
    }
    return kept.join(QLatin1Char(' '));
}

}  // namespace quillane::platform
