#pragma once

#include <QByteArray>
#include <QString>

namespace quillane {

// Internet shortcut files (".url"): INI text whose key "URL" in the section "InternetShortcut"
// holds one web address. Files made by other programs carry more sections and keys; only that
// one is read.

// The address a shortcut file holds; "" when the file, the section or the key is missing.
QString ReadShortcutAddress(const QString& filePath);

// What the program writes: exactly the two lines "[InternetShortcut]" and "URL=" with the
// address, each ended by CR LF.
QByteArray ShortcutFileBytes(const QString& address);

// Writes a shortcut file so that a crash leaves either the old file or the new one, replacing
// any file of that name. The folder must exist. On failure `error` says why.
bool WriteShortcutFile(const QString& filePath, const QString& address, QString* error = nullptr);

// The file name, ".url" included, under which a page titled `title` is saved: the file always
// lands in the folder it is saved to, whatever the title holds. "/" and "\" become "_", an empty
// title uses the address's host name, and a name longer than `maxNameBytes` (encoded) is cut at
// a character boundary. Every other character is kept.
QString ShortcutFileName(const QString& title, const QString& address, int maxNameBytes);

}  // namespace quillane
