#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace quillane::platform {

// Where things are on this desktop: the program's folders, the user's, the volumes, the screen.
class Places {
  public:
    virtual ~Places() = default;

    // The compatibility folder and its "system" folder, without a trailing separator.
    virtual QString GetWinPath() = 0;
    virtual QString GetSystemPath() = 0;
    // True on the family that keeps "regedt32.exe" in its system folder.
    bool IsWindowsNT();

    // The log-on name, as a 35-character buffer takes it (see fitUserName).
    virtual QString UserName() = 0;
    // The folder of the program's per-user files (history, My Info).
    virtual QString ProgramFolder() = 0;
    // The folder of the running executable.
    virtual QString ExecutableFolder() = 0;
    // The user's folder for downloads (the desktop's DOWNLOAD folder), where saving starts.
    virtual QString DownloadFolder() = 0;
    // The folder that stands for drive C: the top of the volume that holds the home folder.
    virtual QString DriveCFolder() = 0;

    // The mounted volumes that My Sites lists.
    struct Volume {
        QString root;  // the mount point
        QString text;  // as the drive list shows it
        bool ready = true;
    };
    virtual QList<Volume> MountedVolumes() = 0;
    // The longest file name a folder takes, in bytes of the encoded name.
    virtual int MaxFileNameBytes(const QString& folder) = 0;

    // The primary screen's size in pixels and its logical dots per inch.
    virtual QSize ScreenSize() = 0;
    virtual double ScreenDpi() = 0;
};

// The user name rule: a name that does not fit 34 characters and the terminator is 35 blanks.
QString fitUserName(const QString& logonName);

}  // namespace quillane::platform
