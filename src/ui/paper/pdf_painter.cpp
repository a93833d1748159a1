/*
 * Draws a laid-out document, measured in millimetres, either into PDF bytes or onto a raster
 * picture. Both entry points build a PagePainter on a QPainter of their own and differ in the
 * device and in the dots per millimetre they hand it, so a change to the page drawing shows in
 * both outputs. On a page the frames go down first, then the lines, then the texts, so later items
 * cover earlier ones.
 */
#include "ui/paper/pdf_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

namespace plumaris::ui {

namespace {

// 300 / 25.4 gives about 11.81 dots per millimetre, so the 210 mm width of an upright A4 page
// spans about 2480 dots.
constexpr int PDF_DOTS_PER_INCH = 300;
constexpr double MM_PER_INCH = 25.4;

// The paper's own fonts: the interface's family where it is installed, else the
// free ones every Linux desktop has; never an emoji font, which a PDF would
// carry as pictures.
QFont paper_font(const paper::Text& text) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    // A point size is physical: Qt resolves it through the device's own resolution, so it must not
    // be multiplied by the page scale as the boxes are.
    font.setPointSizeF(text.point_size);
    font.setBold(text.bold);
    // Without the font's ligatures "fi" stays two letters, which a search of the
    // PDF and its text readers find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Qt::Alignment alignment(paper::Align align) {
    switch (align) {
        case paper::Align::centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case paper::Align::right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case paper::Align::left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

class PagePainter {
  public:
    PagePainter(QPainter& painter, double dots_per_mm) : painter_(painter), scale_(dots_per_mm) {}

    void paint(const paper::Page& page) {
        for (const paper::Frame& frame : page.frames) {
            painter_.setPen(pen(frame.colour, frame.line_width, frame.dashed));
            // The painter keeps its last brush, so a frame without a fill has to set NoBrush, or
            // it would be filled with the colour of the frame before it.
            painter_.setBrush(frame.fill ? QBrush(QColor(QString::fromLatin1(frame.fill)))
                                         : QBrush(Qt::NoBrush));
            painter_.drawRect(rect(frame.box));
        }
        for (const paper::Line& line : page.lines) {
            painter_.setPen(pen(line.colour, line.line_width, line.dashed));
            painter_.drawLine(QPointF(line.x1 * scale_, line.y1 * scale_),
                              QPointF(line.x2 * scale_, line.y2 * scale_));
        }
        for (const paper::Text& text : page.texts) {
            const QFont font = paper_font(text);
            painter_.setFont(font);
            painter_.setPen(QColor(QString::fromLatin1(text.colour)));
            const QRectF box = rect(text.box);
            // The metrics are taken for the painter's device because box.width() is in that
            // device's dots; measured for the screen, a text would be cut at the wrong place on a
            // 300 dpi page.
            const QString shown =
                QFontMetricsF(font, painter_.device())
                    .elidedText(QString::fromStdString(text.text), Qt::ElideRight, box.width());
            painter_.drawText(box, static_cast<int>(alignment(text.align)) | Qt::TextSingleLine,
                              shown);
        }
    }

  private:
    QRectF rect(const paper::Rect& box) const {
        return {box.x * scale_, box.y * scale_, box.width * scale_, box.height * scale_};
    }

    QPen pen(const char* colour, double width_mm, bool dashed) const {
        QPen pen(QColor(QString::fromLatin1(colour)));
        // Qt draws a pen of width 0 as a cosmetic line one dot wide, not as nothing.
        pen.setWidthF(width_mm * scale_);
        pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
        return pen;
    }

    QPainter& painter_;
    double scale_;
};

QPageLayout::Orientation orientation_of(const paper::Document& document) {
    return document.orientation == paper::Orientation::landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait;
}

}  // namespace

QByteArray pdf_bytes(const paper::Document& document) {
    QByteArray bytes;
    {
        // This block closes before the bytes are returned, so the painter, writer and buffer are
        // gone by then. The painter is declared after the writer and is therefore destroyed first,
        // also when an exception leaves the block.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PDF_DOTS_PER_INCH);
        // With zero margins the origin is the corner of the paper, which is where the painter
        // places x = 0, y = 0.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation_of(document),
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator(QStringLiteral("Plumaris"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw std::runtime_error("Não foi possível preparar o ficheiro PDF.");
        }
        PagePainter pages(painter, writer.resolution() / MM_PER_INCH);
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            // The writer starts with its first page already open, so three pages need two calls to
            // newPage.
            if (i > 0 && !writer.newPage()) {
                throw std::runtime_error("Não foi possível acrescentar uma página ao PDF.");
            }
            pages.paint(document.pages[i]);
        }
        if (!painter.end()) {
            throw std::runtime_error("Não foi possível terminar o ficheiro PDF.");
        }
    }
    return bytes;
}

QImage page_image(const paper::Document& document, std::size_t page, int dots_per_inch) {
    const double scale = dots_per_inch / MM_PER_INCH;
    // The size is cut to whole pixels: at 96 dpi the scale is about 3.78, and 210 x 297 mm becomes
    // 793 x 1122.
    QImage image(static_cast<int>(document.width() * scale),
                 static_cast<int>(document.height() * scale), QImage::Format_RGB32);
    // The image must carry its resolution before the painter begins, since fonts sized in points
    // follow it; otherwise the text would not match the scaled boxes.
    image.setDotsPerMeterX(static_cast<int>(scale * 1000));
    image.setDotsPerMeterY(static_cast<int>(scale * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PagePainter(painter, scale).paint(document.pages.at(page));
    return image;
}

}  // namespace plumaris::ui
