/*
 * Turns the screens' feedback calls into calls on Interaction, which is handed the finished title,
 * the message and the kind or icon. The show functions all meet in show_box, while the questions
 * check the message themselves and return the answer Interaction gives. box_title joins prefix and
 * title for both, unless that would say the same words twice. No state is kept between calls.
 */
#include "ui/feedback.h"

#include <stdexcept>

namespace plumaris::ui {

namespace {

void require_message(const QString& message) {
    // Tests for null, not for empty: a QString built from "" is empty but not null and passes.
    if (message.isNull()) {
        throw std::invalid_argument("message is required");
    }
}

// Title and message are both QString, so swapping them still compiles; here the title comes first,
// while the message-only forms above it in the call chain take the message first.
void show_box(Interaction& ui, BoxKind kind, const char* prefix, const QString& title,
              const QString& message, QWidget* parent) {
    require_message(message);
    ui.show_message(kind, box_title(prefix, title), message, parent);
}

// The prefix's words without the emoji that leads it: "Erro" of "❌ Erro".
// (An emoji may count as a letter: "ℹ" is one.)
QString prefix_words(const QString& prefix) {
    // "Confirmar ação" starts with an ASCII letter and is returned whole; "❌ Erro" does not, so
    // what follows its first blank is returned. A prefix without a blank also stays whole.
    const bool starts_with_word = !prefix.isEmpty() && prefix.at(0).unicode() < 0x80;
    const qsizetype blank = prefix.indexOf(QLatin1Char(' '));
    return starts_with_word || blank < 0 ? prefix : prefix.mid(blank + 1);
}

// A title that only says again what the prefix says ("Erro" under "❌ Erro",
// "Confirmar" under "Confirmar ação") would show the word twice.
bool repeats_prefix(const QString& prefix, const QString& title) {
    const QString words = prefix_words(prefix);
    // The added blank makes the match end at a whole word: "Confirmar" repeats "Confirmar ação",
    // but "Conf" does not. A title longer than the prefix's words, such as "Erro ao gravar" under
    // "❌ Erro", is no repeat and is kept.
    return words.compare(title, Qt::CaseInsensitive) == 0 ||
           words.startsWith(title + QLatin1Char(' '), Qt::CaseInsensitive);
}

}  // namespace

QString box_title(const char* prefix, const QString& title) {
    QString text = QString::fromUtf8(prefix);
    // Trimmed first, so a title of blanks alone counts as none and leaves the prefix without a
    // trailing dash.
    const QString shown = title.trimmed();
    if (!shown.isEmpty() && !repeats_prefix(text, shown)) {
        text += QStringLiteral(" — ") + shown;
    }
    return text;
}

BoxIcon confirm_icon(const QString& name) {
    const QString key = name.toLower();
    if (key == QLatin1String("info")) {
        return BoxIcon::Information;
    }
    if (key == QLatin1String("error")) {
        return BoxIcon::Error;
    }
    if (key == QLatin1String("warning")) {
        return BoxIcon::Warning;
    }
    if (key == QLatin1String("question")) {
        return BoxIcon::Question;
    }
    return BoxIcon::Default;
}

void show_success(Interaction& ui, const QString& message, const BoxOptions& options) {
    show_box(ui, BoxKind::Information, SUCCESS_PREFIX, options.title, message, options.parent);
}

void show_success(Interaction& ui, const QString& title, const QString& message, QWidget* parent) {
    show_box(ui, BoxKind::Information, SUCCESS_PREFIX, title, message, parent);
}

void show_info(Interaction& ui, const QString& message, const BoxOptions& options) {
    show_box(ui, BoxKind::Information, INFO_PREFIX, options.title, message, options.parent);
}

void show_info(Interaction& ui, const QString& title, const QString& message, QWidget* parent) {
    show_box(ui, BoxKind::Information, INFO_PREFIX, title, message, parent);
}

void show_warning(Interaction& ui, const QString& message, const BoxOptions& options) {
    show_box(ui, BoxKind::Warning, WARNING_PREFIX, options.title, message, options.parent);
}

void show_warning(Interaction& ui, const QString& title, const QString& message, QWidget* parent) {
    show_box(ui, BoxKind::Warning, WARNING_PREFIX, title, message, parent);
}

void show_error(Interaction& ui, const QString& message, const BoxOptions& options) {
    show_box(ui, BoxKind::Error, ERROR_PREFIX, options.title, message, options.parent);
}

void show_error(Interaction& ui, const QString& title, const QString& message, QWidget* parent) {
    show_box(ui, BoxKind::Error, ERROR_PREFIX, title, message, parent);
}

bool ask_confirm(Interaction& ui, const QString& message, const ConfirmOptions& options) {
    require_message(message);
    return ui.ask_yes_no(box_title(CONFIRM_PREFIX, options.title), message,
                         confirm_icon(options.icon), options.parent,
                         options.destroys_data ? DefaultAnswer::No : DefaultAnswer::Yes);
}

bool ask_confirm(Interaction& ui, const QString& title, const QString& message, const QString& icon,
                 QWidget* parent) {
    // The values follow the field order of ConfirmOptions, so reordering its fields changes this
    // call. destroys_data is fixed to false here, which makes Yes the default; a question before a
    // removal needs the ConfirmOptions form.
    return ask_confirm(ui, message, ConfirmOptions{title, icon, parent, false});
}

Reply ask_confirm_or_cancel(Interaction& ui, const QString& title, const QString& message,
                            QWidget* parent) {
    require_message(message);
    return ui.ask_yes_no_cancel(box_title(CONFIRM_PREFIX, title), message, BoxIcon::Question,
                                parent);
}

}  // namespace plumaris::ui
