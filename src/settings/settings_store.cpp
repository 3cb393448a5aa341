/*
 * Reads and writes the program's registry values, and converts the text read into the typed values
 * callers want. Every read goes to the registry. A value that is missing or not a REG_SZ counts as
 * no value, and each conversion gives a fixed result for that case.
 */
#include "settings/settings_store.h"

#include "platform/files/ini_text.h"
#include "platform/registry/registry.h"

namespace quillane {

RegistryText SettingsStore::ReadRegistryValue(HKEY root, const QString& subkey,
                                              const QString& name) const {
    const auto value = registry_.query(root, subkey, name);
    if (!value || value->type != reg::RegType::Sz) {
        return std::nullopt;
    }
    // Text stored by another program may carry its terminator or more after a NUL.
    const qsizetype nul = value->data.indexOf('\0');
    // Only the bytes before the first NUL are decoded as UTF-8, so "abc\0xyz" reads as abc.
    return QString::fromUtf8(nul < 0 ? value->data : value->data.left(nul));
}

void SettingsStore::WriteRegistryString(HKEY root, const QString& subkey, const QString& name,
                                        const QString& text) {
    registry_.set(root, subkey, name, reg::RegValue::text(text));
}

void SettingsStore::WriteRegistryDword(HKEY root, const QString& subkey, const QString& name,
                                       qint32 value) {
    registry_.set(root, subkey, name, reg::RegValue::dword(value));
}

QString AsText(const RegistryText& v) {
    return v.value_or(QString());
}

std::optional<int> AsNumber(const RegistryText& v) {
    // A missing value counts as 0, so AsCheck reads it as unchecked.
    if (!v) {
        return 0;
    }
    bool ok = false;
    const int n = v->trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<bool> AsCheck(const RegistryText& v) {
    const auto state = AsNumber(v);
    // Example: "2" gives true, "0" gives false, and "3" or "x" fails.
    return state && *state >= 0 && *state <= 2 ? std::optional<bool>(*state != 0) : std::nullopt;
}

std::optional<bool> AsYesNo(const RegistryText& v) {
    if (!v) {
        return false;
    }
    const QString t = v->trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    // Any other decimal is yes unless it is zero: "-1" gives true, while "1.0" fails.
    const qlonglong n = t.toLongLong(&ok, 10);
    return ok ? std::optional<bool>(n != 0) : std::nullopt;
}

}  // namespace quillane
