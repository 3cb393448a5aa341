#include "support/mock_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <functional>

namespace quillane::test {
namespace {

// Debian's interpreter, where python3-dbusmock is installed (PATH may name another one).
const QString kPython = QStringLiteral("/usr/bin/python3");

bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return done();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

QString busId(QDBusConnection connection) {
    const QDBusReply<QString> id = connection.call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"));
    return id.isValid() ? id.value() : QString();
}

// A Python string literal of any text.
QString pythonString(const QString& text) {
    QString out = QStringLiteral("'");
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'')) {
            out += QLatin1Char('\\');
        }
        out += c;
    }
    return out + QLatin1Char('\'');
}

}  // namespace

MockBus::MockBus(const QString& templateName, const QString& service, bool systemBus) {
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return;
    }
    bus_ = std::make_unique<QProcess>();
    bus_->start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                "--address=unix:path=" + dir_.path() + "/bus"});
    if (!bus_->waitForStarted(5000)) {
        error_ = "dbus-daemon could not be started: " + bus_->errorString();
        return;
    }
    waitFor([&] { return bus_->canReadLine() || bus_->state() != QProcess::Running; }, 10000);
    address_ = QString::fromUtf8(bus_->readLine()).trimmed();
    if (address_.isEmpty()) {
        error_ = "dbus-daemon gave no address: " + QString::fromUtf8(bus_->readAllStandardError());
        return;
    }

    mock_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    mock_->setProcessEnvironment(env);
    mock_->setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{"-m", "dbusmock", "--template", templateName, "--logfile",
                          dir_.path() + "/calls.log"};
    if (systemBus) {
        arguments.insert(2, "--system");
    }
    mock_->start(kPython, arguments);
    if (!mock_->waitForStarted(5000)) {
        error_ = "python3-dbusmock could not be started: " + mock_->errorString();
        return;
    }
    QDBusConnection probe = QDBusConnection::connectToBus(address_, probeName());
    const bool up = waitFor(
        [&] {
            return mock_->state() != QProcess::Running ||
                   probe.interface()->isServiceRegistered(service).value();
        },
        20000);
    if (!up || mock_->state() != QProcess::Running) {
        error_ = "the mock " + templateName +
                 " did not come up: " + QString::fromUtf8(mock_->readAll());
    }
}

MockBus::~MockBus() {
    QDBusConnection::disconnectFromBus(probeName());
    for (QProcess* process : {mock_.get(), bus_.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
}

void MockBus::stopMock(const QString& service) {
    if (mock_ && mock_->state() != QProcess::NotRunning) {
        mock_->terminate();
        mock_->waitForFinished(5000);
    }
    QDBusConnection probe(probeName());
    waitFor([&] { return !probe.interface()->isServiceRegistered(service).value(); }, 10000);
}

MockLogind::MockLogind() : MockBus("logind", "org.freedesktop.login1", true) {}

MockNotifications::MockNotifications()
    : MockBus("notification_daemon", "org.freedesktop.Notifications", false) {}

bool MockLogind::refusePowerOff(const QString& errorName, const QString& message) {
    const QString code = QStringLiteral("raise dbus.exceptions.DBusException(%1, name=%2)")
                             .arg(pythonString(message), pythonString(errorName));
    QDBusMessage add =
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.DBus.Mock", "AddMethod");
    add << QStringLiteral("org.freedesktop.login1.Manager") << QStringLiteral("PowerOff")
        << QStringLiteral("b") << QString() << code;
    const QDBusMessage reply = QDBusConnection(probeName()).call(add);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        error_ = "the mock logind did not take the refusal: " + reply.errorMessage();
        return false;
    }
    return true;
}

void MockLogind::stopLogind() {
    stopMock("org.freedesktop.login1");
}

QStringList MockBus::calls() const {
    QFile log(dir_.path() + "/calls.log");
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    // "1702431234.123 PowerOff True": the time, then the call; a text argument's further lines
    // follow on lines of their own.
    static const QRegularExpression kCall(QStringLiteral("^\\d+(\\.\\d+)? (.*)$"));
    QByteArray text = log.readAll();
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    QStringList out;
    for (const QByteArray& line : text.split('\n')) {
        const QRegularExpressionMatch call = kCall.match(QString::fromUtf8(line));
        if (call.hasMatch()) {
            out << call.captured(2).trimmed();
        } else if (!out.isEmpty()) {
            out.last() += QLatin1Char('\n') + QString::fromUtf8(line);
        }
    }
    return out;
}

bool MockBus::waitForCalls(int count, int ms) const {
    return waitFor([&] { return calls().size() >= count; }, ms);
}

bool MockLogind::isThisProcessSystemBus() const {
    if (!ready() || qgetenv("DBUS_SYSTEM_BUS_ADDRESS") != busAddress().toUtf8()) {
        return false;
    }
    const QString mine = busId(QDBusConnection::systemBus());
    return !mine.isEmpty() && mine == busId(QDBusConnection(probeName()));
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (had_) {
        qputenv(name_.constData(), old_);
    } else {
        qunsetenv(name_.constData());
    }
}

}  // namespace quillane::test
