/*
 * Parses the timer entries leniently into 16-bit whole numbers and adds minutes and seconds into a
 * total that is never negative. It formats a remaining time as HH:MM:SS. Countdown sets its
 * remaining seconds from two entry texts and lowers them by one on each tick. It stops once the
 * formatted text reads 00:00:00.
 */
#include "timer/countdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillane::countdown {
namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

qint16 ReadEntryNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) {
        ++i;
    }
    // The sign is kept as part of the number text, so start is taken after the blanks but before
    // the sign.
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        ++i;
    }
    bool digits = false;
    while (i < n && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point, such as "-", "+." or "", has no digits and reads as 0.
    if (!digits) {
        return 0;
    }
    QString number = text.mid(start, i - start).toString();
    // "7." loses its trailing point before conversion, while ".5" converts to 0.5.
    if (number.endsWith(QLatin1Char('.'))) {
        number.chop(1);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok) {
        return 0;
    }
    // Halves go to the even neighbour: 2.5 is 2, 3.5 is 4.
    double whole = std::floor(value);
    const double fraction = value - whole;
    // For 2.5, the whole part 2 is even, so the result stays 2. For 3.5 it becomes 4. For -2.5,
    // floor gives -3, the fraction is 0.5 and -3 is odd, so the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    constexpr double lowest = std::numeric_limits<qint16>::min();
    constexpr double highest = std::numeric_limits<qint16>::max();
    // Values out of range are clamped: "40000" gives 32767 and "-40000" gives -32768.
    return static_cast<qint16>(std::clamp(whole, lowest, highest));
}

qint64 FullDuration(int minutes, int seconds) {
    // Widened to 64 bits before the multiplication. For example, 2 minutes and -30 seconds give
    // 90, and -1 minute and 30 seconds give 0.
    const qint64 total = qint64(minutes) * 60 + seconds;
    return total < 0 ? 0 : total;
}

QString FormatRemaining(qint64 seconds) {
    // Whole days are dropped: 90061 seconds shows as 01:01:01.
    const qint64 timeOfDay = seconds % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(timeOfDay / 3600, 2, 10, QLatin1Char('0'))
        .arg(timeOfDay / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(timeOfDay % 60, 2, 10, QLatin1Char('0'));
}

void Countdown::SetFullDuration(QStringView minutes, QStringView seconds) {
    remaining_ = FullDuration(ReadEntryNumber(minutes), ReadEntryNumber(seconds));
}

Countdown::Tick Countdown::OneTick() {
    // The test is on the text, so a remaining time of 0 or of any whole number of days ends
    // without being lowered.
    if (Display() == kTimeUp) {
        return Tick::Ended;
    }
    --remaining_;
    return Tick::CountedDown;
}

}  // namespace quillane::countdown
