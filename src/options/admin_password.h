#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

namespace quillane {

class SettingsStore;

// The administrator password (values::kAdminPassword). Only a salted, slow hash is stored
// (PBKDF2-SHA256); the empty password stays the empty text, so "is a password set?" is a test
// of the stored text. Making and checking a hash takes a noticeable moment, so both run off the
// user-interface thread and report back on it. The password dialog stores the password while
// it is typed: those writes wait for a pause in the typing.
class AdminPassword : public QObject {
    Q_OBJECT
  public:
    explicit AdminPassword(SettingsStore& store, QObject* parent = nullptr);
    ~AdminPassword() override;

    // Stores `password`; `stored` runs on this thread once it is in the store, unless
    // `context` is gone by then.
    void set(const QString& password, QObject* context = nullptr,
             std::function<void()> stored = {});
    void setWhileTyping(const QString& password);
    // Whether a (non-empty) password is in force, counting one that is still being stored.
    bool isSet() const;
    // Checks `typed` against the password; `done` runs on this thread with the answer, unless
    // `context` is gone by then.
    void check(const QString& typed, QObject* context, std::function<void(bool)> done);
    // Stores at once whatever is still waiting to be stored.
    void flush();

    static QString hash(const QString& password);
    static bool verify(const QString& stored, const QString& typed);

  private:
    QString storedText() const;

    SettingsStore& store_;
    QTimer typing_;
    // The password most recently given, until its hash is in the store.
    std::optional<QString> pending_;
    quint64 generation_ = 0;  // the newest set(); older hashes that finish late are dropped
};

}  // namespace quillane
