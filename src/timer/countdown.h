#pragma once

#include <QString>
#include <QStringView>

namespace quillane::countdown {

// The display that ends a running countdown.
inline const QString kTimeUp = QStringLiteral("00:00:00");

// The number an entry holds: the decimal number at its start (leading blanks skipped, an
// optional sign, digits, an optional point and fraction; reading stops at the first other
// character; no number reads as 0), rounded half to even and held in 16 bits.
qint16 ReadEntryNumber(QStringView text);

// Minutes and seconds added with carry, in seconds. A negative total counts as nothing.
qint64 FullDuration(int minutes, int seconds);

// "HH:MM:SS" of the remaining time's time of day: whole days are not shown, so a full day
// reads 00:00:00.
QString FormatRemaining(qint64 seconds);

// The remaining time of the one countdown of the process. Each tick lowers it by a second
// until the display reads 00:00:00; the end is decided on that text, not on the time itself.
class Countdown {
  public:
    enum class Tick { CountedDown, Ended };

    // The full duration of the two entries' texts (minutes, seconds).
    void SetFullDuration(QStringView minutes, QStringView seconds);
    QString Display() const { return FormatRemaining(remaining_); }
    qint64 Remaining() const { return remaining_; }
    // Ended when the display already read 00:00:00 (nothing changes); otherwise one second
    // less.
    Tick OneTick();

    // The Timer page's entries are read-only while a countdown started there runs or is
    // paused; kept here because the page is unloaded whenever the user closes the dialog.
    void SetEntriesLocked(bool locked) { entriesLocked_ = locked; }
    bool EntriesLocked() const { return entriesLocked_; }

  private:
    qint64 remaining_ = 0;
    bool entriesLocked_ = false;
};

}  // namespace quillane::countdown
