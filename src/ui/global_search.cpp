/*
 * Connects the main window's search field, button and shortcut to the search dialog, and the
 * dialog's chosen result to the event bus. All three controls share one action that reads the
 * field when triggered. The dialog calls back with a result while it is still open; the result's
 * type then picks a module and an event from a fixed table, and the id goes with the event.
 */
#include "ui/global_search.h"

#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "app/app_context.h"
#include "store/event_bus.h"
#include "ui/application.h"
#include "ui/feedback.h"
#include "ui/flat_widgets.h"
#include "ui/global_search_dialog.h"
#include "ui/interaction.h"
#include "ui/module_registry.h"
#include "ui/theme.h"
#include "util/validation.h"

namespace plumaris::ui {

void open_global_search(QWidget* window, AppContext& context, Interaction& interaction,
                        const ModuleRegistry& modules, const QString& initial_query) {
    // No current collection and a collection id of 0 are treated alike.
    if (context.current_collection_id().value_or(0) == 0) {
        show_warning(interaction, QStringLiteral("Pesquisa global"),
                     QStringLiteral(
                         "Seleciona primeiro uma espécie para pesquisar aves, casais e posturas."),
                     window);
        return;
    }
    // The callback holds references to the context and the modules; that suffices because the
    // dialog lives on this stack frame and ends before they do.
    GlobalSearchDialog dialog(
        window, context,
        [&context, &modules](const search::SearchResult& result) {
            open_search_result(context, modules, result);
        },
        initial_query);
    interaction.run_dialog(dialog);
}

void open_search_result(AppContext& context, const ModuleRegistry& modules,
                        const search::SearchResult& result) {
    struct Route {
        const char* type;
        ShellRole module;
        const char* event;
    };
    static const Route routes[] = {
        {"ave", ShellRole::bird_records, events::OPEN_BIRD_DETAILS},
        {"casal", ShellRole::pair_sheets, events::OPEN_PAIR_DETAILS},
        {"postura", ShellRole::clutches, events::OPEN_CLUTCH_DETAILS},
    };
    // The table's types are in lower case, so "Ave" finds the "ave" route. A type without a route
    // emits nothing.
    const std::string type = validation::ascii_lower(result.type);
    for (const Route& route : routes) {
        if (type == route.type) {
            // The module is requested before the record, so the screen asked to open the record
            // has already been asked to show.
            context.event_bus().emit(events::SHOW_MODULE_REQUESTED, modules.key_of(route.module));
            context.event_bus().emit(route.event, result.id);
            return;
        }
    }
}

void add_global_search(QWidget* window, QBoxLayout* top_bar, AppContext& context,
                       Interaction& interaction, const ModuleRegistry& modules) {
    auto* field = new QLineEdit(window);
    field->setObjectName(QStringLiteral("search.top_field"));
    field->setFont(ui_font(10));
    field->setFixedWidth(char_width(field, 26) + 14);
    auto* button =
        make_flat_button(window, QStringLiteral("🔎 Pesquisa global"), FlatKind::Secondary);
    button->setObjectName(QStringLiteral("search.top_button"));
    top_bar->addSpacing(16);
    top_bar->addWidget(field, 0, Qt::AlignTop);
    top_bar->addSpacing(8);
    top_bar->addWidget(button, 0, Qt::AlignTop);

    // The references are kept for as long as the controls live, so context, interaction and
    // modules must outlive the window's use of them. The field is held by a QPointer because the
    // button and the shortcut don't depend on it: if it is gone, the search opens with an empty
    // text.
    auto open = [window, &context, &interaction, &modules, field = QPointer<QLineEdit>(field)] {
        open_global_search(window, context, interaction, modules,
                           field ? field->text() : QString());
    };
    QObject::connect(field, &QLineEdit::returnPressed, field, guarded(field, open));
    QObject::connect(button, &QPushButton::clicked, button, guarded(button, open));
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), window);
    shortcut->setObjectName(QStringLiteral("search.shortcut"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, guarded(window, open));
}

}  // namespace plumaris::ui
