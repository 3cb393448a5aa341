/*
 * Joins the locale's full weekday name and its short date format with a space.
 */
#include "settings/date_text.h"

namespace quillane {

QString DateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dddd")) + QLatin1Char(' ') +
           locale.toString(date, QLocale::ShortFormat);
}

}  // namespace quillane
