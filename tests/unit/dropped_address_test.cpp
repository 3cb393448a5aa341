#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "app/dropped_address.h"
#include "platform/webengine/browser_view.h"

namespace quillane {
namespace {

std::unique_ptr<QMimeData> link(const QString& url) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl(url)});
    data->setText(url);
    return data;
}

std::unique_ptr<QMimeData> text(const QString& words) {
    auto data = std::make_unique<QMimeData>();
    data->setText(words);
    return data;
}

// What a drop stands for: on the address bar a link, a file or a one-line address typed as text;
// on a page only a link or a file. Nothing that would run in the page or leave for another
// program is taken.
TEST(DroppedAddress, LinksFilesAndOneLineAddressesOnly) {
    const struct {
        std::unique_ptr<QMimeData> data;
        QString onBar;
        QString onPage;
    } cases[] = {
        {link("http://example.test/a?b#c"), "http://example.test/a?b#c",
         "http://example.test/a?b#c"},
        {link("https://example.test/"), "https://example.test/", "https://example.test/"},
        {link("file:///tmp/page.html"), "file:///tmp/page.html", "file:///tmp/page.html"},
        {link("javascript:alert(1)"), "", ""},
        {link("data:text/html,<b>x</b>"), "", ""},
        {link("mailto:ann@example.test"), "", ""},
        {link("http:///nohost"), "", ""},
        {text("example.test/page"), "example.test/page", ""},
        {text("  http://example.test/  "), "http://example.test/", ""},
        {text("javascript:alert(document.cookie)"), "", ""},
        {text("two words"), "", ""},
        {text("http://example.test/\nhttp://other.test/"), "", ""},
        {text(""), "", ""},
    };
    for (const auto& c : cases) {
        const QString what =
            c.data->hasUrls() ? c.data->urls().value(0).toString() : c.data->text();
        EXPECT_EQ(DroppedAddress(*c.data), c.onBar) << what.toStdString();
        EXPECT_EQ(platform::BrowserView::DroppedAddress(*c.data).toString(), c.onPage)
            << what.toStdString();
    }
}

}  // namespace
}  // namespace quillane
