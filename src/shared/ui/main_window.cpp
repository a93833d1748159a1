/*
 * Builds the main window and keeps its species tabs, sidebar, module area and status bar in step.
 * The first tab, "Geral", stands for no species; each other tab carries a collection id. Choosing
 * a tab runs on_tab_changed, which updates the context's current collection, the sidebar and the
 * header, and switches module if the current one does not suit the tab. Changes from elsewhere
 * arrive over the event bus and rebuild the tabs or the header. Until build_modules has run,
 * show_module and tell_settings do nothing, so the layout and tabs can be set up first.
 */
#include "shared/ui/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "config.h"
#include "core/app_context.h"
#include "core/event_bus.h"
#include "core/paths.h"
#include "services/collection_service.h"
#include "shared/ui/application.h"
#include "shared/ui/event_links.h"
#include "shared/ui/first_run_screen.h"
#include "shared/ui/flat_widgets.h"
#include "shared/ui/global_search.h"
#include "shared/ui/module_host.h"
#include "shared/ui/palette.h"
#include "shared/ui/sidebar.h"
#include "shared/ui/statusbar.h"
#include "shared/ui/window_state.h"
#include "version.h"

namespace plumaris::ui {

namespace {

// show_module admits only "geral" and "settings" on the Geral tab, so a further key here would
// need admitting there too, or its button would lead back to "geral".
const std::vector<std::string> GERAL_MODE_BUTTONS{"settings"};
const std::vector<std::string> SPECIES_MODE_BUTTONS{"dashboard", "birds",    "pairs",
                                                    "births",    "expenses", "settings"};

const QString NO_SPECIES = QStringLiteral("Sem espécie");

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString status_name(const std::string& key) {
    // A module without a status name of its own, or an unknown one, appears under its key.
    const ModuleInfo* info = find_module_info(key);
    return info && info->status_name ? QString::fromUtf8(info->status_name) : qs(key);
}

}  // namespace

MainWindow::MainWindow(AppContext& context, Interaction& interaction, ModuleRegistry modules)
    : context_(context), interaction_(interaction), registry_(std::move(modules)) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(
        QStringLiteral("%1 v%2").arg(QLatin1String(WINDOW_TITLE), QLatin1String(APP_VERSION)));
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    setMinimumSize(1100, 680);
    load_icons();
    attach_window_state(this, "main_window", {}, QLatin1String(WINDOW_SIZE), true);

    build_layout();
    subscribe_events();

    // The program starts on Geral even if the context already has a current collection. The
    // show_module call this leads to has no effect yet, as no module is built.
    rebuild_tabs(false);
    set_sidebar_mode();
    update_header();

    // With no collection at all, the modules stay unbuilt and the first-run screen is shown
    // instead.
    if (!context_.collection_service->list_collections().empty()) {
        build_modules();
        tabs_->setCurrentIndex(0);
        update_header();  // now the settings view is told too
        later(50, this, [this] { show_module("geral"); });
    } else {
        later(80, this, [this] { show_first_run_screen(); });
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::load_icons() {
    // A missing or unreadable icon leaves the platform's.
    const auto icons = app_paths().ASSETS_DIR / "icons";
    const QString ico = qs((icons / "plumaris_app_icon.ico").string());
    const QString png = qs((icons / "plumaris_app_icon.png").string());
    if (QFileInfo::exists(ico)) {
        QIcon icon(ico);
        if (!icon.isNull()) {
            QApplication::setWindowIcon(icon);
        }
    }
    // Comes after the .ico file so that a readable .png replaces it as the application's icon.
    if (QFileInfo::exists(png)) {
        QIcon icon(png);
        if (!icon.isNull()) {
            QApplication::setWindowIcon(icon);
            setWindowIcon(icon);
        }
    }
}

void MainWindow::build_layout() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color(PALETTE.bg));
    setPalette(pal);
    setAutoFillBackground(true);

