#include "system/stored_proxy.h"

#include "platform/registry/value_reader.h"
#include "system/internet_settings.h"
#include "system/proxy_string.h"

namespace quillane {

QString StoredEngineProxyRules(const QString& userHivePath) {
    using reg::RootKey;
    const auto enable = reg::dwordOf(reg::peekHiveValue(
        userHivePath, RootKey::CurrentUser, kInternetSettingsKey, QStringLiteral("ProxyEnable")));
    const auto server = reg::peekHiveValue(userHivePath, RootKey::CurrentUser, kInternetSettingsKey,
                                           QStringLiteral("ProxyServer"));
    const bool isText = server && server->type == reg::RegType::Sz;
    return EngineProxyRules(enable.value_or(0) == 1,
                            isText ? QString::fromUtf8(server->data) : QString());
}

}  // namespace quillane
