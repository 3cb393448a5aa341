#pragma once

#include <QString>
#include <optional>

#include "platform/registry/reg_value.h"

namespace quillane {

namespace reg {
class Registry;
}

// Root keys as the predefined handles.
using HKEY = reg::RootKey;
inline constexpr HKEY HKEY_CURRENT_USER = reg::RootKey::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = reg::RootKey::LocalMachine;

// Where every option of the program lives.
inline const QString kOptionsKey = QStringLiteral("Software\\Brenvale\\Options");

// A text read from the registry, or no value (missing key or value, or not a REG_SZ).
using RegistryText = std::optional<QString>;

// The program's settings store over the registry. Reads come from the registry each time, so
// every window sees every other window's changes at once; writes reach the disk before the
// event loop turns again (Registry::setWritesBatched) or, unbatched, before they return.
class SettingsStore {
  public:
    explicit SettingsStore(reg::Registry& registry) : registry_(registry) {}

    RegistryText ReadRegistryValue(HKEY root, const QString& subkey, const QString& name) const;
    void WriteRegistryString(HKEY root, const QString& subkey, const QString& name,
                             const QString& text);
    void WriteRegistryDword(HKEY root, const QString& subkey, const QString& name, qint32 value);

    // The options key, which nearly every caller wants.
    RegistryText ReadOption(const QString& name) const {
        return ReadRegistryValue(HKEY_CURRENT_USER, kOptionsKey, name);
    }
    void WriteOption(const QString& name, const QString& text) {
        WriteRegistryString(HKEY_CURRENT_USER, kOptionsKey, name, text);
    }

    reg::Registry& registry() const { return registry_; }

  private:
    reg::Registry& registry_;
};

// A key of an INI file (sections and keys matched without regard to case); the empty text when
// the file, section or key is missing; at most 749 characters.
QString ReadIniValue(const QString& section, const QString& key, const QString& filePath);

// The conversions of what was read, each with its fixed outcome for no value.
QString AsText(const RegistryText& v);               // no value: ""
std::optional<int> AsNumber(const RegistryText& v);  // no value: 0; not decimal: fails
std::optional<bool> AsYesNo(const RegistryText& v);  // no value: no; not True/False/decimal: fails

// The encodings written back.
inline QString CheckText(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}
inline QString YesNoText(bool yes) {
    return yes ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace quillane
