#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace quillane::platform {

// Keeps a page opened from a file (a download opened from the download window, a file from the
// file manager) from reading the user's other files. The engine lets such a page load any
// local file as its own, or none at all; with this guard it loads what it shows (pictures,
// style sheets, scripts, fonts, media) from any folder as before, and its own document, but no
// other local file with fetch or XMLHttpRequest, in a frame or an object, or by any other way a
// script could read. Pages from the web never reach local files (the engine's own rule).
class LocalPageGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

// Puts the guard on the profile, once.
void InstallLocalPageGuard(QWebEngineProfile* profile);

// Whether a window the page at `opener` opens may stay within its reach (keep its opener): not
// for a local page, which could read the local file the window loads through it.
bool PopUpKeepsOpener(const QUrl& opener);

}  // namespace quillane::platform
