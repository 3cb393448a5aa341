// The INI reader of shortcut files on any bytes: it never crashes, finds a key only inside the
// section asked for, and finds what a shortcut file written with that URL holds.
#include "fuzz_support.h"
#include "platform/files/ini_text.h"

using namespace quillane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = platform::decodeTextFile(bytes);
    const auto url = platform::iniLookup(text, QStringLiteral("InternetShortcut"),
                                         QStringLiteral("url"), Qt::CaseInsensitive);
    if (url) {
        FUZZ_CHECK(!url->contains(QLatin1Char('\n')) && !url->contains(QLatin1Char('\r')));
        FUZZ_CHECK(text.contains(QLatin1String("InternetShortcut"), Qt::CaseInsensitive));
    }
    // Any first line taken as the address of a shortcut file is found again (trimmed, as the
    // reader gives it).
    QString address = text.section(QLatin1Char('\n'), 0, 0);
    address = address.section(QLatin1Char('\r'), 0, 0).trimmed();
    const QString shortcut =
        QStringLiteral("[InternetShortcut]\r\nURL=") + address + QStringLiteral("\r\n");
    const auto found = platform::iniLookup(shortcut, QStringLiteral("InternetShortcut"),
                                           QStringLiteral("URL"), Qt::CaseInsensitive);
    FUZZ_CHECK(found && *found == address);
    return 0;
}
