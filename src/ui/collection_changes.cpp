// CollectionTabsController: creating and deleting species, and the first-run screen.
#include <QLineEdit>
#include <QTabBar>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "ui/actions.h"
#include "ui/collection_tabs_controller.h"
#include "ui/elided_text.h"
#include "ui/feedback.h"
#include "ui/first_run_screen.h"
#include "ui/main_window.h"
#include "ui/module_host.h"
#include "ui/statusbar.h"

namespace plumaris::ui {

namespace {

// The name is put in by a single arg call, so a "%1" inside the name itself stays as written.
QString delete_question(const QString& name) {
    return QStringLiteral(
               "⚠️ Tens a certeza que queres apagar a espécie '%1'?\n\n"
               "Isto vai remover PERMANENTEMENTE:\n• aves\n• casais\n• posturas\n• finanças\n\n"
               "Esta ação não pode ser desfeita.")
        .arg(name);
}

}  // namespace

void CollectionTabsController::show_first_run_screen() {
    if (!context_.collection_service().list_collections().empty()) {
        return;
    }
    // The screen is built once and used again on later calls, until remove_first_run_screen resets
    // the pointer.
    if (!first_run_) {
        first_run_ = new FirstRunScreen(&window_.module_host());
        first_run_->on_create = [this] { create_first_species(); };
    }
    window_.show_outside_modules(first_run_);
    first_run_->name_entry()->setFocus(Qt::OtherFocusReason);
}

// Does nothing without a screen, so callers need not know whether one is open.
void CollectionTabsController::remove_first_run_screen() {
    if (!first_run_) {
        return;
    }
    ModuleHost& host = window_.module_host();
    // The host is cleared only while it shows this screen; otherwise the module on display would
    // be taken away.
    if (host.current() == first_run_) {
        host.clear();
    }
    first_run_->hide();
    // Deletion waits for the event loop because create_first_species gets here from the screen's
    // own on_create, and the screen must outlive that callback. The pointer is reset at once, so a
    // later show builds a new screen.
    first_run_->deleteLater();
    first_run_ = nullptr;
}

void CollectionTabsController::report_created(const QString& name) {
    window_.statusbar().set_text(QStringLiteral("Espécie criada: ") + name);
}

// Needs the first-run screen to exist, as the name is read from its entry. A name of spaces only
// is trimmed to nothing and gets the warning, with the focus put back in the entry.
void CollectionTabsController::create_first_species() {
    QLineEdit* entry = first_run_->name_entry();
    const QString name = entry->text().trimmed();
    if (name.isEmpty()) {
        show_warning(interaction_, QStringLiteral("Configuração inicial"),
                     QStringLiteral("Indica o nome da primeira espécie."), &window_);
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto created = run_query(interaction_, &window_, [&] {
        return context_.collection_service().create_collection(name.toStdString());
    });
    // Without a created species the screen stays as it is, with the typed name still in it.
    if (!created) {
        return;
    }
    // The species becomes current before the tabs are rebuilt, because rebuild_tabs(true) selects
    // the tab of the current species.
    make_current(created->id);
    rebuild_tabs(true);
    window_.build_modules();
    select_collection_tab(created->id);
    // The screen goes before species_home is shown; the check on the host's current widget then
    // still finds it there.
    remove_first_run_screen();
    set_sidebar_mode();
    update_header();
    window_.show_module(ShellRole::species_home);
    report_created(QString::fromStdString(created->name));
}

void CollectionTabsController::create_species() {
    const auto answer =
        interaction_.ask_text(QStringLiteral("Nova espécie"),
                              QStringLiteral("Nome da nova aba/espécie:"), QString(), &window_);
    // Only an absent answer ends here. An empty text is passed on to the service like any other.
    if (!answer) {
        return;
    }
    const auto created = run_query(interaction_, &window_, [&] {
        return context_.collection_service().create_collection(answer->toStdString());
    });
    if (!created) {
        return;
    }
    // Here the rebuild selects "Geral" first. The species is then made current, and
    // select_collection_tab moves to its tab; on_tab_changed finds the id already current and does
    // not set it a second time.
    rebuild_tabs(false);
    make_current(created->id);
    window_.build_modules();
    select_collection_tab(created->id);
    // A species can also be added with the button while the first-run screen is open. That screen
    // then gives way to the species' home.
    if (first_run_) {
        remove_first_run_screen();
        window_.show_module(ShellRole::species_home);
    }
    set_sidebar_mode();
    update_header();
    report_created(QString::fromStdString(created->name));
}

void CollectionTabsController::delete_current_species() {
    if (!context_.current_collection_id()) {
        show_warning(interaction_, QStringLiteral("Apagar espécie"),
                     QStringLiteral("Escolhe primeiro uma aba de espécie."), &window_);
        return;
    }
    // A copy of the id, since the lookup, the question and the deletion must all speak of the same
    // species.
    const std::int64_t id = *context_.current_collection_id();
    const auto collection = run_query(
        interaction_, &window_, [&] { return context_.collection_service().get_collection(id); });
    if (!collection) {
        return;
    }
    // Two levels of absence: the outer optional is empty when the query failed, the inner one when
    // no species has this id.
    if (!*collection) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Espécie não encontrada."),
                   &window_);
        return;
    }
    if (!ask_confirm(interaction_,
                     delete_question(elide_in_message(QString::fromStdString((*collection)->name))),
                     {.title = QStringLiteral("Apagar espécie"),
                      .icon = QStringLiteral("warning"),
                      .parent = &window_,
                      .destroys_data = true})) {
        return;
    }
    const auto deleted = run_query(interaction_, &window_, [&] {
        return context_.collection_service().delete_collection(id);
    });
    if (!deleted) {
        return;
    }
    // Nothing is current until a species tab is chosen (no event: see make_current).
    make_current(std::nullopt);
    // The selection goes to "Geral", in line with no species being current any more.
    rebuild_tabs(false);
    tabs_.setCurrentIndex(0);
    set_sidebar_mode();
    update_header();
    window_.show_module(ShellRole::general_page);
    // The name comes from the deletion's own result, since the species can no longer be looked up.
    window_.statusbar().set_text(QStringLiteral("Espécie apagada: ") +
                                 QString::fromStdString(deleted->name));
}

}  // namespace plumaris::ui
