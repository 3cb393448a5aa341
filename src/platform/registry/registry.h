#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/freedesktop/xdg_dirs.h"
#include "platform/registry/reg_value.h"

namespace quillane::reg {

class HiveFile;

// The registry: HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as two hive files of the user, plus a
// few keys that front a real desktop setting (the Run key's "Quillane" value is the XDG
// autostart entry; "Software\Clients\Mail" is the desktop's default mail program, read only).
class Registry : public QObject {
    Q_OBJECT
  public:
    struct Locations {
        QString userHive;
        QString systemHive;
        QString userAutostart;    // folder
        QString systemAutostart;  // folder
        platform::XdgDirs xdg;

        static Locations fromXdg(const platform::XdgDirs& xdg);
    };

    explicit Registry(Locations locations, QObject* parent = nullptr);
    ~Registry() override;

    std::optional<RegValue> query(RootKey root, const QString& key, const QString& name);
    bool keyExists(RootKey root, const QString& key);
    // Creates the key and its missing parents; false when the write was refused (a key name a
    // hive cannot hold, a setting of the desktop's own) or failed (writeFailed says why). Reads
    // see the value at once; it is on disk once valueWritten says so.
    bool set(RootKey root, const QString& key, const QString& name, const RegValue& value);

    // Batched, the writes made between two turns of the event loop (by one handler, say) reach
    // the disk together, once, before the loop turns again: one file replaced and synced, not
    // one for each value. The program batches; without an event loop each write goes at once.
    void setWritesBatched(bool batched);
    // Puts the batched writes on disk now (the program does before it ends).
    void flush();
    // While held (start-up, say), batched writes wait for release(), which puts them on disk in
    // one batch. Holds nest.
    void holdWrites();
    void releaseWrites();
    // Tells what was found before anyone listened (a hive read before the program was ready to
    // speak to the user): the damage and unreadable reports held back so far.
    void deliverHeldReports();

    const Locations& locations() const { return locations_; }

  signals:
    // A hive file did not parse; it was moved to `savedAs` and its readable part kept.
    void hiveDamaged(const QString& hivePath, const QString& savedAs);
    // A value could not be written to `hivePath`: `reason` says why, as the system put it.
    void writeFailed(const QString& hivePath, const QString& reason);
    // A hive file is there but could not be read (`reason`, as the system put it): reads see no
    // values and nothing is written to it until it can be read. Said once per hive.
    void hiveUnreadable(const QString& hivePath, const QString& reason);
    // A value was written and reached the disk (an unchanged value is not written).
    void valueWritten(quillane::reg::RootKey root, const QString& key, const QString& name);

  private:
    HiveFile& hive(RootKey root);
    HiveFile* hiveIfOpen(RootKey root) const;
    QString autostartFolder(RootKey root) const;

    Locations locations_;
    std::unique_ptr<HiveFile> user_;
    std::unique_ptr<HiveFile> system_;
    bool batched_ = false;
    int held_ = 0;
    std::vector<std::function<void()>> heldReports_;
    struct Batched {
        RootKey root;
        QString key, name;
    };
    std::vector<Batched> batch_;  // said written once flushed
    QMetaObject::Connection beforeWait_, afterWake_;
};

}  // namespace quillane::reg
