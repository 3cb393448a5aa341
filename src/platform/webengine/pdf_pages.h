#pragma once

#include <QByteArray>
#include <QPageRanges>

class QPrinter;

namespace quillane::platform {

// Draws the pages of a PDF document (as the engine lays out a page for paper: the whole sheet,
// margins included) on the sheets of `printer` at the printer's resolution: those of `ranges`,
// or all when it is empty. False when no page could be read, or the printer drawn on.
bool DrawPdfPages(const QByteArray& pdf, QPrinter& printer, const QPageRanges& ranges);

}  // namespace quillane::platform
