/*
 * Builds the settings page as one scrolling column of groups and turns its button clicks into the
 * public callbacks. The constructor creates the scroll area, lets a builder make each group except
 * the calendar, which is a widget of its own, and ends by putting the labels into their state
 * without a species. Buttons come from add_button(), which ties a click to a callback member by
 * reference, so a controller can set the callbacks after the page exists. The setters write
 * straight to labels and boxes made by the builders and therefore must not run before them.
 */
#include "screens/settings/settings_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screens/settings/calendar_group.h"
#include "ui/application.h"
#include "ui/elided_text.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Lines of text the log box keeps visible at its minimum height; the layout may make it taller.
constexpr int LOG_LINES = 18;

// Spacing is zero, so the gaps inside a group are exactly those its builder adds with
// addSpacing(). The layout made here is the one layout_of() hands back.
QGroupBox* make_group(QWidget* parent, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(0);
    return group;
}

// Consolas where it exists; elsewhere another fixed-width font, so the log's
// columns stay aligned.
QFont log_font() {
    QFont font(QStringLiteral("Consolas"), 9);
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Noto Sans Mono"), QStringLiteral("Liberation Mono")});
    // Should none of the listed families be installed, the hint still steers the font matching
    // towards a monospaced one.
    font.setStyleHint(QFont::Monospace);
    return font;
}

// The cast is unchecked, so this is only for groups from make_group(), whose layout is a
// QVBoxLayout. A group with another layout type would give undefined behaviour.
QVBoxLayout* layout_of(QWidget* group) {
    return static_cast<QVBoxLayout*>(group->layout());
}

}  // namespace

SettingsView::SettingsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settings.view"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new QScrollArea(this);
    canvas->setObjectName(QStringLiteral("settings.canvas"));
    canvas->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the visible area, so wrapped texts reflow with the window and
    // the horizontal bar can stay off. Without this the content would keep its own size.
    canvas->setWidgetResizable(true);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the visible width constant when the content grows or
    // shrinks, so the texts do not wrap anew each time.
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(canvas);

    // Created without a parent: setWidget() below makes the scroll area its owner.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("settings.content"));
    canvas->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);

    auto* title = new QLabel(QStringLiteral("Definições, backups e ferramentas"), content);
    set_role(title, "title");
    layout->addWidget(title);
    layout->addSpacing(12);
    auto* subtitle = new QLabel(
        QStringLiteral("Muda o nome da espécie atual, guarda e repõe cópias de segurança da base "
                       "de dados, exporta os dados da espécie para CSV e Excel e consulta o "
                       "registo do programa."),
        content);
    set_role(subtitle, "subtitle");
    subtitle->setWordWrap(true);
    subtitle->setMaximumWidth(920);
    layout->addWidget(subtitle);
    layout->addSpacing(18);

    layout->addWidget(build_species_group(content));
    layout->addSpacing(14);
    calendar_ = new CalendarGroup(content);
    layout->addWidget(calendar_);
    layout->addSpacing(14);
    layout->addWidget(build_backups_group(content));
    layout->addSpacing(14);
    layout->addWidget(build_exports_group(content));
    layout->addSpacing(14);
    // The stretch of 1 is the only one in this column, so spare height goes to the log and the
    // other groups keep their natural height.
    layout->addWidget(build_logs_group(content), 1);

    // Placed after the builders so that the groups' widgets already exist when the content is
    // walked; a widget added later would need its own binding.
    bind_mousewheel_recursive(canvas, content);
    // These setters dereference the labels and the rename button, so they come after the groups
    // are built. The page is then consistent even before a controller is attached.
    set_current_collection_name(std::nullopt);
    set_export_species_name(std::nullopt);
}

// Creates a button and connects it to hook. With a layout it also places the button there; with
// nullptr the caller must place it. The hook is captured by reference and read at the moment of
// the click, so it must be a member that lives as long as the button: a temporary or local
// function would dangle.
QPushButton* SettingsView::add_button(QWidget* parent, QVBoxLayout* layout, const QString& text,
                                      const char* role, const char* name,
                                      std::function<void()>& hook) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    set_role(button, role);
    connect(button, &QPushButton::clicked, this, guarded(this, [&hook] {
                // A callback nobody has set is an empty std::function, and calling that would
                // throw; the click does nothing instead.
                if (hook) {
                    hook();
                }
            }));
    if (layout) {
        // Three pixels on both sides leave six between two buttons added one after the other.
        layout->addSpacing(3);
        layout->addWidget(button, 0, Qt::AlignLeft);
        layout->addSpacing(3);
    }
    return button;
}

