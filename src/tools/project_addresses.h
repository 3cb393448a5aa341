#pragma once

#include <QString>

namespace quillane::tools {

// Where the Quillane project is reached: its mail address, its web site and its downloads.
inline const QString kProjectMail = QStringLiteral("quillane@quillane.org");
inline const QString kProjectWeb = QStringLiteral("https://quillane.org/");
inline const QString kProjectDownloads = QStringLiteral("https://quillane.org/download/");
// The credit line of the About box, naming the site that hosts the downloads.
inline const QString kDownloadsCredit = QStringLiteral("Downloads: quillane.org/download/");

}  // namespace quillane::tools
