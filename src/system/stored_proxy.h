#pragma once

#include <QString>

namespace quillane {

namespace reg {
class Registry;
}

// The web engine's proxy rules from the user's stored Internet settings (values::kProxyEnable,
// values::kProxyServer), read from the hive file before anything else of the program runs, since
// the engine takes its proxy once, when it starts. The empty text means no proxy.
QString StoredEngineProxyRules(const QString& userHivePath);
// The same through the registry, which keeps what it read for the rest of the run (the hive is
// read once).
QString StoredEngineProxyRules(reg::Registry& registry);

}  // namespace quillane
