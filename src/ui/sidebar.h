#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/flat_widgets.h"

class QLabel;
class QPushButton;

namespace plumaris::ui {

class ElidedLabel;

// The main window's sidebar: a title, one flat button per module (coloured by the
// current module) and the watermark image at the bottom; fixed 260 pixels wide.
class Sidebar : public Card {
  public:
    explicit Sidebar(QWidget* parent);

    void set_title(const QString& title);
    QString title() const;

    void add_module_button(const std::string& key, const QString& label,
                           std::function<void()> on_click);
    QPushButton* button(const std::string& key) const;
    // Shows the buttons of these keys, in catalogue order, and hides the others.
    void show_only(const std::vector<std::string>& keys);
    // The current module's button is "active" (primary with white text); the
    // others secondary, secondary_hover under the pointer.
    void recolor(const std::optional<std::string>& current_key);
    const std::optional<std::string>& current_key() const { return current_key_; }

  private:
    void load_watermark();

    ElidedLabel* title_;
    QWidget* buttons_box_;
    QLabel* watermark_;
    std::map<std::string, QPushButton*> buttons_;
    std::optional<std::string> current_key_;
};

}  // namespace plumaris::ui
