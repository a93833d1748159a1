/*
 * Builds the common frame of a form window and wires up its keys, its cancel path and its first
 * focus. The shell nests an outer frame, a card and a body; a button bar made later on the card
 * lands below the body, because box layouts append. Escape and the close button get the same
 * cancel action, one through an application-wide key filter and the other through the close
 * handler. That action can first be wrapped in a question, which depends on a snapshot of the
 * inputs taken shortly after the form's first Show event, so the wrapping has to happen before the
 * form is shown. The helper objects are QObject children of their window or form and die with it.
 */
#include "ui/form_style.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "ui/application.h"
#include "ui/button_keys.h"
#include "ui/close_handler.h"
#include "ui/feedback.h"
#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// A widget without a layout gets a new vertical one; a box layout already there is reused with its
// contents. Any other kind, such as a grid, gives null, because a widget holds one layout only and
// nothing can simply be appended to a grid.
QBoxLayout* box_layout_of(QWidget* widget) {
    if (auto* box = qobject_cast<QBoxLayout*>(widget->layout())) {
        return box;
    }
    if (!widget->layout()) {
        return new QVBoxLayout(widget);
    }
    return nullptr;
}

// Walks up from the widget to its window, the window included, and matches by Qt class name, so
// subclasses count too. The walk is needed because the focus may sit on an inner part, such as the
// line edit of an editable combo box. Stopping at the window keeps a dialog's parent window out of
// the answer.
bool inside(const QWidget* widget, const char* class_name) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->inherits(class_name)) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

// Key handling for the whole window, seen before the focused widget handles it.
class DialogShortcuts final : public QObject {
  public:
    DialogShortcuts(QWidget* window, std::function<void()> on_save, std::function<void()> on_cancel)
        : QObject(window),
          window_(window),
          on_save_(std::move(on_save)),
          on_cancel_(std::move(on_cancel)) {
        // A filter on the window alone would see a key only after the focused widget had ignored
        // it, hence the application. Qt drops the filter when this object is destroyed together
        // with its window.
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This runs for the events of the whole program, so the cheap tests come first. The widget
        // test also makes the cast below valid, since a QWindow receives key presses as well and
        // is no QWidget.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !window_) {
            return false;
        }
        auto* target = static_cast<QWidget*>(watched);
        // Only the first delivery, to the focused widget: a key that widget ignores
        // travels on to its parents and must not trigger a second time.
        QWidget* focus = QApplication::focusWidget();
        // Keys meant for another window pass through, including those of a dialog opened on top of
        // this one. When nothing has the focus, the window itself is the accepted target.
        if (target->window() != window_ || (focus ? target != focus : target != window_)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // Tests the one bit: the keypad's Enter also carries Qt::KeypadModifier, so comparing for
        // equality would miss Control+Enter there.
        const bool control = key->modifiers() & Qt::ControlModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && on_save_) {
            // Control lifts only the multi-line exception: Control+Return in a text edit goes on
            // to the save, while in a combo box it is still left to the box.
            if (inside(target, "QComboBox") || (!control && is_multiline(target)) ||
                return_clicks_button(target, *key)) {
                return false;
            }
            run_guarded(target, on_save_);
            // Consumed, so the key reaches neither the focused entry nor QDialog's own Return
            // handling, which would click a default button.
            return true;
        }
        if (key->key() == Qt::Key_Escape && on_cancel_) {
            if (auto* combo = combo_of(target); combo && combo->view()->isVisible()) {
                return false;  // Escape closes the open list first
            }
            run_guarded(target, on_cancel_);
            // Consumed as well: QDialog's own Escape handling rejects the dialog, which would
            // close the form even when the cancel action had decided to keep it open.
            return true;
        }
        return false;
    }

  private:
    static bool is_multiline(const QWidget* widget) {
        return inside(widget, "QPlainTextEdit") || inside(widget, "QTextEdit");
    }

    static QComboBox* combo_of(QWidget* widget) {
        for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                return combo;
            }
        }
        return nullptr;
    }

    QPointer<QWidget> window_;
    std::function<void()> on_save_;
    std::function<void()> on_cancel_;
};

// What the form's inputs hold, widget by widget, from a moment after it first
// shows (once its own start-up work, such as completing rows, is done).
class TypedData final : public QObject {
  public:
    explicit TypedData(QWidget* form) : QObject(form), form_(form) {
        form->installEventFilter(this);
    }

    // Compares the present values with the snapshot. A form marked by mark_typed_at_opening
    // answers true at once; without the mark nothing counts as typed until take() has run. Only
    // values matter, so an entry changed from "A" to "AB" and back to "A" counts as untouched.
    bool typed() const {
        if (form_->property(TYPED_AT_OPENING).toBool()) {
            return true;
        }
        if (!taken_) {
            return false;
        }
        for (std::size_t i = 0; i < inputs_.size(); ++i) {
            // The pointer is null for an input deleted since the snapshot, and that input is
            // skipped.
            if (inputs_[i] && value_of(inputs_[i]) != values_[i]) {
                return true;
            }
        }
        return false;
    }

