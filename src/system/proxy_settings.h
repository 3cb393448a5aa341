#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

namespace quillane {

class Form2;
class SettingsStore;
namespace platform {
class Dialogs;
}

// The "Proxy Settings" group of the Options dialog: five proxies by protocol, switched on and
// off with "Activate?". The web engine reads the proxy when the program starts, so the rules it
// started with (`engineProxyRules`) tell whether a change waits for the next start.
class ProxySettings : public QObject {
  public:
    ProxySettings(Form2& form, SettingsStore& store, platform::Dialogs& dialogs,
                  QString engineProxyRules);

    void Check2_Click();  // "Activate?"
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Text7_Change();
    void Text8_Change();
    void Text10_Change();
    void Text11_Change();
    void Text12_Change();
    void Text13_Change();
    void Text14_Change();

  private:
    QList<QLineEdit*> proxyServerBoxes() const;
    QList<QLineEdit*> proxyPortBoxes() const;
    QString proxyStringFromBoxes() const;
    // After the user's own click on "Activate?": when the proxy applies, and which entries the
    // engine will not take. The dialog's fill sets the box without a word.
    void tellProxyOutcome();

    Form2& form_;
    SettingsStore& store_;
    platform::Dialogs& dialogs_;
    QString engineProxyRules_;
};

}  // namespace quillane
