#pragma once

#include <QString>
#include <optional>

#include "platform/registry/reg_value.h"
#include "settings/value_names.h"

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

// The conversions of what was read, each with its fixed outcome for no value.
QString AsText(const RegistryText& v);               // no value: ""
std::optional<int> AsNumber(const RegistryText& v);  // no value: 0; not decimal: fails
std::optional<bool> AsYesNo(const RegistryText& v);  // no value: no; not True/False/decimal: fails
// A check box's state: unchecked (0), checked (1) or greyed (2), which still counts as set.
std::optional<bool> AsCheck(const RegistryText& v);  // no value: unchecked; not 0 to 2: fails

// The encodings written back.
inline QString CheckText(bool checked) {
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}
inline QString YesNoText(bool yes) {
    return yes ? QStringLiteral("True") : QStringLiteral("False");
}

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

    // An option by its encoding (names in settings/value_names.h), each read with the fixed
    // outcomes of its conversion above.
    QString ReadText(const QString& name) const { return AsText(ReadOption(name)); }
    std::optional<bool> ReadCheck(const QString& name) const { return AsCheck(ReadOption(name)); }
    std::optional<bool> ReadYesNo(const QString& name) const { return AsYesNo(ReadOption(name)); }
    std::optional<int> ReadNumber(const QString& name) const { return AsNumber(ReadOption(name)); }
    void WriteText(const QString& name, const QString& text) { WriteOption(name, text); }
    void WriteCheck(const QString& name, bool checked) { WriteOption(name, CheckText(checked)); }
    void WriteYesNo(const QString& name, bool yes) { WriteOption(name, YesNoText(yes)); }
    void WriteNumber(const QString& name, int number) {
        WriteOption(name, QString::number(number));
    }

    reg::Registry& registry() const { return registry_; }

  private:
    reg::Registry& registry_;
};

// A key of an INI file (sections and keys matched without regard to case); the empty text when
// the file, section or key is missing; at most 749 characters.
QString ReadIniValue(const QString& section, const QString& key, const QString& filePath);

}  // namespace quillane
