/*
 * Lays out a column of fixed width with a title, module buttons and a picture, and marks the
 * button of the current module. Buttons are added under a string key, and the methods that show or
 * colour them walk the map from key to button. The widgets belong to their Qt parents; the map
 * holds plain pointers. The current key is stored, so the order of choosing a module and adding
 * its button does not matter.
 */
#include "ui/sidebar.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/application.h"
#include "ui/elided_text.h"
#include "ui/palette.h"
#include "ui/path_text.h"
#include "ui/theme.h"
#include "util/paths.h"

namespace plumaris::ui {

Sidebar::Sidebar(QWidget* parent)
    : Card(parent, QString::fromLatin1(PALETTE.sidebar), QString::fromLatin1(PALETTE.border),
           QMargins(14, 14, 14, 14)) {
    setObjectName(QStringLiteral("main.sidebar"));
    setFixedWidth(260);
    // The cast is unchecked and relies on Card having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    // A long species name takes a second line, and is cut after it.
    title_ = new ElidedLabel(this, 2);
    title_->setObjectName(QStringLiteral("main.sidebar_title"));
    title_->setFont(ui_font(17, true));
    // A title with < or & in it is shown as written, not read as markup.
    title_->setTextFormat(Qt::PlainText);
    title_->set_full_text(QStringLiteral("Plumaris"));
    layout->addWidget(title_);
    layout->addSpacing(12);

    // The box holds the place between title and stretch, so buttons added later do not land below
    // the picture.
    buttons_box_ = new QWidget(this);
    auto* buttons_layout = new QVBoxLayout(buttons_box_);
    buttons_layout->setContentsMargins(0, 0, 0, 0);
    buttons_layout->setSpacing(8);  // 4 pixels above and below each button
    layout->addWidget(buttons_box_);
    layout->addStretch(1);

    // These 22 pixels remain between buttons and picture even when the stretch has shrunk to
    // nothing.
    layout->addSpacing(12 + 10);
    watermark_ = new QLabel(this);
    watermark_->setObjectName(QStringLiteral("main.watermark"));
    watermark_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // On a short screen the picture gives way to the buttons.
    watermark_->setMinimumHeight(1);
    layout->addWidget(watermark_, 0, Qt::AlignLeft);
    load_watermark();
}

void Sidebar::load_watermark() {
    QPixmap image(
        to_qstring(app_paths().ASSETS_DIR / "branding" / "plumaris_sidebar_watermark.png"));
    // An image that cannot be loaded leaves the label empty, and the sidebar works without it.
    if (!image.isNull()) {
        watermark_->setPixmap(image);
    }
}

void Sidebar::set_title(const QString& title) {
    title_->set_full_text(title);
}

QString Sidebar::title() const {
    return title_->full_text();
}

// The key also makes the object name: "birds" gives "main.sidebar.birds". Keys have to be
// distinct, as the map holds one button for each.
void Sidebar::add_module_button(const std::string& key, const QString& label,
                                std::function<void()> on_click) {
    auto* button = new QPushButton(label, buttons_box_);
    button->setObjectName(QStringLiteral("main.sidebar.%1").arg(QString::fromStdString(key)));
    configure_flat_button(button, FlatKind::Secondary);
    set_role(button, "module");
    // A button without a handler stays unconnected, so an empty function is never called.
    if (on_click) {
        connect(button, &QPushButton::clicked, this, guarded(this, std::move(on_click)));
    }
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons_box_->layout()->addWidget(button);
    buttons_[key] = button;
    // Gives the new button its colours at once, also when its key became the current one before
    // the button existed.
    recolor(current_key_);
}

// Null for a key that has no button, so callers check the result.
QPushButton* Sidebar::button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// An empty list hides every button and unknown keys are ignored. The buttons keep the order they
// were added in, whatever the order of the keys.
void Sidebar::show_only(const std::vector<std::string>& keys) {
    for (const auto& [key, button] : buttons_) {
        button->setVisible(std::find(keys.begin(), keys.end(), key) != keys.end());
    }
}

void Sidebar::recolor(const std::optional<std::string>& current_key) {
    current_key_ = current_key;
    for (const auto& [key, button] : buttons_) {
        // An empty optional equals no key, so without a current module no button is active.
        set_active(button, current_key_ == key);
    }
}

}  // namespace plumaris::ui