    // The top bar spans both columns; below it the sidebar keeps its own width and the main area
    // takes all spare space.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(build_top_bar(), 0, 0, 1, 2);
    sidebar_ = new Sidebar(this);
    grid->addWidget(sidebar_, 1, 0);
    grid->addWidget(build_main_area(), 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // Has to follow the creation of sidebar_, which receives the buttons.
    add_sidebar_buttons();
}

QWidget* MainWindow::build_top_bar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("main.top_bar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);

    auto* notebook = new QWidget(bar);
    auto* notebook_layout = new QVBoxLayout(notebook);
    notebook_layout->setContentsMargins(0, 0, 0, 0);
    notebook_layout->setSpacing(0);
    tabs_ = new QTabBar(notebook);
    tabs_->setObjectName(QStringLiteral("main.species_tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    notebook_layout->addWidget(tabs_);
    notebook_layout->addSpacing(34);  // the notebook's page area, always empty
    row->addWidget(notebook, 1, Qt::AlignTop);
    connect(tabs_, &QTabBar::currentChanged, this, guarded(this, [this] {
                // Removing and adding tabs also emits currentChanged. Without the flag,
                // rebuild_tabs would switch collections and modules for selections that exist only
                // halfway through.
                if (!rebuilding_tabs_) {
                    on_tab_changed();
                }
            }));

    row->addSpacing(10);
    new_species_ = make_flat_button(bar, QStringLiteral("➕ Nova espécie"), FlatKind::Primary, 16,
                                    [this] { create_species(); });
    new_species_->setObjectName(QStringLiteral("main.new_species"));
    row->addWidget(new_species_, 0, Qt::AlignTop);
    row->addSpacing(10);
    delete_species_ = make_flat_button(bar, QStringLiteral("🗑️ Apagar espécie"),
                                       FlatKind::Danger, 16, [this] { delete_current_species(); });
    delete_species_->setObjectName(QStringLiteral("main.delete_species"));
    row->addWidget(delete_species_, 0, Qt::AlignTop);
    add_global_search(this, row, context_, interaction_);
    return bar;
}

QWidget* MainWindow::build_main_area() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("main.area"));
    auto* column = new QVBoxLayout(area);
    // 10 pixels inside at the top and bottom, and a gap of 10 to the window's right
    // and bottom edges; the module views stand right beside the sidebar.
    column->setContentsMargins(0, 10, 10, 10 + 10);
    column->setSpacing(0);
    host_ = new ModuleHost(area);
    column->addWidget(host_, 1);
    column->addSpacing(8);
    statusbar_ = new StatusBar(area);
    column->addWidget(statusbar_);
    return area;
}

void MainWindow::add_sidebar_buttons() {
    for (const auto& info : module_catalogue()) {
        // A module gets a button only if it has a sidebar label and its factory is registered, so
        // no button leads to a view that cannot be built.
        if (info.sidebar_label && registry_.contains(info.key)) {
            const std::string key = info.key;
            sidebar_->add_module_button(key, QString::fromUtf8(info.sidebar_label),
                                        [this, key] { show_module(key); });
        }
    }
}

void MainWindow::subscribe_events() {
    EventBus& bus = *context_.event_bus;
    subscribe(bus, events::COLLECTIONS_CHANGED, this, [this](const EventPayload&) {
        // rebuild_tabs runs on_tab_changed only if the selection changed. The two calls after it
        // refresh the sidebar and title in the other case too, as when the selected species was
        // renamed.
        rebuild_tabs(true);
        set_sidebar_mode();
        update_header();
    });
    subscribe(bus, events::COLLECTION_CHANGED, this,
              [this](const EventPayload&) { update_header(); });
    subscribe(bus, events::SHOW_MODULE_REQUESTED, this, [this](const EventPayload& payload) {
        try {
            // A payload that is not a string is ignored.
            if (const auto* key = std::get_if<std::string>(&payload)) {
                show_module(*key);
            }
        } catch (...) {
            // A module that cannot be shown on request leaves the current one.
        }
    });
}

std::optional<std::int64_t> MainWindow::tab_collection_id(int index) const {
    const QVariant tab_data = tabs_->tabData(index);
    // Geral is added without data, so it yields no id, and so does an index with no tab.
    if (!tab_data.isValid()) {
        return std::nullopt;
    }
    return tab_data.toLongLong();
}

bool MainWindow::geral_selected() const {
    // Index 0 is Geral and -1 means there is no tab; both count as having no species selected.
    return tabs_->currentIndex() <= 0;
}

MainWindow::TabIdentity MainWindow::selected_tab() const {
    if (tabs_->currentIndex() < 0) {
        return std::nullopt;
    }
    return tab_collection_id(tabs_->currentIndex());
}

void MainWindow::rebuild_tabs(bool choose_selection) {
    // Taken before the tabs are removed, to be compared with the selection after the rebuild.
    const TabIdentity before = selected_tab();
    rebuilding_tabs_ = true;
    while (tabs_->count() > 0) {
        tabs_->removeTab(0);
    }
    tabs_->addTab(QStringLiteral("Geral"));
    // Stays 0, for Geral, if the current collection is not in the list. With ids 3, 7 and 9 and 7
    // current, the tabs after Geral have indexes 1 to 3 and index 2 is selected.
    int current_index = 0;
    for (const auto& collection : context_.collection_service->list_collections()) {
        int index = tabs_->addTab(escape_mnemonic(qs(collection.name)));
        tabs_->setTabData(index, QVariant::fromValue<qlonglong>(*collection.id));
        if (collection.id == context_.current_collection_id) {
            current_index = index;
        }
    }
    tabs_->setCurrentIndex(choose_selection ? current_index : 0);
    rebuilding_tabs_ = false;
    update_header();
    // Compares ids rather than indexes: a species that merely moved along the bar is no change,
    // while another one at the same index is. The signals were suppressed above, so the handler is
    // called directly.
    if (selected_tab() != before) {
        on_tab_changed();
    }
}

void MainWindow::select_collection_tab(std::optional<std::int64_t> collection_id) {
    for (int index = 0; index < tabs_->count(); ++index) {
        // No id matches Geral, which is how a caller selects it. An id without a tab leaves the
        // selection alone.
        if (tab_collection_id(index) == collection_id) {
            tabs_->setCurrentIndex(index);
            return;
        }
    }
}

void MainWindow::on_tab_changed() {
    // Going to Geral leaves the context's current collection as it was; only the window's mode
    // changes.
    if (geral_selected()) {
        set_sidebar_mode();
        update_header();
        show_module("geral");
        return;
    }
    const auto id = tab_collection_id(tabs_->currentIndex());
    // After a rebuild that followed the context, the tab's id is already the current one and is
    // not set again.
    if (id != context_.current_collection_id) {
        context_.set_current_collection(*id);
    }
    set_sidebar_mode();
    update_header();
    // Moving from one species to another keeps the open module, such as "pairs"; only "geral",
    // which has no place on a species tab, is replaced.
    if (current_module_key_ == "geral") {
        show_module("dashboard");
    }
}

void MainWindow::set_sidebar_mode() {
    const bool geral = geral_selected();
    sidebar_->show_only(geral ? GERAL_MODE_BUTTONS : SPECIES_MODE_BUTTONS);
    delete_species_->setVisible(!geral);
    sidebar_->recolor(current_module_key_);
}

std::optional<QString> MainWindow::current_collection_name() {
    // No name comes back either when no collection is current or when the service does not find
    // its id; callers then show NO_SPECIES.
    if (!context_.current_collection_id) {
        return std::nullopt;
    }
    auto collection = context_.collection_service->get_collection(*context_.current_collection_id);
    if (!collection) {
        return std::nullopt;
    }
    return qs(collection->name);
}

void MainWindow::update_header() {
    if (geral_selected()) {
        sidebar_->set_title(QStringLiteral("Geral"));
        // The settings view is told of no species on Geral, even though the context may still hold
        // a current one.
        tell_settings(std::nullopt);
        return;
    }
    const std::optional<QString> name = current_collection_name();
    sidebar_->set_title(QStringLiteral("Plumaris • ") + name.value_or(NO_SPECIES));
    tell_settings(name);
}

void MainWindow::tell_settings(const std::optional<QString>& name) {
    if (!modules_loaded_) {
        return;
    }
    // The cast gives null both for a missing settings module and for a view without this
    // interface, so either is skipped.
    if (auto* display = dynamic_cast<CurrentSpeciesDisplay*>(module_view("settings"))) {
        display->set_current_collection_name(name);
    }
}

void MainWindow::show_module(const std::string& requested) {
    if (!modules_loaded_) {
        return;
    }
    // Fits the request to the selected tab: "birds" on Geral becomes "geral", and "geral" on a
    // species tab becomes "dashboard". "settings" passes on both.
    std::string key = requested;
    if (geral_selected()) {
        if (key != "geral" && key != "settings") {
            key = "geral";
        }
    } else if (key == "geral") {
        key = "dashboard";
    }
    QWidget* view = module_view(key);
    // Leaves before anything is changed, so current_module_key_ goes on naming the view that is
    // really shown.
    if (!view) {
        return;
    }
    host_->show(view);
    current_module_key_ = key;
    sidebar_->recolor(current_module_key_);
    if (key == "geral") {
        sidebar_->set_title(QStringLiteral("Geral"));
    } else {
        update_header();
    }
    const QString tab =
        geral_selected() ? QStringLiteral("Geral") : current_collection_name().value_or(NO_SPECIES);
    // Both values go into one arg call, which fills the places at once; with chained calls, a
    // species name containing "%2" would be altered.
    statusbar_->set_text(QStringLiteral("Módulo ativo: %1 | Aba: %2").arg(status_name(key), tab));
}

QWidget* MainWindow::module_view(const std::string& key) const {
    auto it = modules_.find(key);
    return it == modules_.end() ? nullptr : it->second;
}

QObject* MainWindow::module_controller(const std::string& key) const {
    auto it = controller_by_key_.find(key);
    return it == controller_by_key_.end() ? nullptr : it->second;
}

void MainWindow::build_modules() {
    if (modules_loaded_) {
        return;
    }
    // Holds references to the host and status bar, so build_layout must have created both.
    ModuleEnv env{*host_, context_, *statusbar_, interaction_};
    for (const BuildStep& step : module_build_order()) {
        const ModuleFactory* factory = registry_.find(step.key);
        if (!factory) {
            continue;
        }
        if (!step.controller) {
            QWidget* view = factory->create_view(env);
            // Stays hidden until show_module hands it to the host.
            view->hide();
            modules_[step.key] = view;
        } else if (factory->create_controller) {
            // A controller needs its module's view, so the view's step must come earlier in the
            // build order; otherwise at() throws.
            auto controller = factory->create_controller(env, modules_.at(step.key));
            if (controller) {
                // controllers_ owns the controller, and the map only points to it. The pointer is
                // taken before the move, which would leave the local one null.
                controller_by_key_[step.key] = controller.get();
                controllers_.push_back(std::move(controller));
            }
        }
    }
    // Set last, so a request to show a module while the views are being built has no effect.
    modules_loaded_ = true;
}

// Climbs the parents, crossing window borders, so a dialog opened over the main window finds it
// too. Without a main window above it, the widget's own window goes instead, and a null widget
// does nothing. deleteLater waits for the event loop, so a click handler inside the window can
// finish before the window is destroyed.
void close_program(QWidget* any_widget) {
    for (QWidget* w = any_widget; w; w = w->parentWidget()) {
        if (auto* main = dynamic_cast<MainWindow*>(w)) {
            main->deleteLater();
            return;
        }
    }
    if (any_widget) {
        any_widget->window()->deleteLater();
    }
}

}  // namespace plumaris::ui
