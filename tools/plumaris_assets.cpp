// Draws the program's own pictures in the palette's colours: the window icon
// (PNG and a multi-size ICO) and the sidebar watermark; with ICONS_DIR also the
// icon of the menu entry, one PNG per size of the desktop's icon theme
// (ICONS_DIR/16x16.png …).
//
//   plumaris_assets ASSETS_DIR [ICONS_DIR]
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cstdio>

#include "ui/palette.h"

namespace {

using plumaris::ui::color;
using plumaris::ui::PALETTE;

// A feather pointing up, centred on the origin, about 200 units long: an
// asymmetric vane with two splits, the barbs, a bare quill and a little down.
void draw_feather(QPainter& p, const QColor& vane, const QColor& barbs, const QColor& shaft) {
    // Clockwise from the tip and back to it. Y grows downwards, so the tip has the negative value,
    // and the right side is drawn before the left.
    QPainterPath outline;
    outline.moveTo(2, -104);
    outline.cubicTo(30, -88, 44, -40, 40, -6);
    outline.lineTo(28, -2);  // a split in the right vane
    outline.lineTo(38, 8);
    outline.cubicTo(34, 32, 18, 50, 4, 58);
    outline.lineTo(-4, 58);
    outline.cubicTo(-22, 44, -30, 20, -30, 0);
    outline.lineTo(-20, -10);  // a split in the left vane
    outline.lineTo(-30, -16);
    outline.cubicTo(-30, -52, -18, -86, 2, -104);
    p.setPen(Qt::NoPen);
    p.setBrush(vane);
    p.drawPath(outline);

    // The barbs run out to x = 48 on both sides, past the edge of the vane, and the clip trims
    // them to its shape. The restore lifts the clip; otherwise the down and the quill below y = 58
    // would be cut off.
    p.save();
    p.setClipPath(outline);
    p.setPen(QPen(barbs, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 9; ++i) {
        // From -84 to 44 in steps of 16. Each barb rises outwards from the shaft: the first goes
        // from (1, -74) to (48, -98).
        const double y = -84 + i * 16.0;
        p.drawLine(QPointF(1, y + 10), QPointF(48, y - 14));
        p.drawLine(QPointF(-1, y + 10), QPointF(-48, y - 14));
    }
    p.restore();

    // Down at the foot of the vane.
    p.setPen(QPen(vane, 3, Qt::SolidLine, Qt::RoundCap));
    // Three pairs of strands, each lower and shorter: the reach goes 16, 13, 10, and the last pair
    // starts at y = 76.
    for (int i = 0; i < 3; ++i) {
        const double y = 62 + i * 7.0;
        p.drawLine(QPointF(0, y), QPointF(16 - i * 3, y - 10 + i));
        p.drawLine(QPointF(0, y), QPointF(-16 + i * 3, y - 10 + i));
    }
    // Drawn last, so the shaft covers the inner ends of the barbs and the down.
    p.setPen(QPen(shaft, 5.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, -92), QPointF(0, 104));
}

// Drawn at 256 pixels whatever the size asked for, then scaled, so all the icons have the same
// proportions. The coordinates below are for that canvas.
QImage app_icon(int size) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 16, 0, 240);
    fill.setColorAt(0, color(PALETTE.primary));
    fill.setColorAt(1, color(PALETTE.primary_hover));
    p.setPen(QPen(color(PALETTE.primary_hover).darker(115), 4));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(14, 14, 228, 228), 52, 52);

    // A cream disc behind the feather, like the sun over the aviary.
    p.setPen(Qt::NoPen);
    p.setBrush(color(PALETTE.secondary));
    p.drawEllipse(QPointF(150, 104), 62, 62);

    // Moved first, then turned, so the feather leans to the left about its own centre at (122,
    // 134). In the other order the turn would also shift that centre.
    p.save();
    p.translate(122, 134);
    p.rotate(-32);
    draw_feather(p, color(PALETTE.card), color(PALETTE.border), color(PALETTE.text));
    p.restore();
    p.end();
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The origin is the centre of the body. Later parts cover earlier ones, so the eye comes last, and
// the missing outline set for the tail holds for all the parts.
void draw_bird(QPainter& p, const QColor& body, const QColor& wing, const QColor& eye) {
    // Tail, body, head, beak, wing and eye of a small parrot perched to the right.
    QPainterPath tail;
    tail.moveTo(-14, 10);
    tail.lineTo(-52, 44);
    tail.lineTo(-44, 50);
    tail.lineTo(-4, 20);
    tail.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(tail);

    p.save();
    // Lifts the right end of the body towards the head at (20, -20). The head is placed after the
    // restore, in unturned coordinates.
    p.rotate(-28);
    p.drawEllipse(QPointF(0, 0), 26, 17);
    p.restore();
    p.drawEllipse(QPointF(20, -20), 12.5, 12.5);

    QPainterPath beak;
    beak.moveTo(30, -24);
    beak.quadTo(42, -20, 35, -10);
    beak.lineTo(29, -14);
    beak.closeSubpath();
    p.setBrush(wing);
    p.drawPath(beak);

    QPainterPath wing_path;
    wing_path.moveTo(14, -6);
    wing_path.cubicTo(0, 2, -14, 10, -24, 22);
    wing_path.cubicTo(-6, 18, 8, 10, 16, 2);
    wing_path.closeSubpath();
    p.drawPath(wing_path);

    p.setBrush(eye);
    p.drawEllipse(QPointF(23, -22), 2.2, 2.2);
}

