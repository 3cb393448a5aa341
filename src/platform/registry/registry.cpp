/*
 * Serves reads and writes of registry values from two hive files, user and system, each opened on
 * first use by hive(). Two places are redirected: keys under Software\Clients\Mail in LocalMachine
 * come from the desktop's default mail client and refuse writes, and the Run value named
 * kRunAtLogIn lives in an XDG autostart entry. A write goes straight to its HiveFile, or, with
 * batching on, is queued and flushed when the event loop blocks or wakes or when the last hold is
 * released. Damage reports raised before any listener connects wait for deliverHeldReports().
 */
#include "platform/registry/registry.h"

#include <QAbstractEventDispatcher>
#include <QMetaMethod>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/registry/autostart_entry.h"
#include "platform/registry/hive_data.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/mail_client.h"
#include "settings/value_names.h"

namespace quillane::reg {
namespace {

const QString kRunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kMailKey = QStringLiteral("Software\\Clients\\Mail");

bool samePath(const QString& a, const QString& b) {
    return HiveData::normalizePath(a).compare(b, Qt::CaseInsensitive) == 0;
}

bool isRunValue(const QString& key, const QString& name) {
    return name.compare(values::kRunAtLogIn, Qt::CaseInsensitive) == 0 && samePath(key, kRunKey);
}

// The part of `key` below "Software\Clients\Mail" ("" for the key itself), or nothing.
std::optional<QString> belowMailKey(RootKey root, const QString& key) {
    // Only LocalMachine is redirected; the same path under CurrentUser reads and writes the user
    // hive.
    if (root != RootKey::LocalMachine) {
        return std::nullopt;
    }
    const QString path = HiveData::normalizePath(key);
    if (path.compare(kMailKey, Qt::CaseInsensitive) == 0) {
        return QString();
    }
    // The backslash keeps siblings such as Software\Clients\MailX out, while
    // Software\Clients\Mail\Foo\shell gives Foo\shell.
    if (path.startsWith(kMailKey + QLatin1Char('\\'), Qt::CaseInsensitive)) {
        return path.mid(kMailKey.size() + 1);
    }
    return std::nullopt;
}

QString cutAtNul(const QByteArray& data) {
    // The autostart entry gets only the text before the first NUL, so the bytes a, NUL, b give
    // "a".
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

}  // namespace

Registry::Locations Registry::Locations::fromXdg(const platform::XdgDirs& xdg) {
    Locations l;
    l.userHive = xdg.configHome + QStringLiteral("/quillane/user.reg");
    l.systemHive = xdg.configHome + QStringLiteral("/quillane/system.reg");
    l.userAutostart = xdg.configHome + QStringLiteral("/autostart");
    // System entries go to the first XDG config dir, or to /etc/xdg when none is listed.
    l.systemAutostart =
        (xdg.configDirs.isEmpty() ? QStringLiteral("/etc/xdg") : xdg.configDirs.first()) +
        QStringLiteral("/autostart");
    l.xdg = xdg;
    return l;
}

Registry::Registry(Locations locations, QObject* parent)
    : QObject(parent), locations_(std::move(locations)) {}

Registry::~Registry() {
    // The last batch, so that nothing written is lost; nobody is left to be told.
    const QSignalBlocker quiet(this);
    // A hold left open would make flush() return without writing.
    held_ = 0;
    flush();
}

void Registry::setWritesBatched(bool batched) {
    disconnect(beforeWait_);
    disconnect(afterWake_);
    auto* dispatcher = QAbstractEventDispatcher::instance(thread());
    // Without an event dispatcher on this thread nothing would trigger a flush, so writes stay
    // direct.
    batched_ = batched && dispatcher;
    if (!batched_) {
        flush();
        return;
    }
    // Before the loop waits for the next event, and as it wakes (a loop run for the pending
    // events only, such as processEvents(), never waits).
    beforeWait_ =
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Registry::flush);
    afterWake_ = connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Registry::flush);
}

void Registry::holdWrites() {
    ++held_;
}

void Registry::releaseWrites() {
    // Extra releases at zero are ignored, and only the release that ends the last hold flushes.
    if (held_ > 0 && --held_ == 0) {
        flush();
    }
}

void Registry::deliverHeldReports() {
    // The list is emptied before the reports run, so each one is delivered once even if a slot
    // calls back in.
    for (const auto& report : std::exchange(heldReports_, {})) {
        report();
    }
}

void Registry::flush() {
    if (batch_.empty() || held_ > 0) {
        return;
    }
    // Taking the batch first means that values set from a slot of the signals below land in a
    // fresh batch.
    const std::vector<Batched> batch = std::exchange(batch_, {});
    bool failed[2] = {false, false};
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
        HiveFile* file = hiveIfOpen(root);
        QString error;
        if (!file || !file->hasQueued()) {
            continue;
        }
        const HiveFile::Result result = file->flush(&error);
        // Unreadable counts as failed for the batch, but it emits no writeFailed here.
        if (result == HiveFile::Result::Failed || result == HiveFile::Result::Unreadable) {
            failed[root == RootKey::CurrentUser ? 0 : 1] = true;
        }
        if (result == HiveFile::Result::Failed) {
            emit writeFailed(file->path(), error);
        }
    }
    // If the user hive fails and the system hive is written, only the LocalMachine entries get
    // valueWritten.
    for (const Batched& written : batch) {
        if (!failed[written.root == RootKey::CurrentUser ? 0 : 1]) {
            emit valueWritten(written.root, written.key, written.name);
        }
    }
}

