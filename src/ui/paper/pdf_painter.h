#pragma once

#include <QByteArray>
#include <QImage>

#include "domain/paper/paper_page.h"

// Writes the laid-out pages of a document (domain/paper) with Qt's PDF writer,
// and paints a page as a picture for the screenshots. What goes where is the
// layout's; the painter only turns millimetres into the device's dots and
// shortens a text with "…" where it would leave its box.
namespace plumaris::ui {

// The whole PDF file: A4 pages in the document's orientation, its title in the
// file's properties. Raises when the PDF cannot be made.
QByteArray pdf_bytes(const paper::Document& document);

// One page on white at the given resolution.
QImage page_image(const paper::Document& document, std::size_t page, int dots_per_inch);

}  // namespace plumaris::ui
