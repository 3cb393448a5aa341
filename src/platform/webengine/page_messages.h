#pragma once

#include <QObject>
#include <QString>

class QUrl;
class QWebEnginePage;
class QWidget;

namespace quillane::platform {

// A page's script message as its dialog shows it: at most `maxRows` rows of at most
// `maxColumns` characters, a longer line counting as the rows it wraps to; what does not fit is
// cut and ends in "…". A page may pass megabytes; the dialog must still fit on the screen.
QString FitPageMessage(const QString& message, int maxRows = 32, int maxColumns = 132);

// An address a page chose, as a dialog shows it: readable, cut to `maxLength` characters, and
// percent-encoded when it holds characters that would change how the dialog's text reads
// (direction overrides, invisible characters, control characters).
QString ShownAddress(const QUrl& address, qsizetype maxLength = 300);
// The same for the site an address belongs to: its scheme, host and port.
QString ShownSite(const QUrl& address, qsizetype maxLength = 120);

// The messages a page's script shows (alert, confirm, prompt), as dialogs of the page's window.
// A page cannot hold the user in them: one is shown at a time, and from the second one since
// the user last went somewhere themselves, the dialog offers to show no more of the page's
// messages. Once the user takes that, the page's messages are answered at once (an alert
// dismissed, a confirm or prompt cancelled) until the user goes somewhere again; the page's own
// reloads and navigations do not count. It lives as a child of its page.
class PageMessages : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Alert, Confirm, Prompt };

    explicit PageMessages(QWebEnginePage* page);
    // The page's messages, or null for a page without them.
    static PageMessages* of(const QWebEnginePage* page);

    // Shows one message over `window`; true when the user accepted it. For a prompt, `answer`
    // holds the suggested text on entry and the user's text on return.
    bool show(Kind kind, const QUrl& origin, const QString& message, QWidget* window,
              QString* answer = nullptr);

    // The user went somewhere themselves: the next page's messages are shown again.
    void allowAgain();

  private:
    bool silenced_ = false;
    bool showing_ = false;
    int shown_ = 0;  // since the user last went somewhere
};

}  // namespace quillane::platform
