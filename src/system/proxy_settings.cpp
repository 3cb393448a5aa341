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
    store.WriteOption(QStringLiteral("check2Fvalue"), CheckText(active));
    store.WriteOption(QStringLiteral("Label41.Caption"), Label41->text());
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, QStringLiteral("ProxyEnable"),
                             active ? 1 : 0);
    const QString proxyString = active ? proxyStringFromBoxes() : QString();
    store.WriteRegistryString(HKEY_CURRENT_USER, kInternetSettingsKey,
                              QStringLiteral("ProxyServer"), proxyString);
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

void storeBoxText(SettingsStore& store, const char* value, const QLineEdit* box) {
    store.WriteOption(QString::fromLatin1(value), box->text());
}

}  // namespace

void Form2::on_Text4_Change() {
    storeBoxText(app_.store(), "Textbox4Value", Text4);
}
void Form2::on_Text5_Change() {
    storeBoxText(app_.store(), "Textbox5Value", Text5);
}
void Form2::on_Text6_Change() {
    storeBoxText(app_.store(), "Textbox6Value", Text6);
}
void Form2::on_Text7_Change() {
    storeBoxText(app_.store(), "Textbox7Value", Text7);
}
void Form2::on_Text8_Change() {
    storeBoxText(app_.store(), "Textbox8Value", Text8);
}
void Form2::on_Text10_Change() {
    storeBoxText(app_.store(), "Textbox10Value", Text10);
}
void Form2::on_Text11_Change() {
    storeBoxText(app_.store(), "Textbox11Value", Text11);
}
void Form2::on_Text12_Change() {
    storeBoxText(app_.store(), "Textbox12Value", Text12);
}
void Form2::on_Text13_Change() {
    storeBoxText(app_.store(), "Textbox13Value", Text13);
}
void Form2::on_Text14_Change() {
    storeBoxText(app_.store(), "Textbox14Value", Text14);
}

}  // namespace quillane