// Painted from back to front on a transparent canvas: twig, leaves, bird, then the name in the
// bottom 24 rows, 88 to 112.
QImage sidebar_watermark() {
    QImage image(220, 112, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor branch = color(PALETTE.border);
    const QColor leaf = color(PALETTE.sidebar_dark);

    QPainterPath twig;
    twig.moveTo(6, 84);
    twig.cubicTo(60, 70, 130, 76, 214, 62);
    p.setPen(QPen(branch, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(twig);

    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    const QPointF leaves[] = {{40, 74}, {150, 68}, {190, 62}};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(leaves[i]);
        // Leaves lean left, right, left. Each ellipse is centred 9 above its point with a half
        // height of 12, so it reaches 3 below the point and meets the twig.
        p.rotate(i % 2 == 0 ? -35 : 30);
        p.drawEllipse(QPointF(0, -9), 6, 12);
        p.restore();
    }

    p.save();
    p.translate(98, 46);
    draw_bird(p, leaf, branch, color(PALETTE.muted));
    p.restore();

    // Qt takes another font when this one is not installed, so the lettering depends on the
    // machine that runs the tool. The size is in pixels, to fit the 24-pixel band at any screen
    // resolution.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    font.setItalic(true);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color(PALETTE.sidebar_dark));
    p.drawText(QRectF(0, 88, 220, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Plumaris"));
    p.end();
    return image;
}

// Encodes in memory, because write_ico needs the length of each image before it writes any of
// them.
QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An ICO file whose entries are PNG images, one per size.
bool write_ico(const QString& path, const QList<int>& sizes) {
    QList<QByteArray> images;
    for (int size : sizes) {
        images.append(png_bytes(app_icon(size)));
    }
    QByteArray out;
    // ICO numbers are little-endian; the conversion keeps the file the same on a big-endian
    // machine.
    auto put16 = [&out](quint16 v) {
        quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    auto put32 = [&out](quint32 v) {
        quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    put16(0);
    put16(1);  // icon
    put16(static_cast<quint16>(sizes.size()));
    // The image data starts after the 6-byte header and one 16-byte entry per image: 6 + 16 * 7 =
    // 118 for seven sizes. Each entry then moves the offset on by the length of its own image.
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        out.append(static_cast<char>(size >= 256 ? 0 : size));  // 0 means 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        put16(1);   // colour planes
        put16(32);  // bits per pixel
        put32(static_cast<quint32>(images[i].size()));
        put32(offset);
        offset += static_cast<quint32>(images[i].size());
    }
    // Same order as the entries and nothing in between, or the offsets written above would point
    // to the wrong bytes.
    for (const auto& image : images) {
        out.append(image);
    }
    QFile file(path);
    // A file that does not open or a short write both count as failure.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// The sizes desktops ask an application's icon in; each drawn for its size.
bool write_theme_icons(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return false;
    }
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        ok =
            app_icon(size).save(QDir(folder).filePath(QStringLiteral("%1x%1.png").arg(size))) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "uso: plumaris_assets PASTA_ASSETS [PASTA_ICONES]\n");
        return 2;
    }
    QDir assets(QString::fromLocal8Bit(argv[1]));
    if (!assets.mkpath(QStringLiteral("icons")) || !assets.mkpath(QStringLiteral("branding"))) {
        std::fprintf(stderr, "não foi possível criar as pastas em %s\n", argv[1]);
        return 1;
    }
    bool ok = app_icon(256).save(assets.filePath(QStringLiteral("icons/plumaris_app_icon.png")));
    ok = write_ico(assets.filePath(QStringLiteral("icons/plumaris_app_icon.ico")),
                   {16, 24, 32, 48, 64, 128, 256}) &&
         ok;
    ok = sidebar_watermark().save(
             assets.filePath(QStringLiteral("branding/plumaris_sidebar_watermark.png"))) &&
         ok;
    if (argc == 3) {
        ok = write_theme_icons(QString::fromLocal8Bit(argv[2])) && ok;
    }
    return ok ? 0 : 1;
}