    // Kept as a dynamic property of the form, so mark_typed_at_opening needs no TypedData and may
    // run before or after ask_before_discarding.
    static constexpr const char* TYPED_AT_OPENING = "typed_at_opening";

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first Show counts. A new snapshot after hiding and showing the form would take
        // text already typed as the starting state.
        if (watched == form_ && event->type() == QEvent::Show && !scheduled_) {
            scheduled_ = true;
            later(SETTLED_MS, form_, [this] { take(); });
        }
        return false;
    }

  private:
    static constexpr int SETTLED_MS = 150;

    // No value means the widget is not an input, and take() leaves it out. Check boxes and other
    // checkable buttons are reduced to "1" or "0", so that all values compare as text.
    static std::optional<QString> value_of(const QWidget* widget) {
        if (const auto* entry = qobject_cast<const QLineEdit*>(widget)) {
            return entry->text();
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            return combo->currentText();
        }
        if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
            return text->toPlainText();
        }
        if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
            return text->toPlainText();
        }
        if (const auto* box = qobject_cast<const QAbstractButton*>(widget);
            box && box->isCheckable()) {
            return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        }
        return std::nullopt;
    }

    void take() {
        inputs_.clear();
        values_.clear();
        // The search goes through all depths, so the line edit inside an editable combo box is
        // recorded beside the box itself; one difference is enough for typed(). Both vectors grow
        // together, which keeps inputs_[i] and values_[i] about the same widget.
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            if (auto value = value_of(widget)) {
                inputs_.emplace_back(widget);
                values_.push_back(std::move(value));
            }
        }
        taken_ = true;
    }

    QWidget* form_;
    std::vector<QPointer<QWidget>> inputs_;
    std::vector<std::optional<QString>> values_;
    bool scheduled_ = false;
    bool taken_ = false;
};

}  // namespace

// The returned function may run many times: a refused question returns without calling cancel, and
// the next attempt compares again. It holds plain pointers to the form and its TypedData and a
// reference to ui, so both form and ui must outlive its last call.
std::function<void()> ask_before_discarding(QWidget* form, Interaction& ui,
                                            std::function<void()> cancel) {
    auto* data = new TypedData(form);
    return [form, data, &ui, cancel = std::move(cancel)] {
        if (data->typed() &&
            !ask_confirm(ui,
                         QStringLiteral("Há dados escritos neste formulário que ainda não foram "
                                        "guardados.\n\nQueres fechá-lo e perdê-los?"),
                         {.title = QStringLiteral("Descartar alterações"),
                          .icon = QStringLiteral("warning"),
                          .parent = form,
                          .destroys_data = true})) {
            return;
        }
        cancel();
    };
}

void mark_typed_at_opening(QWidget* form) {
    form->setProperty(TypedData::TYPED_AT_OPENING, true);
}

// Expects a window with no layout or with a box layout, the two cases in which box_layout_of
// returns one.
DialogShell create_dialog_shell(QWidget* window, const QString& title_text,
                                const QString& subtitle_text) {
    // The window's background is the palette's window colour, `bg`.
    auto* window_layout = box_layout_of(window);
    window_layout->setContentsMargins(0, 0, 0, 0);

    auto* outer = new QFrame(window);
    outer->setObjectName(QStringLiteral("dialog.outer"));
    auto* outer_layout = new QVBoxLayout(outer);
    // With the window layout's margins at 0, these 18 pixels and the card's own 18 put the content
    // 36 pixels from the window's edge, borders aside.
    outer_layout->setContentsMargins(18, 18, 18, 18);
    window_layout->addWidget(outer, 1);

    auto* card = new Card(outer, QString::fromLatin1(PALETTE.card),
                          QString::fromLatin1(PALETTE.border_soft), QMargins(18, 18, 18, 18));
    card->setObjectName(QStringLiteral("dialog.card"));
    outer_layout->addWidget(card, 1);
    // Card gives itself a vertical box layout, which this cast relies on.
    auto* card_layout = static_cast<QVBoxLayout*>(card->layout());

    auto* title = new QLabel(title_text, card);
    title->setObjectName(QStringLiteral("dialog.title"));
    title->setFont(ui_font(16, true));
    card_layout->addWidget(title, 0, Qt::AlignLeft);

    QLabel* subtitle = nullptr;
    if (!subtitle_text.isEmpty()) {
        card_layout->addSpacing(4);
        subtitle = new QLabel(subtitle_text, card);
        subtitle->setObjectName(QStringLiteral("dialog.subtitle"));
        subtitle->setWordWrap(true);
        set_role(subtitle, "subtitle");
        card_layout->addWidget(subtitle);
    }
    card_layout->addSpacing(12);

    auto* body = new QFrame(card);
    body->setObjectName(QStringLiteral("dialog.body"));
    // The only stretching item of the card: the body takes the spare height, while the header and
    // a bar added later keep theirs.
    card_layout->addWidget(body, 1);
    return {outer, card, body, title, subtitle};
}

