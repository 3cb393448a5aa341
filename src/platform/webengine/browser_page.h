#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace quillane::platform {

// True for the addresses the web engine shows itself; any other scheme belongs to another
// program (mail, chat, other applications).
bool EngineShowsScheme(const QString& scheme);

// The page of a browser control. Addresses of other programs' schemes are never handed on by
// the engine itself: the page refuses them and passes them to `otherProgram`, after the engine's
// call has returned, so that the control can ask the user first. Its script's messages are shown
// by its PageMessages.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
  public:
    BrowserPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> otherProgram,
                QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;

  private:
    std::function<void(const QUrl&)> otherProgram_;
};

}  // namespace quillane::platform
