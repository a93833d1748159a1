#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <set>
#include <string>

namespace plumaris::ui {

// The record's photo: the picture itself, shrunk smoothly to fit 360 by 240
// with its aspect kept, or a line that says why it is not shown. In a short
// window it takes less room, the picture shrinking with it.
class PhotoPreview : public QLabel {
  public:
    explicit PhotoPreview(QWidget* parent);

    // "Sem foto" for an empty path.
    void show_photo(const QString& path);

    // The extensions shown as pictures: those the bird form offers that the
    // installed image readers can decode.
    static const std::set<std::string>& previewable_extensions();

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show_fitted();

    QImage image_;
};

}  // namespace plumaris::ui
