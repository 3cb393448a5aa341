#pragma once

#include <QString>
#include <optional>

namespace quillane::reg {

// The program's XDG autostart entry (quillane.desktop) in one autostart folder: the front of the
// Run key's "Quillane" value. The command is the Exec line, its words joined by spaces; there is
// no command when the entry is missing, hidden or turned off.
class AutostartEntry {
  public:
    explicit AutostartEntry(QString folder);

    std::optional<QString> command() const;
    // A command writes the entry; the empty text removes it, so that an entry of the other
    // folder is not shadowed. False when the folder may not be written.
    bool setCommand(const QString& command) const;
    QString filePath() const;

  private:
    QString folder_;
};

}  // namespace quillane::reg