QWidget* SettingsView::build_species_group(QWidget* content) {
    QGroupBox* group = make_group(content, QStringLiteral("Espécie atual"));
    collection_name_ = new ElidedLabel(group);
    collection_name_->setObjectName(QStringLiteral("settings.collection_name"));
    layout_of(group)->addWidget(collection_name_);
    layout_of(group)->addSpacing(8);
    // Passing no layout avoids the extra spacing of add_button(). The button is kept in a member
    // because set_current_collection_name() switches it on and off.
    rename_ = add_button(group, nullptr, QStringLiteral("Mudar nome da aba atual"), "secondary",
                         "settings.rename", on_rename);
    layout_of(group)->addWidget(rename_, 0, Qt::AlignLeft);
    return group;
}

QWidget* SettingsView::build_backups_group(QWidget* content) {
    QGroupBox* group = make_group(content, QStringLiteral("Backups"));
    auto* note = new QLabel(
        QStringLiteral(
            "Ao repor um backup, a base atual é guardada automaticamente antes da substituição."),
        group);
    note->setWordWrap(true);
    layout_of(group)->addWidget(note);
    layout_of(group)->addSpacing(8);
    add_button(group, layout_of(group), QStringLiteral("💾 Criar backup agora"), "primary",
               "settings.backup", on_backup);
    add_button(group, layout_of(group), QStringLiteral("♻️ Repor backup"), "secondary",
               "settings.restore", on_restore);
    return group;
}

QWidget* SettingsView::build_exports_group(QWidget* content) {
    QGroupBox* group = make_group(content, QStringLiteral("Exportar CSV e Excel"));
    export_species_ = new ElidedLabel(group);
    export_species_->setObjectName(QStringLiteral("settings.export_species"));
    layout_of(group)->addWidget(export_species_);
    layout_of(group)->addSpacing(8);
    // Each list as CSV, the file other programs read, and beside it as an Excel
    // workbook, whose amounts and dates a spreadsheet sums and sorts.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // One row of the grid: a CSV button and its Excel twin. The hooks are pointers to the view's
    // members, so dereferencing one gives add_button() a reference to the member itself, which
    // stays valid after this local table is gone.
    struct Row {
        const char* csv_text;
        const char* csv_name;
        std::function<void()>* csv_hook;
        const char* xlsx_name;
        std::function<void()>* xlsx_hook;
    };
    const Row rows[] = {
        {"🦜 Exportar aves", "settings.export_birds", &on_export_birds,
         "settings.export_birds_xlsx", &on_export_birds_xlsx},
        {"🥚 Exportar posturas", "settings.export_clutches", &on_export_clutches,
         "settings.export_clutches_xlsx", &on_export_clutches_xlsx},
        {"💶 Exportar finanças", "settings.export_finances", &on_export_finances,
         "settings.export_finances_xlsx", &on_export_finances_xlsx},
        // The year's book of the species' movements, as a file or on paper.
        {"📒 Livro de registo do ano (CSV)", "settings.export_movement_book_csv",
         &on_export_movement_book_csv, "settings.export_movement_book_xlsx",
         &on_export_movement_book_xlsx},
    };
    int at = 0;
    for (const Row& row : rows) {
        // The captions hold characters outside Latin-1, so they are decoded as UTF-8; the object
        // names are plain ASCII, for which add_button() uses QLatin1String.
        grid->addWidget(add_button(group, nullptr, QString::fromUtf8(row.csv_text), "secondary",
                                   row.csv_name, *row.csv_hook),
                        at, 0);
        QPushButton* xlsx = add_button(group, nullptr, QStringLiteral("📗 Em Excel (.xlsx)"),
                                       "secondary", row.xlsx_name, *row.xlsx_hook);
        grid->addWidget(xlsx, at, 1);
        ++at;
    }
    // After the loop at is one past the last row. The four entries fill rows 0 to 3, so this
    // button lands alone in row 4, and a new entry above moves it down by itself.
    grid->addWidget(
        add_button(group, nullptr, QStringLiteral("📒 Livro de registo do ano (PDF)"), "secondary",
                   "settings.export_movement_book_pdf", on_export_movement_book_pdf),
        at, 0);
    // Column 2 holds nothing and takes the spare width, which keeps the two button columns
    // together on the left.
    grid->setColumnStretch(2, 1);
    layout_of(group)->addLayout(grid);
    return group;
}

