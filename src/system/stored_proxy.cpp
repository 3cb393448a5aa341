/*
 * Reads the user's proxy switch and proxy server from the Internet settings and turns them into
 * the web engine's proxy rules through EngineProxyRules. It can read them through a Registry or
 * straight from a hive file. Both paths apply the same rules: the proxy is on only when the switch
 * reads as a DWORD of exactly 1, and only a string-typed server is used.
 */
#include "system/stored_proxy.h"

#include "platform/registry/registry.h"
#include "platform/registry/value_reader.h"
#include "settings/value_names.h"
#include "system/internet_settings.h"
#include "system/proxy_string.h"

namespace quillane {

namespace {

QString RulesOf(const std::optional<reg::RegValue>& enable,
                const std::optional<reg::RegValue>& server) {
    // A server value that is missing or stored as any type other than a string counts as empty
    // text.
    const bool isText = server && server->type == reg::RegType::Sz;
    // A missing switch, or one that is not a DWORD of 1, leaves the proxy off, and the rules come
    // back empty.
    return EngineProxyRules(reg::dwordOf(enable).value_or(0) == 1,
                            isText ? QString::fromUtf8(server->data) : QString());
}

}  // namespace

QString StoredEngineProxyRules(reg::Registry& registry) {
    using reg::RootKey;
    return RulesOf(
        registry.query(RootKey::CurrentUser, kInternetSettingsKey, values::kProxyEnable),
        registry.query(RootKey::CurrentUser, kInternetSettingsKey, values::kProxyServer));
}

QString StoredEngineProxyRules(const QString& userHivePath) {
    using reg::RootKey;
    // Follows the same rule as RulesOf, but the values are peeked from the hive file without going
    // through a Registry.
    const auto enable = reg::dwordOf(reg::peekHiveValue(
        userHivePath, RootKey::CurrentUser, kInternetSettingsKey, values::kProxyEnable));
    const auto server = reg::peekHiveValue(userHivePath, RootKey::CurrentUser, kInternetSettingsKey,
                                           values::kProxyServer);
    const bool isText = server && server->type == reg::RegType::Sz;
    return EngineProxyRules(enable.value_or(0) == 1,
                            isText ? QString::fromUtf8(server->data) : QString());
}

}  // namespace quillane
