#pragma once

#include <QWidget>

class QGridLayout;

namespace plumaris::ui {

// A row of two parts, the second at the right end; when the window is too
// narrow for both side by side, the second moves under the first, so no
// button is ever squeezed unreadable.
class WrappingRow : public QWidget {
  public:
    WrappingRow(QWidget* parent, QWidget* leading, QWidget* trailing);
    bool wrapped() const { return wrapped_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange(bool wrapped);

    QGridLayout* grid_;
    QWidget* leading_;
    QWidget* trailing_;
    bool wrapped_ = true;
};

}  // namespace plumaris::ui
