/*
 * Stores and checks the administrator password as text of four '$'-separated parts: scheme,
 * iteration count, base64 salt and base64 key. set() hashes on a worker thread and writes the hash
 * to the store when it returns. setWhileTyping() only records the text and restarts a 400 ms
 * single-shot timer, whose timeout calls set(). generation_ ties each finished hash to the call
 * that started it, and pending_ holds the latest plain text until its hash is stored. check()
 * answers from pending_ when a password is waiting, and otherwise verifies the stored text on a
 * worker thread.
 */
#include "options/admin_password.h"

#include <QCryptographicHash>
#include <QFutureWatcher>
#include <QPasswordDigestor>
#include <QPointer>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

#include "settings/settings_store.h"

namespace quillane {
namespace {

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
    connect(&typing_, &QTimer::timeout, this, [this] {
        if (pending_) {
            set(*pending_);
        }
    });
}

AdminPassword::~AdminPassword() {
    flush();
}

QString AdminPassword::hash(const QString& password) {
    if (password.isEmpty()) {
        return QString();
    }
    // The 16 salt bytes are filled as four 32-bit words from the system generator. As base64 they
    // take 24 characters and the 32-byte key takes 44, so a stored text is the scheme, 100000,
    // then those 24 and 44 characters.
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool AdminPassword::verify(const QString& stored, const QString& typed) {
    // Empty stored text means no password: only an empty entry matches it.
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
    // The iteration count comes from the stored text, not from kIterations, so texts made with
    // another count still verify.
    return sameBytes(derive(typed, salt, iterations), expected);
}

void AdminPassword::set(const QString& password, QObject* context, std::function<void()> stored) {
    typing_.stop();
    const quint64 generation = ++generation_;
    pending_ = password;
    if (password.isEmpty()) {
        pending_.reset();
        store_.WriteText(values::kAdminPassword, QString());
        if (stored) {
            stored();
        }
        return;
    }
    // The watcher belongs to this object, so a hash still running when this object is destroyed
    // reports to no one; flush() in the destructor writes the waiting text instead.
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this,
            [this, watcher, generation, context = QPointer<QObject>(context),
             hasContext = context != nullptr, stored = std::move(stored)] {
                watcher->deleteLater();
                if (generation == generation_) {
                    store_.WriteText(values::kAdminPassword, watcher->result());
                    pending_.reset();
                }
                // hasContext tells "no context given" (stored always runs) apart from "context
                // given and since destroyed" (a null QPointer, skipped). stored runs even when a
                // newer call has dropped this hash.
                if (stored && (!hasContext || context)) {
                    stored();
                }
            });
    watcher->setFuture(QtConcurrent::run(&AdminPassword::hash, password));
}

void AdminPassword::setWhileTyping(const QString& password) {
    ++generation_;  // a hash still being made is out of date
    pending_ = password;
    // Each keystroke restarts the timer: typing a, b and c less than 400 ms apart hashes only
    // "abc", 400 ms after the c.
    typing_.start();
}

void AdminPassword::flush() {
    typing_.stop();
    if (pending_) {
        ++generation_;
        // Hashed here on the calling thread, so the store holds the hash when flush() returns; the
        // generation bump drops any worker hash that finishes later.
        store_.WriteText(values::kAdminPassword, hash(*pending_));
        pending_.reset();
    }
}

QString AdminPassword::storedText() const {
    return store_.ReadText(values::kAdminPassword);
}

bool AdminPassword::isSet() const {
    return pending_ ? !pending_->isEmpty() : !storedText().isEmpty();
}

void AdminPassword::check(const QString& typed, QObject* context, std::function<void(bool)> done) {
    // A password not yet stored is still known as typed: no hash to make.
    if (pending_) {
        const bool same = sameBytes(pending_->toUtf8(), typed.toUtf8());
        // Deferred by a zero-delay timer, so done never runs inside check(), just as on the worker
        // path.
        QTimer::singleShot(0, context, [done = std::move(done), same] { done(same); });
        return;
    }
    // Parented to context: if context is destroyed first, the watcher goes with it and done never
    // runs.
    auto* watcher = new QFutureWatcher<bool>(context);
    connect(watcher, &QFutureWatcher<bool>::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&AdminPassword::verify, storedText(), typed));
}

}  // namespace quillane