HiveFile* Registry::hiveIfOpen(RootKey root) const {
    return (root == RootKey::CurrentUser ? user_ : system_).get();
}

HiveFile& Registry::hive(RootKey root) {
    auto& slot = root == RootKey::CurrentUser ? user_ : system_;
    if (!slot) {
        const QString& path =
            root == RootKey::CurrentUser ? locations_.userHive : locations_.systemHive;
        // Reports found before anyone listens wait for deliverHeldReports().
        const auto report = [this](auto signal, const QString& p, const QString& s) {
            // With a listener the report goes out now; otherwise a copy of the path and message is
            // kept for deliverHeldReports().
            if (isSignalConnected(QMetaMethod::fromSignal(signal))) {
                emit(this->*signal)(p, s);
            } else {
                heldReports_.push_back([this, signal, p, s] { emit(this->*signal)(p, s); });
            }
        };
        slot = std::make_unique<HiveFile>(
            path, root,
            [report](const QString& p, const QString& s) { report(&Registry::hiveDamaged, p, s); },
            [report](const QString& p, const QString& s) {
                report(&Registry::hiveUnreadable, p, s);
            });
    }
    return *slot;
}

QString Registry::autostartFolder(RootKey root) const {
    return root == RootKey::CurrentUser ? locations_.userAutostart : locations_.systemAutostart;
}

std::optional<RegValue> Registry::query(RootKey root, const QString& key, const QString& name) {
    // Mail values are read fresh from the XDG files on each query, and only the default (empty)
    // name has a value.
    if (auto below = belowMailKey(root, key)) {
        const auto client = findDefaultMailClient(locations_.xdg);
        if (!client || !name.isEmpty()) {
            return std::nullopt;
        }
        if (below->isEmpty()) {
            return RegValue::text(client->name);
        }
        // For a client named Mailer, Mailer\shell\open\command yields its Exec line, while the
        // bare Mail key yields the name.
        const QString command = client->name + QStringLiteral("\\shell\\open\\command");
        if (below->compare(command, Qt::CaseInsensitive) == 0) {
            return RegValue::text(client->command);
        }
        return std::nullopt;
    }
    const HiveData& data = hive(root).data();
    if (isRunValue(key, name)) {
        // An existing autostart entry wins over the hive; without one, the hive's own value is
        // returned.
        if (auto command = AutostartEntry(autostartFolder(root)).command()) {
            return RegValue::text(*command);
        }
    }
    const RegValue* value = data.find(key, name);
    return value ? std::optional<RegValue>(*value) : std::nullopt;
}

bool Registry::keyExists(RootKey root, const QString& key) {
    if (auto below = belowMailKey(root, key)) {
        const auto client = findDefaultMailClient(locations_.xdg);
        if (!client) {
            return false;
        }
        // Only the client's chain of keys exists: for Mailer, these are the Mail key itself,
        // Mailer, Mailer\shell, Mailer\shell\open and its command.
        const QStringList known{QString(), client->name, client->name + QStringLiteral("\\shell"),
                                client->name + QStringLiteral("\\shell\\open"),
                                client->name + QStringLiteral("\\shell\\open\\command")};
        return std::any_of(known.begin(), known.end(), [&](const QString& k) {
            return k.compare(*below, Qt::CaseInsensitive) == 0;
        });
    }
    return hive(root).data().keyExists(key);
}

bool Registry::set(RootKey root, const QString& key, const QString& name, const RegValue& value) {
    if (belowMailKey(root, key)) {
        return false;  // the desktop's own setting; changed in its settings, not here
    }
    const QString path = HiveData::normalizePath(key);
    // Every path part must be storable, and this is checked before the hive is opened or anything
    // is written.
    for (QStringView part : QStringView(path).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!HiveData::isStorableKeyName(part)) {
            return false;
        }
    }
    HiveFile& file = hive(root);
    RegValue stored = value;
    // Only text Run values move to the autostart entry; other types are stored in the hive as
    // given.
    if (isRunValue(key, name) && value.type == RegType::Sz) {
        if (!AutostartEntry(autostartFolder(root)).setCommand(cutAtNul(value.data))) {
            return false;
        }
        // The hive only records that the value exists; the entry holds the command.
        stored = RegValue::text(QString());
    }
    // Batched writes return true at once, and only a queued change is remembered, for valueWritten
    // after the flush.
    if (batched_) {
        if (file.queue(path, name, stored) == HiveFile::Result::Queued) {
            batch_.push_back({root, key, name});
        }
        return true;
    }
    QString error;
    switch (file.set(path, name, stored, &error)) {
        case HiveFile::Result::Unchanged:
        case HiveFile::Result::Queued:
            return true;
        case HiveFile::Result::Written:
            emit valueWritten(root, key, name);
            return true;
        case HiveFile::Result::Unreadable:
            return false;  // told as such, once
        case HiveFile::Result::Failed:
            break;
    }
    emit writeFailed(file.path(), error);
    return false;
}

}  // namespace quillane::reg
