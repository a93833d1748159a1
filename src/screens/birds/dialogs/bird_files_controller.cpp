/*
 * Connects the file window of one bird to the file service. The constructor installs the view's
 * hooks and calls refresh(), which reads the bird and its files together, keeps them in files_ and
 * main_photo_, and rebuilds the rows. The actions look up the selected row's id in files_, so the
 * rows and that list have to come from the same read. A write that succeeds is followed by another
 * refresh(), and the two add actions then select the new file.
 */
#include "screens/birds/dialogs/bird_files_controller.h"

#include "app/app_context.h"
#include "domain/birds/bird_file_service.h"
#include "domain/birds/bird_files.h"
#include "domain/birds/bird_service.h"
#include "screens/birds/dialogs/bird_files_dialog.h"
#include "screens/birds/dialogs/document_form_dialog.h"
#include "store/database.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "ui/row_table_model.h"
#include "util/desktop.h"
#include "util/path_text.h"

namespace plumaris::ui {

namespace {

namespace fs = std::filesystem;

// main matters only for a photo. A document shows its own type with the first letter raised, so
// "contrato" reads "Contrato"; the empty test is needed because type[0] does not exist in an empty
// string.
QString type_text(const BirdFile& file, bool main) {
    if (file.kind == bird_files::PHOTO) {
        return main ? QStringLiteral("⭐ Foto principal") : QStringLiteral("Foto");
    }
    QString type = QString::fromStdString(file.document_type);
    if (!type.isEmpty()) {
        type[0] = type[0].toUpper();
    }
    return type;
}

// A file without a date of its own shows the day it was added: the first ten characters of
// created_at, the length of a date written YYYY-MM-DD. substr() returns a shorter text whole.
QString date_text(const BirdFile& file) {
    const std::string& date =
        file.document_date.empty() ? file.created_at.substr(0, 10) : file.document_date;
    return QString::fromStdString(date);
}

// Offers the given type first and all files second, so the file chosen can be of another type than
// the one asked for. The result is empty when nothing was chosen.
std::optional<fs::path> choose(Interaction& ui, QWidget* parent, const QString& title,
                               const FileType& type) {
    FileChooserOptions options;
    options.title = title;
    options.file_types = {type, {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    const auto chosen = ui.choose_open_file(options, parent);
    return chosen ? std::optional<fs::path>(to_path(*chosen)) : std::nullopt;
}

}  // namespace

// The view is the QObject parent and deletes this controller with itself, so the controller has to
// be created with new. The hooks are set before the first refresh(), because filling the rows may
// already raise the selection hook.
BirdFilesController::BirdFilesController(BirdFilesDialog& view, AppContext& context,
                                         Interaction& interaction, std::int64_t bird_id)
    : QObject(&view), view_(view), context_(context), interaction_(interaction), bird_id_(bird_id) {
    view_.on_add_photo = [this] { add_photo(); };
    view_.on_add_document = [this] { add_document(); };
    view_.on_open = [this] { open_selected(); };
    view_.on_set_main = [this] { set_main_photo(); };
    view_.on_remove = [this] { remove_selected(); };
    view_.on_selection_changed = [this] { show_selection(); };
    refresh();
}

void BirdFilesController::refresh() {
    // The selection is read before set_rows() replaces the rows, so that it can be put back
    // afterwards.
    const std::optional<std::int64_t> kept = view_.selected_id();
    auto read = run_query(interaction_, &view_, [&] {
        return context_.db().unit_of_work([&] {
            return std::make_pair(context_.bird_service().get_bird(bird_id_),
                                  context_.bird_files().list_files(bird_id_));
        });
    });
    // A failed read leaves the rows and the cached files as they were, still matching each other.
    if (!read) {
        return;
    }
    const auto& [bird, files] = *read;
    main_photo_ = bird ? bird->photo_original : std::string();
    // Stored before the view gets its rows: a selection change raised while they are set reaches
    // show_selection(), which searches files_.
    files_ = files;
    std::vector<TableRow> rows;
    for (const BirdFile& file : files_) {
        // The main photo is found by its path: the bird's photo_original is compared with the path
        // of each file as UTF-8 text.
        const bool main = utf8_of(BirdFileService::path_of(file)) == main_photo_;
        rows.push_back({*file.id,
                        {type_text(file, main), date_text(file), QString::fromStdString(file.note),
                         QString::fromStdString(file.original_name)},
                        {}});
    }
    if (bird) {
        view_.set_heading(QStringLiteral("🖼️ Fotos e documentos — %1")
                              .arg(QString::fromStdString(
                                  bird->ring_number.empty() ? bird->name : bird->ring_number)));
    }
    view_.set_rows(std::move(rows));
    if (kept) {
        view_.select(*kept);
    }
    // Called outright, since the buttons may have to change while the selected file stays the
    // same: after set_main_photo() the photo is still selected but can no longer be made the main
    // one.
    show_selection();
}

// Returns a copy, so an action can go on using it after refresh() has replaced files_. The test of
// id keeps an empty selection from matching a file whose own id is empty.
std::optional<BirdFile> BirdFilesController::selected() const {
    const auto id = view_.selected_id();
    for (const BirdFile& file : files_) {
        if (id && file.id == id) {
            return file;
        }
    }
    return std::nullopt;
}

void BirdFilesController::show_selection() {
    const auto file = selected();
    const bool photo = file && file->kind == bird_files::PHOTO;
    // A document, or no selection, gives an empty path, which clears the picture of the photo
    // selected before.
    const QString path = photo ? to_qstring(BirdFileService::path_of(*file)) : QString();
    view_.show_picture(path);
    view_.set_actions(file.has_value(),
                      photo && utf8_of(BirdFileService::path_of(*file)) != main_photo_);
}

void BirdFilesController::add_photo() {
    const auto source = choose(
        interaction_, &view_, QStringLiteral("Adicionar foto"),
        {QStringLiteral("Imagens"), QStringLiteral("*.jpg *.jpeg *.png *.gif *.bmp *.webp")});
    if (!source) {
        return;
    }
    // The new id leaves the action through this variable, because run_action() reports only
    // success. It is read only after success, when the action has set it.
    std::optional<std::int64_t> added;
    if (run_action(interaction_, &view_,
                   [&] { added = context_.bird_files().add_photo(bird_id_, *source).id; })) {
        refresh();
        view_.select(*added);
    }
}

void BirdFilesController::add_document() {
    const auto source = choose(interaction_, &view_, QStringLiteral("Adicionar documento"),
                               {QStringLiteral("PDF e imagens"),
                                QStringLiteral("*.pdf *.jpg *.jpeg *.png *.gif *.bmp *.webp")});
    if (!source) {
        return;
    }
    // The file is picked once, before the form opens, and stays the same however often run_form()
    // asks. Answers it passes back in typed are put into a new form.
    std::optional<std::int64_t> added;
    const bool saved = run_form<DocumentInput>(
        interaction_, &view_,
        [&](const std::optional<DocumentInput>& typed) -> std::optional<DocumentInput> {
            DocumentFormDialog form(&view_, to_qstring(source->filename()), typed, &interaction_);
            interaction_.run_dialog(form);
            return form.result();
        },
        [&](const DocumentInput& input) {
            added = context_.bird_files().add_document(bird_id_, *source, input).id;
        });
    if (saved) {
        refresh();
        view_.select(*added);
    }
}

// Serves the open button and a double click on a row alike. A failure to open reaches the user as
// a message instead of leaving the hook as an exception.
void BirdFilesController::open_selected() {
    const auto file = selected();
    if (!file) {
        return;
    }
    try {
        desktop::open_path(BirdFileService::path_of(*file));
    } catch (const std::exception& e) {
        show_error(interaction_, QStringLiteral("Erro"),
                   QStringLiteral("Não foi possível abrir o ficheiro: %1")
                       .arg(QString::fromStdString(e.what())),
                   &view_);
    }
}

void BirdFilesController::set_main_photo() {
    const auto file = selected();
    if (file && run_action(interaction_, &view_,
                           [&] { context_.bird_files().set_main_photo(*file->id); })) {
        // The bird is read again so that main_photo_ follows the change and the star moves to the
        // new row.
        refresh();
    }
}

void BirdFilesController::remove_selected() {
    const auto file = selected();
    if (!file) {
        return;
    }
    // Nothing is written before the question is answered, since removing the file also deletes its
    // copy on disk.
    if (!ask_confirm(interaction_,
                     QStringLiteral("Remover %1 da ave? O ficheiro copiado é apagado.")
                         .arg(QString::fromStdString(file->original_name)),
                     {.title = QStringLiteral("Remover ficheiro"),
                      .icon = QStringLiteral("warning"),
                      .parent = &view_,
                      .destroys_data = true})) {
        return;
    }
    if (run_action(interaction_, &view_, [&] { context_.bird_files().remove_file(*file->id); })) {
        refresh();
    }
}

}  // namespace plumaris::ui
