/*
 * Shows a bird's photo in a label, or a sentence in its place. show_photo sorts the path into one
 * of four kinds and, for a picture, has read_scaled decode it into image_. show_fitted then
 * derives the visible pixmap from image_, both after loading and on each resize. A null image_
 * means that a sentence is showing.
 */
#include "screens/birds/photo_preview.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "domain/birds/bird_photos.h"

namespace plumaris::ui {

namespace {

constexpr birds::PixelSize PREVIEW_BOX{360, 240};
// The least it takes in a short window.
constexpr QSize SMALLEST_BOX(210, 140);

QString notice_text() {
    return QStringLiteral(
        "Foto registada.\nEste formato não tem pré-visualização aqui.\nUsa \"Abrir foto "
        "original\".");
}

// Decoded at the size shown: a large photo is never read in full.
QImage read_scaled(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);  // a phone's photo stands the right way up
    // The size is asked for before decoding, while a smaller one can still be requested. If it is
    // not known in advance, the photo is decoded as it is and shrunk by the second fit below.
    const QSize full = reader.size();
    if (full.isValid()) {
        const auto fitted = birds::fit_within({full.width(), full.height()}, PREVIEW_BOX);
        if (fitted.width != full.width() || fitted.height != full.height()) {
            reader.setScaledSize(QSize(fitted.width, fitted.height));
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    // Some readers ignore the asked size, and the turn may swap the sides.
    const auto fitted = birds::fit_within({image.width(), image.height()}, PREVIEW_BOX);
    // A 4000 by 3000 photo is asked for at 320 by 240; if the turn makes that 240 by 320, this
    // step brings it down to 180 by 240.
    if (fitted.width != image.width() || fitted.height != image.height()) {
        image = image.scaled(fitted.width, fitted.height, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace

PhotoPreview::PhotoPreview(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("birds.record.photo_preview"));
    setAlignment(Qt::AlignCenter);
    // An explicit minimum replaces QLabel's own, which follows the pixmap and would stop the label
    // from shrinking below the picture it shows.
    setMinimumSize(SMALLEST_BOX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setText(QStringLiteral("Sem foto"));
}

const std::set<std::string>& PhotoPreview::previewable_extensions() {
    // Worked out on the first call and kept, since the lambda runs once for the static.
    static const std::set<std::string> extensions = [] {
        std::set<std::string> out;
        const auto readable = QImageReader::supportedImageFormats();
        for (const char* extension : {"png", "gif", "jpg", "jpeg", "bmp", "webp"}) {
            if (readable.contains(QByteArray(extension))) {
                out.insert(extension);
            }
        }
        return out;
    }();
    return extensions;
}

// A fixed hint, whatever is shown: were it to follow the pixmap, each rescaling in resizeEvent
// could set off another layout.
QSize PhotoPreview::sizeHint() const {
    return {PREVIEW_BOX.width, PREVIEW_BOX.height};
}

void PhotoPreview::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    show_fitted();
}

// Scales from image_ rather than from the pixmap on show, so a label that shrinks and grows again
// gets its detail back. A picture smaller than the label is not enlarged.
void PhotoPreview::show_fitted() {
    if (image_.isNull()) {
        return;
    }
    const bool fits = image_.width() <= width() && image_.height() <= height();
    setPixmap(QPixmap::fromImage(
        fits ? image_ : image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PhotoPreview::show_photo(const QString& path) {
    // Cleared before anything else: if a sentence ends up on show, a later resize finds a null
    // image_ and leaves the sentence in place.
    image_ = QImage();
    setPixmap(QPixmap());
    const bool exists = QFileInfo::exists(path.trimmed());
    switch (birds::photo_preview_kind(path.toStdString(), exists, previewable_extensions())) {
        case birds::PhotoPreview::none:
            setText(QStringLiteral("Sem foto"));
            return;
        case birds::PhotoPreview::missing:
            setText(QStringLiteral("Ficheiro da foto não encontrado"));
            return;
        case birds::PhotoPreview::notice:
            setText(notice_text());
            return;
        case birds::PhotoPreview::image:
            break;
    }
    const QImage image = read_scaled(path.trimmed());
    if (image.isNull()) {
        setText(QStringLiteral("Não foi possível pré-visualizar esta foto"));
        return;
    }
    image_ = image;
    show_fitted();
}

}  // namespace plumaris::ui
