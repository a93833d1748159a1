/*
 * Lets the user pick one archive from a list of backups; it reports the choice and restores
 * nothing itself. The constructor keeps the summaries and turns each into a table row through
 * backup_row_texts(), with its index in archives_ as the row id. After the dialog is accepted,
 * chosen() maps the selected id back to that archive's path, so the order of archives_ must not
 * change once the rows are built.
 */
#include "ui/backup_list_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "domain/backup/backup_pruning.h"
#include "ui/row_table_model.h"
#include "ui/theme.h"
#include "util/path_text.h"

namespace plumaris::ui {

namespace {

// The kind is read from the file name alone, not from the archive's contents. A name that does not
// parse gives an empty text, so its "Tipo" cell stays blank.
QString kind_of(const ArchiveSummary& archive) {
    const auto named = backup_pruning::parse_name(utf8_of(archive.path.filename()));
    if (!named) {
        return {};
    }
    switch (named->kind) {
        case backup_pruning::Kind::startup:
            return QStringLiteral("Diário (arranque)");
        case backup_pruning::Kind::manual:
            return QStringLiteral("Manual");
        // Leaves the switch for the return below it, which also gives the function a result on the
        // path after the switch.
        case backup_pruning::Kind::before_restore:
            break;
    }
    return QStringLiteral("Antes de um restauro");
}

}  // namespace

// Returns six texts in the order of the dialog's columns, and each branch has to fill all six: an
// unreadable archive gives two, then "ilegível" and three blanks. The facts are optional, so they
// are tested before anything reads them.
QStringList backup_row_texts(const ArchiveSummary& archive) {
    QStringList texts = {QString::fromStdString(archive.named).left(16), kind_of(archive)};
    if (!archive.facts) {
        return texts << QStringLiteral("ilegível") << QString() << QString() << QString();
    }
    if (archive.facts->damaged) {
        // The damaged register as it lay when another was restored over it.
        return texts << QStringLiteral("danificado") << QString() << QString()
                     << QString::number(archive.facts->files);
    }
    return texts << QString::number(archive.facts->birds) << QString::number(archive.facts->pairs)
                 << QString::number(archive.facts->clutches)
                 << QString::number(archive.facts->files);
}

// Nothing here sorts the archives, while the hint promises the most recent first, so the caller
// must pass them in that order.
BackupListDialog::BackupListDialog(std::vector<ArchiveSummary> archives, QWidget* parent)
    : QDialog(parent), archives_(std::move(archives)) {
    setObjectName(QStringLiteral("backups.dialog"));
    setWindowTitle(QStringLiteral("Repor backup"));
    setModal(true);
    setMinimumWidth(720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Escolhe o backup a repor"), this);
    set_role(heading, "card-title");
    auto* hint = new QLabel(
        QStringLiteral("Os backups da pasta de dados, do mais recente para o mais antigo. A base "
                       "de dados atual é guardada antes de ser substituída."),
        this);
    hint->setWordWrap(true);
    set_role(hint, "muted");
    model_ = new RowTableModel({{QStringLiteral("Data"), 140},
                                {QStringLiteral("Tipo"), 170},
                                {QStringLiteral("Aves"), 80, Qt::AlignRight},
                                {QStringLiteral("Casais"), 80, Qt::AlignRight},
                                {QStringLiteral("Posturas"), 80, Qt::AlignRight},
                                {QStringLiteral("Fotos e documentos"), 130, Qt::AlignRight}},
                               this);
    std::vector<TableRow> rows;
    for (std::size_t i = 0; i < archives_.size(); ++i) {
        // The id is the position in archives_: the third archive gets id 2, and chosen() uses it
        // as an index.
        rows.push_back({static_cast<std::int64_t>(i), backup_row_texts(archives_[i]), {}});
    }
    model_->set_rows(std::move(rows));
    table_ = make_table(this, model_, QStringLiteral("backups.table"), 8);
    // Preselects the first row, so pressing Enter at once, with the restore button as default,
    // takes the first archive.
    if (!archives_.empty()) {
        select_id(table_, 0);
    }
    auto* restore = new QPushButton(QStringLiteral("Repor o selecionado"), this);
    restore->setObjectName(QStringLiteral("backups.restore"));
    set_role(restore, "primary");
    restore->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("backups.cancel"));
    set_role(cancel, "secondary");
    connect(restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_, &QTreeView::doubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(restore);
    layout->addWidget(heading);
    layout->addWidget(hint);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
}

// A row can be selected when the user cancels, so the dialog's result is checked before the
// selection.
std::optional<std::filesystem::path> BackupListDialog::chosen() const {
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    const auto id = selected_id(table_);
    // The restore button stays enabled for an empty list, so accepting without a selected row is
    // possible and yields nothing.
    if (!id || *id < 0 || static_cast<std::size_t>(*id) >= archives_.size()) {
        return std::nullopt;
    }
    return archives_[static_cast<std::size_t>(*id)].path;
}

}  // namespace plumaris::ui
