#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace quillane::test {

// A private message bus (dbus-daemon) with one of python3-dbusmock's templates on it, standing
// in for a service of the machine's or the session's that the tests must never reach. Point the
// program's bus address at busAddress() (see ScopedEnv) before it opens the bus.
class MockBus {
  public:
    // `service` is the name the template takes on the bus; `systemBus`: the template serves the
    // system bus (it is told so; the private bus is the same either way).
    MockBus(const QString& templateName, const QString& service, bool systemBus);
    virtual ~MockBus();
    MockBus(const MockBus&) = delete;
    MockBus& operator=(const MockBus&) = delete;

    // False (with a reason) when the bus or the mock did not come up.
    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString busAddress() const { return address_; }

    // The methods the mock was called with, as its log words them ("PowerOff True").
    QStringList calls() const;
    // True once `count` calls came, within `ms`.
    bool waitForCalls(int count, int ms = 20000) const;

  protected:
    // A connection of the test's own to the private bus.
    static QString probeName() { return QStringLiteral("quillane-mock-bus-probe"); }
    void stopMock(const QString& service);

    QString error_;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> mock_;
    QString address_;
};

// A stand-in for logind that the shutdown tests power off instead of the machine. Point
// DBUS_SYSTEM_BUS_ADDRESS at busAddress() before anything in the process under test opens the
// system bus; the real system bus is never touched.
class MockLogind : public MockBus {
  public:
    MockLogind();

    // From now on PowerOff answers with this D-Bus error, as logind does when the desktop's
    // policy says no. False (with error()) when the mock did not take it.
    bool refusePowerOff(const QString& errorName, const QString& message);
    // Ends the mock: the bus stays, with nobody on it to answer for logind.
    void stopLogind();
    // True when this process's own system bus (opened now if it was not) is the private bus:
    // the guard before anything here may ask for a power-off.
    bool isThisProcessSystemBus() const;
};

// A stand-in for the desktop's notification service (org.freedesktop.Notifications). Point
// DBUS_SESSION_BUS_ADDRESS of the program at busAddress().
class MockNotifications : public MockBus {
  public:
    MockNotifications();
};

// Sets an environment variable for as long as it lives, then puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    QByteArray name_;
    bool had_;
    QByteArray old_;
};

}  // namespace quillane::test
