/*
 * Keeps the species tabs, the current species in the context, the sidebar and the header in step.
 * Tab choices go through on_tab_changed, while changes in the list of species go through
 * rebuild_tabs, which refills the bar from the service. During a refill the flag rebuilding_tabs_
 * silences the bar's signal, and on_tab_changed is called afterwards only if another tab ended up
 * selected. The constructor just connects things; start fills the bar and schedules the first
 * page.
 */
#include "ui/collection_tabs_controller.h"

#include <QPushButton>
#include <QTabBar>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "store/event_bus.h"
#include "ui/application.h"
#include "ui/elided_text.h"
#include "ui/event_links.h"
#include "ui/flat_widgets.h"
#include "ui/main_window.h"
#include "ui/module_registry.h"
#include "ui/sidebar.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

// A tab's label is cut beyond this width (its tooltip holds the whole name).
constexpr int MAX_TAB_TEXT_WIDTH = 240;

const QString NO_SPECIES = QStringLiteral("Sem espécie");

}  // namespace

CollectionTabsController::CollectionTabsController(MainWindow& window, QTabBar& tabs,
                                                   QPushButton& new_species,
                                                   QPushButton& delete_species, AppContext& context,
                                                   Interaction& interaction)
    : QObject(&window),
      window_(window),
      tabs_(tabs),
      delete_species_(delete_species),
      context_(context),
      interaction_(interaction) {
    connect(&tabs_, &QTabBar::currentChanged, this, guarded(this, [this] {
        // Removing and adding tabs emits currentChanged for passing states; reacting to them would
        // switch species in the middle of a rebuild.
        if (!rebuilding_tabs_) {
            on_tab_changed();
        }
    }));
    // currentChanged stays silent when the selected tab is clicked again, so that case needs this
    // second signal.
    connect(&tabs_, &QTabBar::tabBarClicked, this,
            guarded(this, [this](int index) { on_tab_clicked(index); }));
    connect(&new_species, &QPushButton::clicked, this, guarded(this, [this] { create_species(); }));
    connect(&delete_species_, &QPushButton::clicked, this,
            guarded(this, [this] { delete_current_species(); }));
    subscribe_events();
}

void CollectionTabsController::start() {
    rebuild_tabs(false);
    set_sidebar_mode();
    update_header();
    // The first update_header above could set only the sidebar title, since it stops early while
    // the modules are not loaded.
    if (!context_.collection_service().list_collections().empty()) {
        window_.build_modules();
        tabs_.setCurrentIndex(0);
        update_header();  // now the settings page is told too
        later(50, this, [this] { window_.show_module(ShellRole::general_page); });
    } else {
        later(80, this, [this] { show_first_run_screen(); });
    }
}

void CollectionTabsController::make_current(std::optional<std::int64_t> collection_id) {
    context_.set_current_collection(collection_id);
}

void CollectionTabsController::subscribe_events() {
    EventBus& bus = context_.event_bus();
    // The current species keeps its tab selected if it is still listed; otherwise the selection
    // falls back to "Geral".
    subscribe(bus, events::COLLECTIONS_CHANGED, this, [this](const EventPayload&) {
        rebuild_tabs(true);
        set_sidebar_mode();
        update_header();
    });
    subscribe(bus, events::COLLECTION_CHANGED, this,
              [this](const EventPayload&) { update_header(); });
}

std::optional<std::int64_t> CollectionTabsController::tab_collection_id(int index) const {
    const QVariant tab_data = tabs_.tabData(index);
    // Only species tabs carry data, so an invalid value means "Geral", or an index outside the
    // bar.
    if (!tab_data.isValid()) {
        return std::nullopt;
    }
    return tab_data.toLongLong();
}

bool CollectionTabsController::geral_selected() const {
    // An empty bar has index -1 and counts as "Geral" too.
    return tabs_.currentIndex() <= 0;
}

CollectionTabsController::TabIdentity CollectionTabsController::selected_tab() const {
    if (tabs_.currentIndex() < 0) {
        return std::nullopt;
    }
    // The returned optional is wrapped in an outer one, so "Geral" is a present value with nothing
    // inside and differs from the empty bar above.
    return tab_collection_id(tabs_.currentIndex());
}

