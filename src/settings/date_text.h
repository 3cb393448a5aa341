#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace quillane {

// The full weekday name, a space, and the date in the locale's short format
// ("Thursday 11/13/03" with United States settings).
QString DateText(const QDate& date = QDate::currentDate(),
                 const QLocale& locale = QLocale::system());

}  // namespace quillane
