#pragma once

#include <QWidget>

#include <functional>

#include "domain/general/chart_layout.h"

namespace plumaris::ui {

// A thin widget that paints a chart drawing and turns a left click into the hit
// box under the pointer. It keeps the layout function of the last refresh and
// lays the chart out again whenever it is resized, so bars and hit boxes always
// match what is on screen.
class ChartCanvas : public QWidget {
  public:
    using Layout = std::function<charts::Drawing(double width, double height)>;

    explicit ChartCanvas(QWidget* parent = nullptr);

    void set_layout(Layout layout);
    const charts::Drawing& drawing() const { return drawing_; }

    // The width a chart text takes in the font it is drawn with.
    static double text_width(const charts::Text& text);

    // Called with the first hit box that contains a left click.
    std::function<void(const charts::HitBox&)> on_hit;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void relayout();

    Layout layout_;
    charts::Drawing drawing_;
};

}  // namespace plumaris::ui
