#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace quillane::test {

// A stand-in for logind that the shutdown tests power off instead of the machine: a private
// message bus (dbus-daemon) with python3-dbusmock's logind template on it. Point
// DBUS_SYSTEM_BUS_ADDRESS at busAddress() (see ScopedEnv) before anything in the process under
// test opens the system bus; the real system bus is never touched.
class MockLogind {
  public:
    MockLogind();
    ~MockLogind();
    MockLogind(const MockLogind&) = delete;
    MockLogind& operator=(const MockLogind&) = delete;

    // False (with a reason) when the bus or the mock did not come up.
    bool ready() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QString busAddress() const { return address_; }

    // From now on PowerOff answers with this D-Bus error, as logind does when the desktop's
    // policy says no. False (with error()) when the mock did not take it.
    bool refusePowerOff(const QString& errorName, const QString& message);
    // Ends the mock: the bus stays, with nobody on it to answer for logind.
    void stopLogind();

    // The methods the mock was called with, as its log words them ("PowerOff True").
    QStringList calls() const;
    // True once `count` calls came, within `ms`.
    bool waitForCalls(int count, int ms = 20000) const;
    // True when this process's own system bus (opened now if it was not) is the private bus:
    // the guard before anything here may ask for a power-off.
    bool isThisProcessSystemBus() const;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> bus_;
    std::unique_ptr<QProcess> mock_;
    QString address_;
    QString error_;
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
