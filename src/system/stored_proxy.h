#pragma once

#include <QString>

namespace quillane {

// The web engine's proxy rules from the user's stored Internet settings ("ProxyEnable",
// "ProxyServer"), read from the hive file before anything else of the program runs, since the
// engine takes its proxy once, when it starts. The empty text means no proxy.
QString StoredEngineProxyRules(const QString& userHivePath);

}  // namespace quillane