QWidget* SettingsView::build_logs_group(QWidget* content) {
    QGroupBox* group = make_group(content, QStringLiteral("Logs"));
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(0);
    toolbar->addWidget(add_button(group, nullptr, QStringLiteral("🔄 Atualizar logs"), "secondary",
                                  "settings.refresh_logs", on_refresh_logs));
    toolbar->addSpacing(8);
    toolbar->addWidget(add_button(group, nullptr, QStringLiteral("📂 Abrir pasta dos logs"),
                                  "secondary", "settings.open_logs", on_open_logs_folder));
    toolbar->addSpacing(16);
    toolbar->addWidget(new QLabel(QStringLiteral("Log atual:"), group));
    toolbar->addSpacing(6);
    log_name_ = new QLabel(group);
    log_name_->setObjectName(QStringLiteral("settings.log_name"));
    // A file name is shown literally; with the label's default format, text that looks like markup
    // would be rendered.
    log_name_->setTextFormat(Qt::PlainText);
    toolbar->addWidget(log_name_);
    toolbar->addStretch(1);
    layout_of(group)->addLayout(toolbar);
    layout_of(group)->addSpacing(8);

    log_text_ = new QPlainTextEdit(group);
    log_text_->setObjectName(QStringLiteral("settings.log_text"));
    log_text_->setReadOnly(true);
    // One log line stays one row on screen, however long; the horizontal bar reaches the rest.
    log_text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_text_->setFrameShape(QFrame::NoFrame);
    log_text_->setFont(log_font());
    log_text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_text_->document()->setDocumentMargin(10);
    set_role(log_text_, "log");
    // Measured from the font set above, so the order matters. The 2 * 10 is the document margin at
    // top and bottom and must follow setDocumentMargin(). With a line spacing of 15 and a bar 17
    // high, the minimum is 18 * 15 + 20 + 17 = 307 pixels.
    const int line = QFontMetrics(log_text_->font()).lineSpacing();
    log_text_->setMinimumHeight(LOG_LINES * line + 2 * 10 +
                                log_text_->horizontalScrollBar()->sizeHint().height());
    layout_of(group)->addWidget(log_text_, 1);
    bind_mousewheel(log_text_, {log_text_}, log_text_);
    // Fills in the placeholders, which is possible only now that both the name label and the text
    // box exist.
    set_log_content({}, {});
    return group;
}

void SettingsView::set_current_collection_name(const std::optional<QString>& name) {
    // "Geral" is just the text for a missing name. Renaming depends on whether a name was given,
    // so a species really called "Geral" could still be renamed.
    collection_name_->set_full_text(name.value_or(QStringLiteral("Geral")));
    rename_->setEnabled(name.has_value());
}

// On "Geral" the exports still write one species, the one last chosen: say which.
void SettingsView::set_export_species_name(const std::optional<QString>& name) {
    export_species_->set_full_text(
        name ? QStringLiteral("Espécie a exportar: %1").arg(*name)
             : QStringLiteral("Espécie a exportar: nenhuma (escolhe primeiro a aba de uma "
                              "espécie)"));
}

void SettingsView::set_log_content(const QString& log_name, const QString& content) {
    // Name and content are tested separately: an existing but empty log shows its file name above
    // the placeholder text.
    log_name_->setText(log_name.isEmpty() ? QStringLiteral("(sem logs)") : log_name);
    log_text_->setPlainText(content.isEmpty() ? QStringLiteral("Sem logs para mostrar.") : content);
    log_text_->moveCursor(QTextCursor::End);
    // Read after the new text is in place, because the bar's maximum depends on the number of
    // lines.
    log_text_->verticalScrollBar()->setValue(log_text_->verticalScrollBar()->maximum());
}

// Gives the whole text even when the label shows it shortened, and "Geral" rather than an empty
// string when there is no species.
QString SettingsView::current_collection_name() const {
    return collection_name_->full_text();
}

// Returns the complete sentence with its lead-in, not the bare species name.
QString SettingsView::export_species_text() const {
    return export_species_->full_text();
}

// May be the placeholder "(sem logs)", so the result is no proof that a log exists.
QString SettingsView::log_name() const {
    return log_name_->text();
}

}  // namespace plumaris::ui