// Refills the bar and selects the current species' tab, or "Geral" when choose_selection is false.
// With species 3 and 7 in the list and 7 current, the tabs are "Geral", 3 and 7: current_index
// becomes 3 - 1 = 2, so true selects index 2 and false index 0.
void CollectionTabsController::rebuild_tabs(bool choose_selection) {
    // Must be read before the tabs are removed, as it is compared with the new selection at the
    // end.
    const TabIdentity before = selected_tab();
    rebuilding_tabs_ = true;
    while (tabs_.count() > 0) {
        tabs_.removeTab(0);
    }
    tabs_.addTab(QStringLiteral("Geral"));
    int current_index = 0;
    for (const auto& collection : context_.collection_service().list_collections()) {
        add_species_tab(qs(collection.name), *collection.id);
        if (collection.id == context_.current_collection_id()) {
            current_index = tabs_.count() - 1;
        }
    }
    tabs_.setCurrentIndex(choose_selection ? current_index : 0);
    rebuilding_tabs_ = false;
    update_header();
    // Compares species, not positions: after a deletion the same index can belong to another
    // species, and a species can move to another index without being changed.
    if (selected_tab() != before) {
        on_tab_changed();
    }
}

void CollectionTabsController::add_species_tab(const QString& name, std::int64_t collection_id) {
    const QString shown = elide_text(name, tabs_.font(), MAX_TAB_TEXT_WIDTH);
    const int index = tabs_.addTab(escape_mnemonic(shown));
    // The id is kept as tab data because the label may be cut and escaped, and so cannot identify
    // the species.
    tabs_.setTabData(index, QVariant::fromValue<qlonglong>(collection_id));
    if (shown != name) {
        tabs_.setTabToolTip(index, name);
    }
}

// An absent id matches the "Geral" tab. An id without a tab leaves the selection alone.
void CollectionTabsController::select_collection_tab(std::optional<std::int64_t> collection_id) {
    for (int index = 0; index < tabs_.count(); ++index) {
        if (tab_collection_id(index) == collection_id) {
            tabs_.setCurrentIndex(index);
            return;
        }
    }
}

void CollectionTabsController::on_tab_changed() {
    // Choosing "Geral" does not reset the current species; it stays in the context for the
    // exports.
    if (geral_selected()) {
        set_sidebar_mode();
        update_header();
        window_.show_module(ShellRole::general_page);
        return;
    }
    const auto id = tab_collection_id(tabs_.currentIndex());
    // Setting the same species again is skipped, so callers may make it current before selecting
    // its tab.
    if (id != context_.current_collection_id()) {
        make_current(id);
    }
    set_sidebar_mode();
    update_header();
    // Only the general page is replaced by the species' home. On another module the user stays
    // there and just changes species.
    if (window_.current_module_key() == window_.modules().key_of(ShellRole::general_page)) {
        window_.show_module(ShellRole::species_home);
    }
}

// A click on "Geral" while it is selected already (after "⚙️ Definições", say)
// brings the general page back; the selection itself does not change.
void CollectionTabsController::on_tab_clicked(int index) {
    if (index == 0 && tabs_.currentIndex() == 0) {
        window_.show_module(ShellRole::general_page);
    }
}

void CollectionTabsController::set_sidebar_mode() {
    const bool geral = geral_selected();
    window_.set_sidebar_mode(geral);
    delete_species_.setVisible(!geral);
}

std::optional<QString> CollectionTabsController::current_collection_name() const {
    if (!context_.current_collection_id()) {
        return std::nullopt;
    }
    auto collection =
        context_.collection_service().get_collection(*context_.current_collection_id());
    if (!collection) {
        return std::nullopt;
    }
    return qs(collection->name);
}

void CollectionTabsController::update_header() {
    // The exports of the settings page write the current species, also on "Geral".
    const std::optional<QString> current = current_collection_name();
    const bool geral = geral_selected();
    window_.sidebar().set_title(geral
                                    ? QStringLiteral("Geral")
                                    : QStringLiteral("Plumaris • ") + current.value_or(NO_SPECIES));
    if (!window_.modules_loaded()) {
        return;
    }
    // The cast gives null if there is no settings view or it does not show the species; the update
    // is then skipped.
    if (auto* display = dynamic_cast<CurrentSpeciesDisplay*>(
            window_.module_view(window_.modules().key_of(ShellRole::settings)))) {
        // On "Geral" the page shows no species, yet its exports still get the current one's name.
        display->set_current_collection_name(geral ? std::nullopt : current);
        display->set_export_species_name(current);
    }
}

}  // namespace plumaris::ui
