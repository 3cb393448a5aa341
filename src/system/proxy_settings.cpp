// The "Proxy Settings" group of the Options dialog: five proxies by protocol, switched on and
// off with "Activate?". The web engine reads the proxy when the program starts.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/application.h"
#include "options/options_dialog.h"
#include "platform/desktop.h"
#include "system/internet_settings.h"
#include "system/proxy_string.h"

namespace quillane {

QList<QLineEdit*> Form2::proxyServerBoxes() const {
    return {Text4, Text5, Text6, Text7, Text8};
}

QList<QLineEdit*> Form2::proxyPortBoxes() const {
    return {Text10, Text11, Text12, Text13, Text14};
}

QString Form2::proxyStringFromBoxes() const {
    ProxyBoxes servers;
    ProxyBoxes ports;
    for (int row = 0; row < kProxyRows; ++row) {
        servers[row] = proxyServerBoxes()[row]->text();
        ports[row] = proxyPortBoxes()[row]->text();
    }
    return BuildProxyString(servers, ports);
}

void Form2::on_Check2_Click() {
    SettingsStore& store = app_.store();
    const bool active = Check2->isChecked();
    Label41->setText(active ? QStringLiteral("Activated") : QStringLiteral("Activate?"));
    store.WriteCheck(values::kProxyActive, active);
    store.WriteText(values::kProxyActiveCaption, Label41->text());
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kProxyEnable,
                             active ? 1 : 0);
    const QString proxyString = active ? proxyStringFromBoxes() : QString();
    store.WriteRegistryString(HKEY_CURRENT_USER, kInternetSettingsKey, values::kProxyServer,
                              proxyString);
    // The active proxy cannot be edited: it is switched off, changed and switched on again.
    for (QLineEdit* box : proxyServerBoxes() + proxyPortBoxes()) {
        box->setEnabled(!active);
    }
}

void Form2::tellProxyOutcome() {
    // The engine took its proxy when the program started, and takes only entries it can use:
    // the user learns when the settings apply and which entries will not.
    const bool active = Check2->isChecked();
    const QString proxyString = active ? proxyStringFromBoxes() : QString();
    const EngineProxy plan = PlanEngineProxy(proxyString);
    if (plan.leftOut.isEmpty() &&
        EngineProxyRules(active, proxyString) == app_.engineProxyRules()) {
        return;
    }
    QString text = tr("The proxy settings are saved. Quillane uses them from its next start.");
    if (!plan.leftOut.isEmpty()) {
        text += QStringLiteral("\n\n") + tr("These entries will be left out:");
        for (const LeftOutProxy& entry : plan.leftOut) {
            text += QStringLiteral("\n") +
                    tr("%1 (%2): %3.").arg(entry.protocol, entry.address, entry.reason);
        }
    }
    app_.desktop().MsgBox(
        text, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
        plan.leftOut.isEmpty() ? platform::MsgIcon::Information : platform::MsgIcon::Warning, this);
}

namespace {

void storeBoxText(SettingsStore& store, QLatin1StringView value, const QLineEdit* box) {
    store.WriteText(value, box->text());
}

}  // namespace

void Form2::on_Text4_Change() {
    storeBoxText(app_.store(), values::kProxyHttpServer, Text4);
}
void Form2::on_Text5_Change() {
    storeBoxText(app_.store(), values::kProxyHttpsServer, Text5);
}
void Form2::on_Text6_Change() {
    storeBoxText(app_.store(), values::kProxyFtpServer, Text6);
}
void Form2::on_Text7_Change() {
    storeBoxText(app_.store(), values::kProxyGopherServer, Text7);
}
void Form2::on_Text8_Change() {
    storeBoxText(app_.store(), values::kProxySocksServer, Text8);
}
void Form2::on_Text10_Change() {
    storeBoxText(app_.store(), values::kProxyHttpPort, Text10);
}
void Form2::on_Text11_Change() {
    storeBoxText(app_.store(), values::kProxyHttpsPort, Text11);
}
void Form2::on_Text12_Change() {
    storeBoxText(app_.store(), values::kProxyFtpPort, Text12);
}
void Form2::on_Text13_Change() {
    storeBoxText(app_.store(), values::kProxyGopherPort, Text13);
}
void Form2::on_Text14_Change() {
    storeBoxText(app_.store(), values::kProxySocksPort, Text14);
}

}  // namespace quillane
