#pragma once

#include <QLatin1StringView>

// The name of every value the program stores or reads, in one place. The registry matches value
// names without regard to case, but the hive files keep each name as it was first written, so
// every name here is spelled exactly as the program has always written it.
namespace quillane::values {

// ---- Under the options key (HKEY_CURRENT_USER\Software\Brenvale\Options), all text ----
// Encodings: "check" is "1"/"0" (a greyed "2" reads as checked), "yes/no" is "True"/"False"
// (a decimal reads as non-zero), "number" is decimal, "text" is kept as typed.

// The Options dialog's General page.
inline constexpr QLatin1StringView kAddressBarEnabled{"check16value"};   // check
inline constexpr QLatin1StringView kAddressBarDisabled{"check17value"};  // check
inline constexpr QLatin1StringView kStartMinimized{"option5value"};      // yes/no
inline constexpr QLatin1StringView kStartNormal{"option6value"};         // yes/no
inline constexpr QLatin1StringView kStartMaximized{"option7value"};      // yes/no
inline constexpr QLatin1StringView kMenusFolded{"check18avalue"};        // check: arrows hidden

// Start at log-in: for this user, for every user, or not at all.
inline constexpr QLatin1StringView kStartForUser{"check3value"};      // check
inline constexpr QLatin1StringView kStartForEveryone{"check4value"};  // check
inline constexpr QLatin1StringView kStartNever{"check5value"};        // check

// Connection: receive window size, downloads, modem speaker, dialling.
inline constexpr QLatin1StringView kReceiveDialup{"option2avalue"};       // yes/no
inline constexpr QLatin1StringView kReceiveCableSmall{"option4avalue"};   // yes/no
inline constexpr QLatin1StringView kReceiveCableMedium{"option8avalue"};  // yes/no
inline constexpr QLatin1StringView kReceiveCableLarge{"option9avalue"};   // yes/no
inline constexpr QLatin1StringView kDownloadsDisabled{"check1avalue"};    // check
inline constexpr QLatin1StringView kModemSpeakerOn{"check12value"};       // check
inline constexpr QLatin1StringView kModemSpeakerOff{"check13value"};      // check
inline constexpr QLatin1StringView kAutoDial{"check14value"};             // check
inline constexpr QLatin1StringView kNeverDial{"check15value"};            // check

// The proxy rows (HTTP, HTTPS, FTP, Gopher, Socks) as typed, and whether they are in force.
inline constexpr QLatin1StringView kProxyHttpServer{"Textbox4Value"};       // text
inline constexpr QLatin1StringView kProxyHttpsServer{"Textbox5Value"};      // text
inline constexpr QLatin1StringView kProxyFtpServer{"Textbox6Value"};        // text
inline constexpr QLatin1StringView kProxyGopherServer{"Textbox7Value"};     // text
inline constexpr QLatin1StringView kProxySocksServer{"Textbox8Value"};      // text
inline constexpr QLatin1StringView kProxyHttpPort{"Textbox10Value"};        // text
inline constexpr QLatin1StringView kProxyHttpsPort{"Textbox11Value"};       // text
inline constexpr QLatin1StringView kProxyFtpPort{"Textbox12Value"};         // text
inline constexpr QLatin1StringView kProxyGopherPort{"Textbox13Value"};      // text
inline constexpr QLatin1StringView kProxySocksPort{"Textbox14Value"};       // text
inline constexpr QLatin1StringView kProxyActive{"check2Fvalue"};            // check
inline constexpr QLatin1StringView kProxyActiveCaption{"Label41.Caption"};  // text: the caption

// The administrator lock.
inline constexpr QLatin1StringView kAdminLock{"check7advalue"};  // check
// Text: the password's salted hash; the empty text when there is none.
inline constexpr QLatin1StringView kAdminPassword{"TextboxppValue"};
inline constexpr QLatin1StringView kAdminPasswordHint{"TextboxpphValue"};  // text

// The countdown. Its running state is read elsewhere as "timer3f1value": the same value, since
// reads ignore case, and this spelling is the one written.
inline constexpr QLatin1StringView kCountdownRunning{"Timer3f1Value"};      // yes/no
inline constexpr QLatin1StringView kCountdownMinutes{"Textbox3f1Value"};    // text: as entered
inline constexpr QLatin1StringView kCountdownSeconds{"Textbox4f1Value"};    // text: as entered
inline constexpr QLatin1StringView kTimerEntryMinutes{"Textbox9f2Value"};   // text: as entered
inline constexpr QLatin1StringView kTimerEntrySeconds{"Textbox15f2Value"};  // text: as entered
inline constexpr QLatin1StringView kPauseCaption{"mnutimerpause"};  // text: "Pause" or "Resume"
// Yes/no: written "True" when the countdown starts or pauses from the dialog; nothing reads it.
inline constexpr QLatin1StringView kTimerPauseShown{"command9Value"};
// The time-up choice (at most one set): a message, the user's message, a program, shut down.
inline constexpr QLatin1StringView kTimeUpMessage{"check8f2value"};       // check
inline constexpr QLatin1StringView kTimeUpOwnMessage{"check9f2value"};    // check
inline constexpr QLatin1StringView kTimeUpRunProgram{"check10f2value"};   // check
inline constexpr QLatin1StringView kTimeUpShutDown{"check11f2value"};     // check
inline constexpr QLatin1StringView kTimeUpMessageText{"Textbox16Value"};  // text
inline constexpr QLatin1StringView kTimeUpProgram{"Textbox17Value"};      // text: a program path

// The New Window mode (at most one set): refused, minimized, normal, maximized.
inline constexpr QLatin1StringView kNewWindowNone{"mnunone"};              // yes/no
inline constexpr QLatin1StringView kNewWindowMinimized{"mnunewwsystray"};  // yes/no
inline constexpr QLatin1StringView kNewWindowNormal{"mnunewnormal"};       // yes/no
inline constexpr QLatin1StringView kNewWindowMaximized{"mnumaximized"};    // yes/no

// Text: the five site buttons' addresses, or the hint of an empty button.
inline constexpr QLatin1StringView kSiteButton1{"tooltip5Value"};
inline constexpr QLatin1StringView kSiteButton2{"tooltip6Value"};
inline constexpr QLatin1StringView kSiteButton3{"tooltip7Value"};
inline constexpr QLatin1StringView kSiteButton4{"tooltip8Value"};
inline constexpr QLatin1StringView kSiteButton5{"tooltip9Value"};

// Favourites and history.
inline constexpr QLatin1StringView kQuickSaveFolder{"quicksave"};  // text: a folder path
inline constexpr QLatin1StringView kMySitesFolder{"favdir"};       // text: a folder path
inline constexpr QLatin1StringView kMySitesVolume{"favdrive"};     // text: a folder path
inline constexpr QLatin1StringView kHistoryLimit{"Slider1value"};  // number: 0 to 3

// ---- Under the system's keys, as the system names them ----
// The platform layer, which includes nothing above it, keeps its own copies of the names it reads
// itself: the start and search pages, the file-download action and the Run value.

// HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main, text.
inline constexpr QLatin1StringView kStartPage{"Start Page"};
inline constexpr QLatin1StringView kSearchPage{"Search Page"};

// HKEY_CURRENT_USER\...\Internet Settings.
inline constexpr QLatin1StringView kProxyEnable{"ProxyEnable"};        // DWORD: 1 in force
inline constexpr QLatin1StringView kProxyServer{"ProxyServer"};        // text: the proxy string
inline constexpr QLatin1StringView kEnableAutodial{"EnableAutodial"};  // DWORD 1/0
inline constexpr QLatin1StringView kNoNetAutodial{"NoNetAutodial"};    // DWORD 1/0
inline constexpr QLatin1StringView kMaxConnectionsPerServer{"MaxConnectionsPerServer"};  // DWORD
inline constexpr QLatin1StringView kMaxConnectionsPer1_0Server{"MaxConnectionsPer1_0Server"};
// Under its Zones\3 (the Internet zone): the file-download action, a DWORD (3 is disabled).
inline constexpr QLatin1StringView kFileDownloadAction{"1803"};

// HKEY_CURRENT_USER\Software\Policies\...\Control Panel: DWORD 1 locks the security settings.
inline constexpr QLatin1StringView kSecChangeSettings{"SecChangeSettings"};

// HKEY_LOCAL_MACHINE: the receive window (a DWORD on NT, text before it) and the modem
// instances' initialisation string (text, "M1" speaker on or "M0" off).
inline constexpr QLatin1StringView kTcpWindowSize{"TcpWindowSize"};
inline constexpr QLatin1StringView kDefaultRcvWindow{"DefaultRcvWindow"};
inline constexpr QLatin1StringView kModemUserInit{"UserInit"};

// The Run keys of both roots: text, the command that starts the program at log-in.
inline constexpr QLatin1StringView kRunAtLogIn{"Quillane"};

}  // namespace quillane::values
