#pragma once

#include <QString>

class QObject;
class QWebEngineProfile;

namespace quillane::platform {

// Sets what the web engine needs before the QApplication exists: shared GL contexts, and
// Chromium's switches (no sandbox for root, which Chromium refuses; no background traffic).
void PrepareWebEngine();

// The proxy the engine uses for this run (Chromium's --proxy-server rules); the empty text leaves
// the engine's own choice. Must run before the QApplication exists: the engine reads it once.
void PrepareWebEngineProxy(const QString& rules);

// The sentence when the web engine's helper program (QtWebEngineProcess, which shows the pages)
// is missing or cannot be run, looked for where the engine looks; "" when it is there. The
// engine itself would abort, or wait for a helper that never comes.
QString WebEngineHelperProblem();

// The browser's profile: cookies and site data under `storageFolder`, the cache (which can be
// thrown away) under `cacheFolder`.
QWebEngineProfile* CreateWebEngineProfile(const QString& storageFolder, const QString& cacheFolder,
                                          QObject* parent);

}  // namespace quillane::platform
