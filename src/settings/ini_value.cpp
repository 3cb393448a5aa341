// ReadIniValue apart from the store: the program's launcher reads shortcut files with it, with
// QtCore alone.
#include "platform/files/ini_text.h"
#include "settings/settings_store.h"

namespace quillane {

QString ReadIniValue(const QString& section, const QString& key, const QString& filePath) {
    constexpr qsizetype kMaxChars = 749;  // what fits a 750-character buffer with its NUL
    const auto text = platform::readTextFile(filePath);
    if (!text) {
        return QString();
    }
    QString value =
        platform::iniLookup(*text, section, key.toLower(), Qt::CaseInsensitive).value_or(QString());
    // A value in matching quotes is given without them.
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
    }
    return value.left(kMaxChars);
}

}  // namespace quillane
