/*
 * Builds a welcome card, centred in its widget, with a name entry and a create button. A click and
 * Return in the entry both end in on_create, which the owner assigns after construction. The
 * screen neither reads nor checks the name: the handler can fetch it through name_entry().
 */
#include "ui/first_run_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Text in `text` unless the role says otherwise.
QLabel* add_label(QWidget* parent, QVBoxLayout* layout, const QString& text, int points, bool bold,
                  const char* role = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(points, bold));
    label->setTextFormat(Qt::PlainText);
    if (role) {
        set_role(label, role);
    }
    layout->addWidget(label, 0, Qt::AlignLeft);
    return label;
}

}  // namespace

FirstRunScreen::FirstRunScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main.first_run"));
    // The background is the window's, `bg`.
    auto* outer = new QVBoxLayout(this);
    // This stretch and the equal one below the card share the spare height, which keeps the card
    // in the middle.
    outer->addStretch(1);
    auto* card = new Card(this, QString::fromLatin1(PALETTE.card),
                          QString::fromLatin1(PALETTE.border), QMargins(28, 24, 28, 24));
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    // The cast relies on Card's constructor installing a QVBoxLayout and must change with it. That
    // layout has spacing 0, so the gaps between the rows come from the addSpacing() calls.
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    add_label(card, layout, QStringLiteral("Bem-vindo ao Plumaris"), 18, true);
    layout->addSpacing(8);
    add_label(card, layout, QStringLiteral("Para começares, cria a tua primeira espécie."), 11,
              false, "muted");
    layout->addSpacing(4);
    add_label(card, layout, QStringLiteral("Exemplos: Papagaios, Ring Neck, Agapornis, Caturras"),
              10, false, "muted");
    layout->addSpacing(16);
    add_label(card, layout, QStringLiteral("Nome da espécie"), 10, true);
    layout->addSpacing(6);

    name_ = new QLineEdit(card);
    name_->setObjectName(QStringLiteral("main.first_run.name"));
    name_->setFont(ui_font(11));
    // Comes after setFont() because char_width() measures the entry's current font: with a "0" 8
    // pixels wide, 36 characters give 288 pixels.
    name_->setMinimumWidth(char_width(name_, 36));
    layout->addWidget(name_);
    layout->addSpacing(16);

    // The lambda looks at on_create when clicked, not now, so it may be assigned or replaced
    // later; while it is empty a click does nothing.
    create_ = make_flat_button(card, QStringLiteral("Criar primeira espécie"), FlatKind::Primary,
                               std::nullopt, [this] {
                                   if (on_create) {
                                       on_create();
                                   }
                               });
    create_->setObjectName(QStringLiteral("main.first_run.create"));
    layout->addWidget(create_, 0, Qt::AlignLeft);

    // make_flat_button() wraps its handler in guarded() itself; this direct connection has to do
    // so here.
    connect(name_, &QLineEdit::returnPressed, this, guarded(this, [this] {
                if (on_create) {
                    on_create();
                }
            }));
}

}  // namespace plumaris::ui
