/*
 * Lets the user say which bird field each column of an import file fills. The constructor shows a
 * summary of the file, a preview of its first rows and one combo box per column, preset from a
 * proposed mapping. The combo boxes are kept in column order and read back in that order, so a
 * position in the resulting mapping stands for the same column of the file. Confirming stores that
 * mapping and accepts; cancelling clears it and rejects.
 */
#include "screens/birds/dialogs/import_mapping_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include "domain/import/bird_file.h"
#include "domain/import/import_report.h"
#include "ui/form_style.h"
#include "ui/row_table_model.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

using bird_import::BirdField;

// Used both for the rows taken from the file and for the row count given to the preview table; the
// two should stay equal.
constexpr std::size_t PREVIEW_ROWS = 8;

// Columns count from 0 in the code and from 1 on screen: an empty heading at index 2 reads "Coluna
// 3". at() throws past the header's end, so the header needs an entry, even an empty one, for each
// column.
QString heading_of(const bird_import::BirdFile& file, std::size_t column) {
    const std::string& text = file.table.header.at(column);
    return text.empty() ? QStringLiteral("Coluna %1").arg(column + 1)
                        : QString::fromStdString(text);
}

QString separator_name(char separator) {
    switch (separator) {
        case '\t':
            // A tab would show as blank space in the summary, so it gets a name; other separators
            // stand for themselves.
            return QStringLiteral("tabulação");
        default:
            return QString(QChar::fromLatin1(separator));
    }
}

}  // namespace

QString file_summary(const bird_import::BirdFile& file) {
    const QString rows =
        QString::fromStdString(bird_import::count_text(file.table.rows.size())) +
        (file.table.rows.size() == 1 ? QStringLiteral(" linha") : QStringLiteral(" linhas"));
    if (file.kind == bird_import::FileKind::workbook) {
        // All texts go into a single arg() call. With chained calls, a sheet name containing "%2"
        // would be taken for a placeholder and filled in.
        return QStringLiteral("Folha «%1» de %2 · %3")
            .arg(QString::fromStdString(file.sheet), QString::number(file.sheets.size()), rows);
    }
    return QStringLiteral("Ficheiro CSV · separador %1 · %2 · %3")
        .arg(separator_name(file.separator),
             QString::fromStdString(bird_import::encoding_name(file.encoding)), rows);
}

