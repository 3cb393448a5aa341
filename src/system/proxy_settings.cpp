// The "Proxy Settings" group of the Options dialog: five proxies by protocol, switched on and
// off with "Activate?". The web engine reads the proxy when the program starts.
#include "system/proxy_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "options/options_dialog.h"
#include "platform/desktop/dialogs.h"
#include "settings/settings_store.h"
#include "settings/value_names.h"
#include "system/internet_settings.h"
#include "system/proxy_string.h"

namespace quillane {

// engineProxyRules is the rule text the web engine started with. tellProxyOutcome compares the
// rules for the current boxes with it to decide whether to show a message.
ProxySettings::ProxySettings(Form2& form, SettingsStore& store, platform::Dialogs& dialogs,
                             QString engineProxyRules)
    : QObject(&form),
      form_(form),
      store_(store),
      dialogs_(dialogs),
      engineProxyRules_(std::move(engineProxyRules)) {
    // A change of state or text, by the user or by the dialog fill, runs the handler.
    connect(form.Check2, &QPushButton::toggled, this, &ProxySettings::Check2_Click);
    // clicked comes only from the user, not from setChecked, so the dialog's fill stays silent. Qt
    // emits toggled before clicked, so Check2_Click has stored the state before the message is
    // built.
    connect(form.Check2, &QPushButton::clicked, this, &ProxySettings::tellProxyOutcome);
    const std::pair<QLineEdit*, void (ProxySettings::*)()> edits[] = {
        {form.Text4, &ProxySettings::Text4_Change},   {form.Text5, &ProxySettings::Text5_Change},
        {form.Text6, &ProxySettings::Text6_Change},   {form.Text7, &ProxySettings::Text7_Change},
        {form.Text8, &ProxySettings::Text8_Change},   {form.Text10, &ProxySettings::Text10_Change},
        {form.Text11, &ProxySettings::Text11_Change}, {form.Text12, &ProxySettings::Text12_Change},
        {form.Text13, &ProxySettings::Text13_Change}, {form.Text14, &ProxySettings::Text14_Change}};
    // textChanged also fires on setText, so filling the dialog writes each box's text back
    // unchanged.
    for (const auto& [box, handler] : edits) {
        connect(box, &QLineEdit::textChanged, this, handler);
    }
}

// The rows run HTTP, HTTPS, FTP, Gopher, Socks, the order of the schemes BuildProxyString writes.
// The port list keeps the same order, so one index pairs a server with its port.
QList<QLineEdit*> ProxySettings::proxyServerBoxes() const {
    return {form_.Text4, form_.Text5, form_.Text6, form_.Text7, form_.Text8};
}

QList<QLineEdit*> ProxySettings::proxyPortBoxes() const {
    return {form_.Text10, form_.Text11, form_.Text12, form_.Text13, form_.Text14};
}

// Example: server proxy and port 8080 in the HTTP row, with the rest empty, give
// "http=proxy:8080;https=:;ftp=:;Gopher=:;Socks=:;".
QString ProxySettings::proxyStringFromBoxes() const {
    ProxyBoxes servers;
    ProxyBoxes ports;
    for (int row = 0; row < kProxyRows; ++row) {
        servers[row] = proxyServerBoxes()[row]->text();
        ports[row] = proxyPortBoxes()[row]->text();
    }
    return BuildProxyString(servers, ports);
}

void ProxySettings::Check2_Click() {
    SettingsStore& store = store_;
    const bool active = form_.Check2->isChecked();
    form_.Label41->setText(active ? QStringLiteral("Activated") : QStringLiteral("Activate?"));
    store.WriteCheck(values::kProxyActive, active);
    // The caption is stored as its own text value, read back from the label just set.
    store.WriteText(values::kProxyActiveCaption, form_.Label41->text());
    store.WriteRegistryDword(HKEY_CURRENT_USER, kInternetSettingsKey, values::kProxyEnable,
                             active ? 1 : 0);
    // Switching off writes ProxyEnable 0 and an empty ProxyServer, so the rows are kept only in
    // the program's own text values.
    const QString proxyString = active ? proxyStringFromBoxes() : QString();
    store.WriteRegistryString(HKEY_CURRENT_USER, kInternetSettingsKey, values::kProxyServer,
                              proxyString);
    // The active proxy cannot be edited: it is switched off, changed and switched on again.
    for (QLineEdit* box : proxyServerBoxes() + proxyPortBoxes()) {
        box->setEnabled(!active);
    }
}

void ProxySettings::tellProxyOutcome() {
    // The engine took its proxy when the program started, and takes only entries it can use:
    // the user learns when the settings apply and which entries will not.
    const bool active = form_.Check2->isChecked();
    const QString proxyString = active ? proxyStringFromBoxes() : QString();
    const EngineProxy plan = PlanEngineProxy(proxyString);
    // Stays silent when nothing is left out and the engine already runs these rules. With the
    // proxy off, EngineProxyRules gives the empty text, so switching off after a start without a
    // proxy says nothing.
    if (plan.leftOut.isEmpty() && EngineProxyRules(active, proxyString) == engineProxyRules_) {
        return;
    }
    QString text = tr("The proxy settings are saved. Quillane uses them from its next start.");
    // Each left-out entry adds a line with its row name, address and reason, and the icon becomes
    // a warning.
    if (!plan.leftOut.isEmpty()) {
        text += QStringLiteral("\n\n") + tr("These entries will be left out:");
        for (const LeftOutProxy& entry : plan.leftOut) {
            text += QStringLiteral("\n") +
                    tr("%1 (%2): %3.").arg(entry.protocol, entry.address, entry.reason);
        }
    }
    dialogs_.MsgBox(
        text, QStringLiteral("Quillane"), platform::MsgButtons::Ok,
        plan.leftOut.isEmpty() ? platform::MsgIcon::Information : platform::MsgIcon::Warning,
        &form_);
}

namespace {

// The text is stored as typed, with no check. Checks happen only when the string is planned for
// the engine.
void storeBoxText(SettingsStore& store, QLatin1StringView value, const QLineEdit* box) {
    store.WriteText(value, box->text());
}

}  // namespace

// Each change handler stores one box under its own value name, so the store follows every
// keystroke.
void ProxySettings::Text4_Change() {
    storeBoxText(store_, values::kProxyHttpServer, form_.Text4);
}
void ProxySettings::Text5_Change() {
    storeBoxText(store_, values::kProxyHttpsServer, form_.Text5);
}
void ProxySettings::Text6_Change() {
    storeBoxText(store_, values::kProxyFtpServer, form_.Text6);
}
void ProxySettings::Text7_Change() {
    storeBoxText(store_, values::kProxyGopherServer, form_.Text7);
}
void ProxySettings::Text8_Change() {
    storeBoxText(store_, values::kProxySocksServer, form_.Text8);
}
void ProxySettings::Text10_Change() {
    storeBoxText(store_, values::kProxyHttpPort, form_.Text10);
}
void ProxySettings::Text11_Change() {
    storeBoxText(store_, values::kProxyHttpsPort, form_.Text11);
}
void ProxySettings::Text12_Change() {
    storeBoxText(store_, values::kProxyFtpPort, form_.Text12);
}
void ProxySettings::Text13_Change() {
    storeBoxText(store_, values::kProxyGopherPort, form_.Text13);
}
void ProxySettings::Text14_Change() {
    storeBoxText(store_, values::kProxySocksPort, form_.Text14);
}

}  // namespace quillane
