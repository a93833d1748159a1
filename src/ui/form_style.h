#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string_view>

#include "ui/flat_widgets.h"

class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The shell every form dialog shares: a card with a header and a body, a label
// column, a button bar, the keyboard shortcuts and, where needed, a scrollable body.
//
// A form dialog follows this order:
//   attach_window_state(this, "<key>", …);          // remembered size
//   auto shell = create_dialog_shell(this, "Título", "Subtítulo");
//   …build the form into shell.body (configure_form_grid on its grid)…
//   auto* bar = create_button_bar(shell.card);
//   add_action_buttons(bar, save, cancel);
//   bind_dialog_shortcuts(this, save, cancel, first_entry);  // last: its close handler wins
namespace plumaris::ui {

class Interaction;

// The register's words (store/models/vocabulary.h) as the choices of a form's list.
template <std::size_t N>
QStringList choice_texts(const std::array<std::string_view, N>& words) {
    QStringList choices;
    choices.reserve(static_cast<qsizetype>(N));
    for (std::string_view word : words) {
        choices.append(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    }
    return choices;
}

struct DialogShell {
    QFrame* outer;
    Card* card;
    QFrame* body;
    QLabel* title;
    QLabel* subtitle;  // null when no subtitle was given
};

struct ActionButtons {
    QPushButton* save;
    QPushButton* cancel;
    QPushButton* danger;  // null without a danger action
};

struct ScrollableBody {
    QFrame* wrapper;
    QScrollArea* canvas;
    QWidget* inner;
};

DialogShell create_dialog_shell(QWidget* window, const QString& title_text,
                                const QString& subtitle_text = {});

// Column 0: a fixed label column at least 170 pixels wide (or label_col_width
// when not 0); column 1: the stretching field column.
void configure_form_grid(QGridLayout* grid, int label_col_width = 0);

// A full-width frame at the bottom of the parent's box layout, 16 pixels below
// the content above it.
QFrame* create_button_bar(QWidget* parent);

struct ActionTexts {
    QString save = QStringLiteral("💾 Guardar");
    QString cancel = QStringLiteral("✖ Cancelar");
    QString danger;  // with on_danger: a danger button alone at the left
};

// Reading from the right: cancel, save (8 pixels apart); the danger action alone
// at the left end.
ActionButtons add_action_buttons(QFrame* bar, std::function<void()> on_save,
                                 std::function<void()> on_cancel, const ActionTexts& texts = {},
                                 std::function<void()> on_danger = {});

// Return and Control+Return anywhere in the window save, except in a combo box
// (where Return confirms the choice), in a multi-line text (where it starts a
// new line; Control+Return still saves) and on a focused button (which Return
// clicks, button_keys.h); Escape and the close button cancel;
// 120 ms later the first-focus widget takes the focus with the cursor at the end.
void bind_dialog_shortcuts(QWidget* window, std::function<void()> on_save,
                           std::function<void()> on_cancel, QWidget* first_focus = nullptr);

// The cancel for Escape and the window's close button of a form: when the
// breeder has typed anything since the form opened (any entry, list, box or
// text changed), it first asks "Descartar alterações" with "Não" as the default,
// and keeps the form open on "Não". The form's own "Cancelar" button needs no
// question and keeps the plain cancel.
std::function<void()> ask_before_discarding(QWidget* form, Interaction& ui,
                                            std::function<void()> cancel);
// A form opened again with what was typed before (after a refused save) holds
// typed data from the start.
void mark_typed_at_opening(QWidget* form);

// A vertical scrolling body (background `card`) filling the parent; build the
// form into `inner`. Only a window narrower than the form's minimum scrolls it
// sideways. The wheel scrolls it while the pointer is over it.
ScrollableBody create_scrollable_body(QWidget* parent);

}  // namespace plumaris::ui
