#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace quillane {

class SettingsStore;

// The administrator password under "TextboxppValue". Only a salted, slow hash is stored
// (PBKDF2-SHA256); the empty password stays the empty text, so "is a password set?" is a test
// of the stored text. The password dialog stores it while it is typed: those writes wait for a
// pause in the typing, since each hash takes a noticeable moment, and every read waits for them.
class AdminPassword : public QObject {
    Q_OBJECT
  public:
    explicit AdminPassword(SettingsStore& store, QObject* parent = nullptr);

    void set(const QString& password);
    void setWhileTyping(const QString& password);
    bool isSet();
    bool matches(const QString& typed);
    void flush();

    static QString hash(const QString& password);
    static bool verify(const QString& stored, const QString& typed);

  private:
    QString stored();

    SettingsStore& store_;
    QTimer typing_;
    QString pending_;
    bool hasPending_ = false;
};

}  // namespace quillane
