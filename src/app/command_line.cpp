/*
 * Turns the program's arguments into a start request. Options are read until "--". Each remaining
 * word goes through PageForArgument, and a word that cannot open is kept with its reason instead
 * of ending the start. An unknown option turns the whole line into a usage error, which wins over
 * --help and --version, and --help wins over --version. The help, version and usage texts are
 * returned for the caller to print.
 */
#include "app/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "favourites/shortcut_file.h"

#ifndef QUILLANE_VERSION
#define QUILLANE_VERSION "2.0"
#endif

namespace quillane {
namespace {

bool isShortcutFile(const QFileInfo& file) {
    // The suffix is compared without case, so "Link.URL" counts too; isFile() needs an existing
    // regular file, so a missing "x.url" is taken as an ordinary page.
    return file.isFile() && file.suffix().compare(QLatin1String("url"), Qt::CaseInsensitive) == 0;
}

// The refusal names the scheme, so "mailto:a@b" gives "... not mailto:".
QString refusedScheme(const QUrl& url) {
    return QObject::tr("only http, https and file addresses are opened, not %1:").arg(url.scheme());
}

}  // namespace

QString PageForArgument(const QString& word, const QString& workingDirectory, QString* why) {
    // Every refusal sets `why` and returns "" in one statement; `why` must therefore not be null.
    const auto refuse = [why](const QString& reason) {
        *why = reason;
        return QString();
    };
    if (word.trimmed().isEmpty()) {
        return refuse(QObject::tr("an empty address"));
    }
    // A file named on the command line (relative to where the program was started) or as a
    // file: address; anything else is taken as a web address, as the address bar takes it.
    QUrl url = QUrl::fromUserInput(word, workingDirectory);
    if (!url.isValid()) {
        return refuse(QObject::tr("not an address"));
    }
    if (url.isLocalFile()) {
        const QFileInfo file(url.toLocalFile());
        // The held address is read again without the working directory, so a relative address
        // inside the shortcut is never taken as a file beside it.
        if (isShortcutFile(file)) {
            const QString address = ReadShortcutAddress(file.absoluteFilePath());
            if (address.isEmpty()) {
                return refuse(QObject::tr("the shortcut file holds no address"));
            }
            // What My Sites would load: the address as the address bar takes it.
            url = QUrl::fromUserInput(address);
        }
    }
    if (!platform::IsOpenablePage(url)) {
        const QString scheme = url.scheme();
        // A scheme the program does open but an address that still fails gets the plain reason,
        // not a sentence naming that scheme as refused.
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("file")) {
            return refuse(QObject::tr("not an address"));
        }
        return refuse(refusedScheme(url));
    }
    // The encoded form is percent-encoded ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(url.toEncoded());
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingDirectory) {
    CommandLine line;
    bool help = false;
    bool version = false;
    // After "--" this stays false, so a later "-page.html" is a word, not an option.
    bool options = true;
    QStringList words;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument.startsWith(QLatin1Char('-'))) {
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                help = true;
            } else if (argument == QLatin1String("--version")) {
                version = true;
            } else if (argument == QLatin1String("--new-window")) {
                line.request.newWindow = true;
            } else if (line.usageError.isEmpty()) {
                line.usageError = QObject::tr("unknown option '%1'").arg(argument);
            }
        } else {
            words << argument;
        }
    }
    if (!line.usageError.isEmpty()) {
        line.action = CommandLine::Action::Usage;
        return line;
    }
    if (help || version) {
        line.action = help ? CommandLine::Action::Help : CommandLine::Action::Version;
        return line;
    }
    // Words are looked at only for a start; each refused one is listed and the others still open.
    for (const QString& word : words) {
        QString why;
        const QString page = PageForArgument(word, workingDirectory, &why);
        if (page.isEmpty()) {
            line.refused << QObject::tr("'%1' is not opened: %2").arg(word, why);
        } else {
            line.request.addresses << page;
        }
    }
    return line;
}

QString UsageText() {
    return QObject::tr(
        "Usage: quillane [OPTION]... [ADDRESS|FILE]...\n"
        "Try 'quillane --help' for more information.\n");
}

QString HelpText() {
    return QObject::tr(
        "Usage: quillane [OPTION]... [ADDRESS|FILE]...\n"
        "Quillane, a web browser.\n"
        "\n"
        "Opens each ADDRESS (http or https; a bare host name is taken as http) or local FILE\n"
        "(a page, or an Internet shortcut file .url, which opens the address it holds): the\n"
        "first in the main window, each further one in a window of its own. When Quillane\n"
        "already runs, that copy opens them, each in a new window, comes to the front, and this\n"
        "start ends. Other kinds of address (javascript:, data:, mailto: ...) are not opened.\n"
        "\n"
        "  --new-window  with Quillane already running, open a new window at the home page\n"
        "  -h, --help    show this help and exit\n"
        "      --version show the version and exit\n"
        "  --            end of options: every later word is an address or a file\n");
}

QString VersionText() {
    return QStringLiteral("Quillane " QUILLANE_VERSION "\n");
}

}  // namespace quillane