// The width is a minimum, so a longer label still widens the column. 0 selects 170; another value
// is used as given, so 120 makes the column narrower than usual.
void configure_form_grid(QGridLayout* grid, int label_col_width) {
    grid->setColumnMinimumWidth(0, label_col_width != 0 ? label_col_width : 170);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
}

QFrame* create_button_bar(QWidget* parent) {
    auto* layout = box_layout_of(parent);
    auto* bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("dialog.button_bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The bar is appended, so the content has to be in the parent's layout already. Under a layout
    // that is not a box, the bar is returned as a child without being placed.
    if (layout) {
        layout->addSpacing(16);
        layout->addWidget(bar);
    }
    return bar;
}

ActionButtons add_action_buttons(QFrame* bar, std::function<void()> on_save,
                                 std::function<void()> on_cancel, const ActionTexts& texts,
                                 std::function<void()> on_danger) {
    // The bar has to come from create_button_bar, which gives it the horizontal layout this cast
    // relies on.
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    auto make = [bar](const QString& text, const char* name, const char* role,
                      std::function<void()> action) {
        auto* button = new QPushButton(text, bar);
        button->setObjectName(QLatin1String(name));
        // In a QDialog push buttons are auto-default unless told otherwise, and Return in an entry
        // would click one of them; here that key belongs to DialogShortcuts.
        button->setAutoDefault(false);
        set_role(button, role);
        if (action) {
            QObject::connect(button, &QPushButton::clicked, button,
                             guarded(button, std::move(action)));
        }
        return button;
    };
    ActionButtons buttons{nullptr, nullptr, nullptr};
    // Both the text and the action are required; with either one empty no button is made and the
    // pointer stays null.
    if (!texts.danger.isEmpty() && on_danger) {
        buttons.danger = make(texts.danger, "dialog.danger", "danger", std::move(on_danger));
        row->addWidget(buttons.danger);
    }
    // Added after the danger button and before the other two, the stretch parts them to the left
    // and right ends.
    row->addStretch(1);
    buttons.save = make(texts.save, "dialog.save", "primary", std::move(on_save));
    buttons.cancel = make(texts.cancel, "dialog.cancel", "secondary", std::move(on_cancel));
    row->addWidget(buttons.save);
    row->addWidget(buttons.cancel);
    return buttons;
}

void bind_dialog_shortcuts(QWidget* window, std::function<void()> on_save,
                           std::function<void()> on_cancel, QWidget* first_focus) {
    if (on_save || on_cancel) {
        // The cancel action is copied here because the close handler below takes the original. The
        // window owns the new object, so no pointer is kept.
        new DialogShortcuts(window, std::move(on_save), on_cancel);
    }
    if (on_cancel) {
        set_close_handler(window, std::move(on_cancel));
    }
    if (first_focus) {
        later(120, first_focus, [first_focus] {
            first_focus->setFocus(Qt::OtherFocusReason);
            if (auto* entry = qobject_cast<QLineEdit*>(first_focus)) {
                // Moves the cursor without selecting, so the first key typed adds to a filled-in
                // value instead of replacing it.
                entry->end(false);
            }
        });
    }
}

ScrollableBody create_scrollable_body(QWidget* parent) {
    auto* wrapper = new QFrame(parent);
    wrapper->setObjectName(QStringLiteral("dialog.scroll_wrapper"));
    auto* wrapper_layout = new QVBoxLayout(wrapper);
    wrapper_layout->setContentsMargins(0, 0, 0, 0);
    if (auto* layout = box_layout_of(parent)) {
        layout->addWidget(wrapper, 1);
    }

    auto* canvas = new QScrollArea(wrapper);
    canvas->setObjectName(QStringLiteral("dialog.scroll_canvas"));
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setWidgetResizable(true);  // the inner frame follows the canvas's width
    // Only vertical scrolling, unless the window is narrower than the form's own
    // minimum (a small or scaled screen): then sideways too, rather than cut it.
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Always shown, so its width is taken from the start and the fields do not narrow when the
    // form outgrows the window.
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    wrapper_layout->addWidget(canvas);

    // The inner frame is never shorter than the canvas, so its background is the
    // canvas's.
    auto* inner = new QFrame;
    inner->setObjectName(QStringLiteral("dialog.scroll_inner"));
    set_role(inner, "card-body");
    canvas->setWidget(inner);

    bind_mousewheel_recursive(canvas, inner);
    return {wrapper, canvas, inner};
}

}  // namespace plumaris::ui
