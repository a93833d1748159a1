// Creating and deleting species, and the first-run screen.
#include <QLineEdit>
#include <QTabBar>

#include "core/app_context.h"
#include "services/collection_service.h"
#include "shared/ui/feedback.h"
#include "shared/ui/first_run_screen.h"
#include "shared/ui/main_window.h"
#include "shared/ui/module_host.h"
#include "shared/ui/statusbar.h"

namespace plumaris::ui {

namespace {

QString delete_question(const QString& name) {
    return QStringLiteral(
               "⚠️ Tens a certeza que queres apagar a espécie '%1'?\n\n"
               "Isto vai remover PERMANENTEMENTE:\n• aves\n• casais\n• posturas\n• finanças\n\n"
               "Esta ação não pode ser desfeita.")
        .arg(name);
}

}  // namespace

// Does nothing once a species exists. The screen is built on the first call and reused until
// remove_first_run_screen drops it.
void MainWindow::show_first_run_screen() {
    if (!context_.collection_service->list_collections().empty()) {
        return;
    }
    host_->clear();
    current_module_key_.reset();
    if (!first_run_) {
        first_run_ = new FirstRunScreen(host_);
        first_run_->on_create = [this] { create_first_species(); };
    }
    host_->show(first_run_);
    first_run_->name_entry()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::remove_first_run_screen() {
    if (!first_run_) {
        return;
    }
    // The host is cleared only while it still holds this screen, so a module already shown in its
    // place stays.
    if (host_->current() == first_run_) {
        host_->clear();
    }
    first_run_->hide();
    // create_first_species gets here from the screen's own on_create callback, so the screen must
    // outlive that call; an immediate delete would destroy it while its code is running.
    first_run_->deleteLater();
    // Lets show_first_run_screen build a new screen later, and tells create_species that there is
    // none to replace.
    first_run_ = nullptr;
}

void MainWindow::report_created(const QString& name) {
    statusbar_->set_text(QStringLiteral("Espécie criada: ") + name);
}

void MainWindow::create_first_species() {
    QLineEdit* entry = first_run_->name_entry();
    // Surrounding spaces are cut first, so a name of spaces alone counts as empty and brings the
    // warning.
    const QString name = entry->text().trimmed();
    if (name.isEmpty()) {
        show_warning(interaction_, QStringLiteral("Configuração inicial"),
                     QStringLiteral("Indica o nome da primeira espécie."), this);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    Collection created;
    try {
        created = context_.collection_service->create_collection(name.toStdString());
    } catch (const std::exception& e) {
        // The service failed before any tab or module was touched, so the first-run screen stays
        // with the typed name for another try.
        show_error(interaction_, QStringLiteral("Erro"), QString::fromUtf8(e.what()), this);
        return;
    }
    context_.set_current_collection(*created.id);
    rebuild_tabs(true);
    // Has to precede show_module, which ignores requests until the modules are built.
    build_modules();
    select_collection_tab(created.id);
    remove_first_run_screen();
    set_sidebar_mode();
    update_header();
    show_module("dashboard");
    // Comes after show_module, which writes its own status text and would replace this message.
    report_created(QString::fromStdString(created.name));
}

void MainWindow::create_species() {
    auto answer =
        interaction_.ask_text(QStringLiteral("Nova espécie"),
                              QStringLiteral("Nome da nova aba/espécie:"), QString(), this);
    // Only a cancelled prompt ends here. An empty answer still goes to the service, as typed and
    // untrimmed.
    if (!answer) {
        return;
    }
    Collection created;
    try {
        created = context_.collection_service->create_collection(answer->toStdString());
    } catch (const std::exception& e) {
        show_error(interaction_, QStringLiteral("Erro"), QString::fromUtf8(e.what()), this);
        return;
    }
    rebuild_tabs(false);
    context_.set_current_collection(*created.id);
    // Builds the modules if this is the first species of the session; otherwise it returns at
    // once.
    build_modules();
    select_collection_tab(created.id);
    // A species can also be created from the top bar while the first-run screen is up; the
    // dashboard then takes its place. In other cases this function requests no module itself.
    if (first_run_) {
        remove_first_run_screen();
        show_module("dashboard");
    }
    set_sidebar_mode();
    update_header();
    report_created(QString::fromStdString(created.name));
}

void MainWindow::delete_current_species() {
    if (!context_.current_collection_id) {
        show_warning(interaction_, QStringLiteral("Apagar espécie"),
                     QStringLiteral("Escolhe primeiro uma aba de espécie."), this);
        return;
    }
    // Copied because the context's value is reset below, and the same id must serve the lookup and
    // the deletion.
    const std::int64_t id = *context_.current_collection_id;
    std::optional<Collection> collection;
    try {
        collection = context_.collection_service->get_collection(id);
    } catch (const std::exception& e) {
        show_error(interaction_, QStringLiteral("Erro"), QString::fromUtf8(e.what()), this);
        return;
    }
    // The lookup supplies the name for the question and catches an id whose species is already
    // gone.
    if (!collection) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Espécie não encontrada."),
                   this);
        return;
    }
    if (!ask_confirm(interaction_, delete_question(QString::fromStdString(collection->name)),
                     {.title = QStringLiteral("Apagar espécie"),
                      .icon = QStringLiteral("warning"),
                      .parent = this,
                      .destroys_data = true})) {
        return;
    }
    Collection deleted;
    // Everything after this runs only when the deletion succeeded; on an exception the current
    // species and its tab stay selected.
    try {
        deleted = context_.collection_service->delete_collection(id);
    } catch (const std::exception& e) {
        show_error(interaction_, QStringLiteral("Erro"), QString::fromUtf8(e.what()), this);
        return;
    }
    // Absent without an event: nothing is current until a species tab is chosen.
    context_.current_collection_id.reset();
    rebuild_tabs(false);
    // The tab changes before show_module("geral"), which would turn the key into "dashboard" while
    // a species tab is selected.
    tabs_->setCurrentIndex(0);
    set_sidebar_mode();
    update_header();
    show_module("geral");
    // Written last for the same reason as report_created. The name comes from the record the
    // deletion returned.
    statusbar_->set_text(QStringLiteral("Espécie apagada: ") +
                         QString::fromStdString(deleted.name));
}

}  // namespace plumaris::ui