ImportMappingDialog::ImportMappingDialog(QWidget* parent, const bird_import::BirdFile& file,
                                         const QString& file_name,
                                         const bird_import::ColumnMapping& mapping,
                                         Interaction* interaction)
    : QDialog(parent) {
    setObjectName(QStringLiteral("birds.import"));
    setWindowTitle(QStringLiteral("Importar aves"));
    setModal(true);
    setMinimumSize(900, 600);
    attach_window_state(this, "bird_import_dialog", {}, QStringLiteral("1000x680"), false);

    auto shell = create_dialog_shell(this, QStringLiteral("📥 Importar aves"),
                                     file_name + QStringLiteral(" — ") + file_summary(file));
    auto* layout = new QVBoxLayout(shell.body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(build_preview(shell.body, file));
    auto* explanation = new QLabel(
        QStringLiteral("Indica o campo da ave que cada coluna preenche. Nada é gravado antes de "
                       "todas as linhas serem verificadas."),
        shell.body);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto scroll = create_scrollable_body(shell.body);
    auto* inner = new QVBoxLayout(scroll.inner);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(build_choices(scroll.inner, file, mapping));
    inner->addStretch(1);
    layout->addWidget(scroll.wrapper, 1);

    QFrame* bar = create_button_bar(shell.card);
    ActionTexts texts;
    texts.save = QStringLiteral("🔎 Verificar linhas");
    add_action_buttons(
        bar, [this] { confirm(); }, [this] { cancel(); }, texts);
    std::function<void()> on_cancel = [this] { cancel(); };
    if (interaction) {
        on_cancel = ask_before_discarding(this, *interaction, on_cancel);
    }
    // Relies on build_choices() having run. A file without columns has no combo box to pass on,
    // and front() on an empty vector is undefined.
    bind_dialog_shortcuts(
        this, [this] { confirm(); }, on_cancel, choices_.empty() ? nullptr : choices_.front());
}

QWidget* ImportMappingDialog::build_preview(QWidget* parent, const bird_import::BirdFile& file) {
    QList<TableColumn> columns{{QStringLiteral("Linha"), 60, Qt::AlignRight}};
    for (std::size_t c = 0; c < file.table.column_count(); ++c) {
        columns.append({heading_of(file, c), 130});
    }
    auto* model = new RowTableModel(columns, parent);
    std::vector<TableRow> rows;
    for (const bird_import::TableRow& row : file.table.head(PREVIEW_ROWS)) {
        // The number comes from the row itself and is not counted here, so it matches the line
        // numbering of the file's reader.
        TableRow shown{static_cast<std::int64_t>(row.line), {QString::number(row.line)}, {}};
        // Walks the table's columns, not the row's own cells, so each row gets one value per
        // heading after the line number.
        for (std::size_t c = 0; c < file.table.column_count(); ++c) {
            shown.values.append(QString::fromStdString(file.table.cell(row, c)));
        }
        rows.push_back(std::move(shown));
    }
    model->set_rows(std::move(rows));
    QTreeView* table =
        make_table(parent, model, QStringLiteral("birds.import.preview"), PREVIEW_ROWS);
    return table;
}

QWidget* ImportMappingDialog::build_choices(QWidget* parent, const bird_import::BirdFile& file,
                                            const bird_import::ColumnMapping& mapping) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // Two columns of choices side by side, so a file of twenty columns fits.
    const std::size_t count = file.table.column_count();
    // Rounds up, so the left side takes the extra column: with 5 columns per_side is 3, columns 0
    // to 2 go left and 3 and 4 go right. With no columns it is 0, but the loop that divides by it
    // does not run.
    const std::size_t per_side = (count + 1) / 2;
    for (std::size_t c = 0; c < count; ++c) {
        auto* label = new QLabel(heading_of(file, c), box);
        // Headings come from the file; a QLabel left to detect the format could render one that
        // looks like HTML as rich text.
        label->setTextFormat(Qt::PlainText);
        auto* choice = new QComboBox(box);
        choice->setObjectName(QStringLiteral("birds.import.column.%1").arg(c + 1));
        // Carries no data, which is how mapping() recognises a column to leave out. As the first
        // entry it is also what a combo box shows when nothing is preset.
        choice->addItem(QStringLiteral("— não importar —"));
        for (BirdField field : bird_import::all_fields()) {
            choice->addItem(QString::fromStdString(bird_import::field_label(field)),
                            static_cast<int>(field));
        }
        // The proposal may cover fewer columns than the file has; those past its end, or without a
        // field in it, stay on the first entry.
        if (c < mapping.columns.size() && mapping.columns[c]) {
            choice->setCurrentIndex(choice->findData(static_cast<int>(*mapping.columns[c])));
        }
        const int row = static_cast<int>(c % per_side);
        // Each side takes two grid columns, label then combo box: with per_side 3, column 4 lands
        // in row 1, with its label in grid column 2 and its combo box in 3.
        const int side = static_cast<int>(c / per_side) * 2;
        grid->addWidget(label, row, side);
        grid->addWidget(choice, row, side + 1);
        choices_.push_back(choice);
    }
    // Grid columns 1 and 3 hold the combo boxes, which share the spare width equally.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

bird_import::ColumnMapping ImportMappingDialog::mapping() const {
    bird_import::ColumnMapping chosen;
    for (const QComboBox* choice : choices_) {
        const QVariant field = choice->currentData();
        // Adds an entry for a skipped column too, an empty one; leaving it out would shift the
        // later fields onto the wrong columns.
        chosen.columns.push_back(
            field.isValid() ? std::optional<BirdField>(static_cast<BirdField>(field.toInt()))
                            : std::nullopt);
    }
    return chosen;
}

void ImportMappingDialog::confirm() {
    // Reads the combo boxes at this moment; later changes to them would not reach the stored
    // result.
    result_ = mapping();
    accept();
}

void ImportMappingDialog::cancel() {
    result_.reset();
    reject();
}

}  // namespace plumaris::ui
