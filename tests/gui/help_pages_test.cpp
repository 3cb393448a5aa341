/*
 * Checks the help source HTML against the running application and against itself. `helpTexts`
 * reads each page into plain text with whitespace collapsed, and the first test looks in those
 * texts for every menu bar caption, for a page per top-level menu, and for an options page per tab
 * that mentions that tab's labels. The second test parses the raw HTML for `href` and `src`
 * targets and requires each to be a local file in the help folder, with any anchor present as an
 * `id` in the target.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>

#include "app/main_window.h"
#include "fakes/app_fixture.h"
#include "options/options_dialog.h"
#include "support/qt_printers.h"

namespace quillane {
namespace {

// The help pages as a reader sees them: file name to plain text.
std::map<QString, QString> helpTexts() {
    std::map<QString, QString> texts;
    const QDir dir(QStringLiteral(QUILLANE_HELP_SOURCE));
    for (const QString& name : dir.entryList({"*.html"}, QDir::Files)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        // Collapsing whitespace lets the `contains` checks match phrases that the HTML breaks
        // across lines.
        texts[name] = doc.toPlainText().simplified();
    }
    return texts;
}

// Removes `&` mnemonic markers, so `&File` becomes `File`.
QString caption(QString text) {
    text.remove('&');
    return text.simplified();
}

// Depth first: a submenu's items follow their parent's caption, and separators add nothing.
void collect(const QList<QAction*>& actions, QStringList& out) {
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            continue;
        }
        out << caption(a->text());
        if (a->menu()) {
            collect(a->menu()->actions(), out);
        }
    }
}

// Every item of the menu bar is described, each menu on a page of its own, and each tab of the
// Options dialog on a page of its own that names its controls.
TEST(HelpPages, DescribeEveryMenuItemAndEveryOptionsTab) {
    const auto texts = helpTexts();
    ASSERT_TRUE(texts.count("index.html"));
    const auto described = [&](const QString& words) {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& page) {
            return page.second.contains(words, Qt::CaseInsensitive);
        });
    };

    test::AppFixture f;
    ASSERT_TRUE(f.app().Start());
    Form1* w = f.app().primary();
    QStringList items;
    collect(w->menuBar()->actions(), items);
    items.removeAll("Mailer");  // the E-mail menu shows the mail program's name, when there is one
    for (const QString& item : items) {
        EXPECT_TRUE(described(item)) << item.toStdString();
    }
    for (QMenu* menu : {w->mnufile, w->mnuedit, w->mnusites, w->mnuemail, w->mnutools,
                        w->mnuoptions, w->mnuhelp, w->mnuexit}) {
        const QString name = caption(menu->title());
        const bool ownPage = std::any_of(texts.begin(), texts.end(), [&](const auto& page) {
            return page.first.startsWith("menu-") &&
                   page.second.contains("Quillane Help The " + name + " menu");
        });
        EXPECT_TRUE(ownPage) << name.toStdString();
    }

    Form2& options = f.app().options();
    for (int tab = 0; tab < options.TabStrip1->count(); ++tab) {
        const QString name = options.TabStrip1->tabText(tab).trimmed();
        // A tab captioned `General` must have `options-general.html`.
        const QString file = "options-" + name.toLower() + ".html";
        ASSERT_TRUE(texts.count(file)) << file.toStdString();
        const QString& page = texts.at(file);
        for (QLabel* label : options.Picture1[tab]->findChildren<QLabel*>()) {
            // A trailing colon or question mark is dropped, so `Home page:` is looked for as `Home
            // page`.
            const QString text = label->text().simplified().remove(QRegularExpression("[:?]$"));
            if (text.size() > 1 && text != "Remove" && text != "Activated") {
                EXPECT_TRUE(page.contains(text, Qt::CaseInsensitive))
                    << file.toStdString() << ": " << text.toStdString();
            }
        }
    }
}

TEST(HelpPages, EveryLinkLeadsToAPageOrPictureThatIsThere) {
    const QDir dir(QStringLiteral(QUILLANE_HELP_SOURCE));
    // Group 1 is the target up to any `#`, group 2 the fragment with its `#`; `href="#top"` gives
    // an empty target and is skipped below.
    const QRegularExpression link(R"re((?:href|src)="([^"#]*)(#[^"]*)?")re");
    int links = 0;
    for (const QString& name : dir.entryList({"*.html"}, QDir::Files)) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("<title>")) << name.toStdString();
        for (const auto& m : link.globalMatch(html)) {
            const QString target = m.captured(1);
            if (target.isEmpty()) {
                continue;
            }
            ++links;
            // A colon would mean a scheme such as `http:` or `mailto:`.
            EXPECT_FALSE(target.contains(':'))
                << name.toStdString() << " leaves the help: " << target.toStdString();
            EXPECT_TRUE(QFile::exists(dir.filePath(target)))
                << name.toStdString() << " -> " << target.toStdString();
            // `mid(1)` drops the `#`; the anchor is then found by a plain byte search for `id="…"`
            // in the target's raw HTML.
            const QString anchor = m.captured(2).mid(1);
            if (!anchor.isEmpty()) {
                QFile t(dir.filePath(target));
                ASSERT_TRUE(t.open(QIODevice::ReadOnly));
                EXPECT_TRUE(t.readAll().contains(("id=\"" + anchor + "\"").toUtf8()))
                    << name.toStdString() << " -> " << target.toStdString() << "#"
                    << anchor.toStdString();
            }
        }
    }
    // Fails if the pattern matched nothing at all, which would otherwise let the loop pass without
    // checking a link.
    EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace quillane
