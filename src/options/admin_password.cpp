#include "options/admin_password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "settings/settings_store.h"

namespace quillane {
namespace {

const QString kValue = QStringLiteral("TextboxppValue");
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 100000;
constexpr int kKeyBytes = 32;

bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Constant time for equal lengths: every byte is looked at.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

}  // namespace

AdminPassword::AdminPassword(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {
    typing_.setSingleShot(true);
    typing_.setInterval(400);
    connect(&typing_, &QTimer::timeout, this, &AdminPassword::flush);
}

QString AdminPassword::hash(const QString& password) {
    if (password.isEmpty()) {
        return QString();
    }
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool AdminPassword::verify(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) {
        return typed.isEmpty();
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.value(1).toInt(&ok);
    if (parts.size() != 4 || parts[0] != kScheme || !ok || iterations <= 0) {
        // A password stored by an earlier version, before it was hashed.
        return sameBytes(stored.toUtf8(), typed.toUtf8());
    }
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(typed, salt, iterations), expected);
}

void AdminPassword::set(const QString& password) {
    typing_.stop();
    hasPending_ = false;
    store_.WriteOption(kValue, hash(password));
}

void AdminPassword::setWhileTyping(const QString& password) {
    pending_ = password;
    hasPending_ = true;
    typing_.start();
}

void AdminPassword::flush() {
    if (hasPending_) {
        set(pending_);
    }
}

QString AdminPassword::stored() {
    flush();
    return AsText(store_.ReadOption(kValue));
}

bool AdminPassword::isSet() {
    return !stored().isEmpty();
}

bool AdminPassword::matches(const QString& typed) {
    return verify(stored(), typed);
}

}  // namespace quillane
