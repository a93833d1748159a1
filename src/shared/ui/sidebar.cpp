/*
 * Builds the fixed-width column with a title, one button per module and a watermark at the bottom,
 * and paints the current module's button in the primary colour. Buttons are found by module key in
 * buttons_, and current_key_ records which one is highlighted. Clicking a button only runs its
 * callback: the highlight moves when recolor is called with the new key. The hover filter reads
 * that same key, so both must agree on what is current.
 */
#include "shared/ui/sidebar.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/paths.h"
#include "shared/ui/application.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/palette.h"
#include "shared/ui/path_text.h"
#include "shared/ui/theme.h"

namespace plumaris::ui {

namespace {

// Hover colouring of the module buttons: it follows the current module instead of
// the flat buttons' general hover colours.
class SidebarHover final : public QObject {
  public:
    // The button is the QObject parent, so the filter is destroyed together with the button it
    // watches.
    SidebarHover(QPushButton* button, std::string key, const Sidebar* sidebar)
        : QObject(button), button_(button), key_(std::move(key)), sidebar_(sidebar) {
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Read at each event, not stored: if a click makes this module current while the pointer
        // is over it, the later Leave must restore the primary colour, not the secondary one.
        const bool current = sidebar_->current_key() == key_;
        if (event->type() == QEvent::Enter && !current) {
            set_button_colors(button_, QLatin1String(PALETTE.secondary_hover),
                              QString::fromLatin1(PALETTE.text));
        } else if (event->type() == QEvent::Leave) {
            if (current) {
                set_button_colors(button_, QLatin1String(PALETTE.primary),
                                  QString::fromLatin1(WHITE));
            } else {
                set_button_colors(button_, QLatin1String(PALETTE.secondary),
                                  QString::fromLatin1(PALETTE.text));
            }
        }
        // The event is only observed; returning true would keep it from the button itself.
        return false;
    }

  private:
    QPushButton* button_;
    std::string key_;
    const Sidebar* sidebar_;
};

}  // namespace

Sidebar::Sidebar(QWidget* parent)
    : Card(parent, QString::fromLatin1(PALETTE.sidebar), QString::fromLatin1(PALETTE.border),
           QMargins(14, 14, 14, 14)) {
    setObjectName(QStringLiteral("main.sidebar"));
    setFixedWidth(260);
    // The unchecked cast relies on Card having installed a QVBoxLayout; another layout type there
    // would break it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    // A long species name takes a second line, and is cut after it.
    title_ = new ElidedLabel(this, 2);
    title_->setObjectName(QStringLiteral("main.sidebar_title"));
    title_->setFont(ui_font(17, true));
    title_->set_full_text(QStringLiteral("Plumaris"));
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, color(PALETTE.text));
    title_->setPalette(pal);
    layout->addWidget(title_);
    layout->addSpacing(12);

    // The buttons have a box of their own, so those added later still land above the stretch and
    // the watermark.
    buttons_box_ = new QWidget(this);
    auto* buttons_layout = new QVBoxLayout(buttons_box_);
    buttons_layout->setContentsMargins(0, 0, 0, 0);
    buttons_layout->setSpacing(8);  // 4 pixels above and below each button
    layout->addWidget(buttons_box_);
    layout->addStretch(1);

    layout->addSpacing(12 + 10);
    watermark_ = new QLabel(this);
    watermark_->setObjectName(QStringLiteral("main.watermark"));
    watermark_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(watermark_, 0, Qt::AlignLeft);
    load_watermark();
}

void Sidebar::load_watermark() {
    QPixmap image(
        to_qstring(app_paths().ASSETS_DIR / "branding" / "plumaris_sidebar_watermark.png"));
    // An image that cannot be loaded gives a null pixmap, and the label then stays empty.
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

void Sidebar::add_module_button(const std::string& key, const QString& label,
                                std::function<void()> on_click) {
    auto* button = new QPushButton(label, buttons_box_);
    button->setObjectName(QStringLiteral("main.sidebar.%1").arg(QString::fromStdString(key)));
    button->setProperty("flat_align", QStringLiteral("left"));
    configure_flat_button(button, FlatKind::Secondary, /*hover_colors=*/false);
    // Takes over the hover colours switched off in the call above; the button owns the object.
    new SidebarHover(button, key, this);
    if (on_click) {
        connect(button, &QPushButton::clicked, this, guarded(this, std::move(on_click)));
    }
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons_box_->layout()->addWidget(button);
    // Keys must be unique: a second button under the same key would take this entry, leaving the
    // first outside show_only and recolor.
    buttons_[key] = button;
    // Gives the new button its resting colours, or the primary ones if its key is already current.
    recolor(current_key_);
}

QPushButton* Sidebar::button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

// Hides each button whose key is not listed, so an empty list hides them all; listed keys without
// a button are ignored.
void Sidebar::show_only(const std::vector<std::string>& keys) {
    for (const auto& [key, button] : buttons_) {
        button->setVisible(std::find(keys.begin(), keys.end(), key) != keys.end());
    }
}

// Repaints all the buttons, so the previous highlight goes without being tracked. An absent key
// matches none and leaves them all secondary.
void Sidebar::recolor(const std::optional<std::string>& current_key) {
    current_key_ = current_key;
    for (const auto& [key, button] : buttons_) {
        if (current_key_ == key) {
            set_button_colors(button, QLatin1String(PALETTE.primary), QString::fromLatin1(WHITE));
        } else {
            set_button_colors(button, QLatin1String(PALETTE.secondary),
                              QString::fromLatin1(PALETTE.text));
        }
    }
}

}  // namespace plumaris::ui
