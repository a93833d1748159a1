#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "domain/birds/genealogy_layout.h"

namespace plumaris::ui {

// The text as it is drawn: cut with "…" to its room in its box.
QString shown_text(const birds::TreeText& text);

// A thin widget that paints the genealogy drawing and turns a click on a box
// into that bird's id. The tree is laid out again whenever the widget is
// resized, so boxes and click areas always match what is on screen.
class GenealogyCanvas : public QWidget {
  public:
    explicit GenealogyCanvas(QWidget* parent);

    // The tree stays the caller's and must outlive the canvas's use of it.
    void set_tree(const birds::GenealogyNode* root);
    const birds::TreeDrawing& drawing() const { return drawing_; }

    std::function<void(std::int64_t bird_id)> on_open;

    // The texts of the box at the point, whole, one per line: its tooltip.
    QString whole_text_at(const QPoint& point) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void relayout();

    const birds::GenealogyNode* root_ = nullptr;
    birds::TreeDrawing drawing_;
};

}  // namespace plumaris::ui
