/*
 * Assembles the program's window and decides which module fills it. The constructor lays out the
 * bars and subscribes to events, but the module views and controllers come later from
 * build_modules; until then show_module does nothing. Sidebar clicks and show-module events both
 * end in show_module, which adjusts the key to the selected tab, looks the view up in modules_ and
 * passes it to the host, then brings the current key, sidebar and status text into line.
 * controllers_ owns the controllers, while controller_by_key_ only points to them for lookups such
 * as those of the navigation routes.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "store/event_bus.h"
#include "ui/application.h"
#include "ui/close_handler.h"
#include "ui/collection_tab_list.h"
#include "ui/collection_tabs_controller.h"
#include "ui/event_links.h"
#include "ui/flat_widgets.h"
#include "ui/global_search.h"
#include "ui/module_host.h"
#include "ui/path_text.h"
#include "ui/sidebar.h"
#include "ui/statusbar.h"
#include "ui/window_state.h"
#include "util/config.h"
#include "util/logging.h"
#include "util/paths.h"
#include "util/version.h"

namespace plumaris::ui {

namespace {

// The sidebar's buttons of each tab, in its order: on "Geral" those of the
// screens it shows besides its own page (the settings), on a species tab every
// button.
std::vector<std::string> sidebar_keys(const ModuleRegistry& modules, bool geral) {
    std::vector<std::string> keys;
    for (const Module* module : modules.by_place()) {
        const ModuleInfo& info = module->info;
        if (info.sidebar_label && (!geral || info.role == ShellRole::settings)) {
            keys.emplace_back(info.key);
        }
    }
    return keys;
}

}  // namespace

// build_layout has to run before the tabs controller is made, since it creates the tab bar and the
// two species buttons that are passed by reference here.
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
    // The species tabs subscribe first, then "show_module_requested": the window's
    // own subscriptions come before those of the modules.
    species_ = new CollectionTabsController(*this, *tabs_, *new_species_, *delete_species_,
                                            context_, interaction_);
    subscribe_show_module();
    add_close_check(this, [this] { return settle_unsaved_edits(); });
    species_->start();
}

// Asks the controllers in the order they were built and stops at the first that refuses. Those
// before it have already settled their data by then, even though the window stays open.
// Controllers that don't implement UnsavedEdits are passed over by the cast.
bool MainWindow::settle_unsaved_edits() {
    for (const auto& controller : controllers_) {
        auto* edits = dynamic_cast<UnsavedEdits*>(controller.get());
        if (edits && !edits->settle_before_close()) {
            return false;
        }
    }
    return true;
}

// The members are destroyed before QWidget deletes its child widgets, so the controllers go while
// the views they were created with are still there.
MainWindow::~MainWindow() = default;

void MainWindow::load_icons() {
    // A missing or unreadable icon leaves the platform's.
    const auto icons = app_paths().ASSETS_DIR / "icons";
    const QString ico = to_qstring(icons / "plumaris_app_icon.ico");
    const QString png = to_qstring(icons / "plumaris_app_icon.png");
    if (QFileInfo::exists(ico)) {
        QIcon icon(ico);
        if (!icon.isNull()) {
            QApplication::setWindowIcon(icon);
        }
    }
    // The PNG comes second and so replaces the ICO as the application icon when both load; it is
    // also set on the window itself.
    if (QFileInfo::exists(png)) {
        QIcon icon(png);
        if (!icon.isNull()) {
            QApplication::setWindowIcon(icon);
            setWindowIcon(icon);
        }
    }
}

void MainWindow::build_layout() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(build_top_bar(), 0, 0, 1, 2);
    sidebar_ = new Sidebar(this);
    grid->addWidget(sidebar_, 1, 0);
    grid->addWidget(build_main_area(), 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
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
    tabs_->setElideMode(Qt::ElideNone);  // long names are cut when the tab is made
    auto* tabs_row = new QHBoxLayout;
    tabs_row->setContentsMargins(0, 0, 0, 0);
    tabs_row->setSpacing(4);
    // The list button right after the last tab; the tabs give way when room is short.
    tabs_row->addWidget(tabs_);
    tabs_row->addWidget(make_collection_tab_list(notebook, tabs_));
    tabs_row->addStretch(1);
    notebook_layout->addLayout(tabs_row);
    notebook_layout->addSpacing(34);  // the notebook's page area, always empty
    row->addWidget(notebook, 1, Qt::AlignTop);

    row->addSpacing(10);
    new_species_ = make_flat_button(bar, QStringLiteral("➕ Nova espécie"), FlatKind::Primary, 16);
    new_species_->setObjectName(QStringLiteral("main.new_species"));
    row->addWidget(new_species_, 0, Qt::AlignTop);
    row->addSpacing(10);
    delete_species_ =
        make_flat_button(bar, QStringLiteral("🗑️ Apagar espécie"), FlatKind::Danger, 16);
    delete_species_->setObjectName(QStringLiteral("main.delete_species"));
    row->addWidget(delete_species_, 0, Qt::AlignTop);
    add_global_search(this, row, context_, interaction_, registry_);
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
    // Below a page's own minimum (a small or scaled screen) the page scrolls, and
    // the status bar stays in sight under it.
    auto* pages = new QScrollArea(area);
    pages->setObjectName(QStringLiteral("main.page_scroll"));
    pages->setFrameShape(QFrame::NoFrame);
    // Without this the host would stay at its own size hint instead of filling the scroll area.
    pages->setWidgetResizable(true);
    host_ = new ModuleHost(pages);
    pages->setWidget(host_);
    column->addWidget(pages, 1);
    column->addSpacing(8);
    statusbar_ = new StatusBar(area);
    column->addWidget(statusbar_);
    return area;
}

QString MainWindow::status_name(const std::string& key) const {
    const Module* module = registry_.find(key);
    return module && module->info.status_name ? QString::fromUtf8(module->info.status_name)
                                              : QString::fromStdString(key);
}

void MainWindow::add_sidebar_buttons() {
    for (const Module* module : registry_.by_place()) {
        const ModuleInfo& info = module->info;
        // contains also demands a view factory, so a registered module that has only a label gets
        // no button.
        if (info.sidebar_label && registry_.contains(info.key)) {
            const std::string key = info.key;
            sidebar_->add_module_button(key, QString::fromUtf8(info.sidebar_label),
                                        [this, key] { show_module(key); });
        }
    }
}

void MainWindow::subscribe_show_module() {
    subscribe(context_.event_bus(), events::SHOW_MODULE_REQUESTED, this,
              [this](const EventPayload& payload) {
                  // get_if yields null when the payload holds another type; such an event is
                  // dropped without a log entry.
                  const auto* key = std::get_if<std::string>(&payload);
                  if (!key) {
                      return;
                  }
                  try {
                      show_module(*key);
                  } catch (...) {
                      // The module shown stays; the requester goes on with its own step.
                      logging::log_exception(logging::UI_SOURCE,
                                             "Falha ao mostrar o módulo pedido '" + *key + "'",
                                             std::current_exception());
                  }
              });
}

void MainWindow::set_sidebar_mode(bool geral) {
    sidebar_->show_only(sidebar_keys(registry_, geral));
    sidebar_->recolor(current_module_key_);
}

// The selected tab limits what may be shown. On "Geral" only the general page and the settings
// pass unchanged, so a request for the clutches screen becomes the general page; on a species tab
// a request for the general page becomes the species home and other keys stay as asked.
void MainWindow::show_module(const std::string& requested) {
    if (!modules_loaded_) {
        return;
    }
    const bool geral = species_->geral_selected();
    std::string key = requested;
    const std::string general_page = registry_.key_of(ShellRole::general_page);
    if (geral) {
        if (key != general_page && key != registry_.key_of(ShellRole::settings)) {
            key = general_page;
        }
    } else if (key == general_page) {
        key = registry_.key_of(ShellRole::species_home);
    }
    QWidget* view = module_view(key);
    // No view for the key: leaving here, before anything is changed, keeps the module shown, its
    // sidebar colour and the status text in agreement.
    if (!view) {
        return;
    }
    host_->show(view);
    current_module_key_ = key;
    sidebar_->recolor(current_module_key_);
    species_->update_header();
    const QString tab =
        geral ? QStringLiteral("Geral")
              : species_->current_collection_name().value_or(QStringLiteral("Sem espécie"));
    // The two-argument arg fills both places in one pass, so a species name containing "%1" is not
    // substituted again.
    statusbar_->set_text(QStringLiteral("Módulo ativo: %1 | Aba: %2").arg(status_name(key), tab));
}

// Does not depend on modules_loaded_, so it works before build_modules. With the key reset, the
// sidebar is recoloured for no module, while the status text stays as it was.
void MainWindow::show_outside_modules(QWidget* screen) {
    host_->clear();
    current_module_key_.reset();
    host_->show(screen);
    sidebar_->recolor(current_module_key_);
}

QWidget* MainWindow::module_view(const std::string& key) const {
    auto it = modules_.find(key);
    return it == modules_.end() ? nullptr : it->second;
}

// Null for a module that has a view but no controller, as well as for an unknown key; the
// controller stays owned by controllers_.
QObject* MainWindow::module_controller(const std::string& key) const {
    auto it = controller_by_key_.find(key);
    return it == controller_by_key_.end() ? nullptr : it->second;
}

// Follows the registry's build order, in which a module's view precedes its controller; at()
// relies on that to find the view it hands over. Once the modules are loaded a further call
// returns at once, so neither the screens nor the navigation subscriptions are doubled.
void MainWindow::build_modules() {
    if (modules_loaded_) {
        return;
    }
    ModuleEnv env{*host_, context_, *statusbar_, interaction_};
    for (const BuildStep& step : registry_.build_order()) {
        const ModuleFactory* factory = &registry_.find(step.key)->factory;
        if (!step.controller) {
            QWidget* view = factory->create_view(env);
            view->hide();
            modules_[step.key] = view;
        } else if (factory->create_controller) {
            auto controller = factory->create_controller(env, modules_.at(step.key));
            if (controller) {
                // The raw pointer is taken before the move; moving the unique_ptr changes its
                // owner, not the controller's address.
                controller_by_key_[step.key] = controller.get();
                controllers_.push_back(std::move(controller));
            }
        }
    }
    modules_loaded_ = true;
    subscribe_navigation();
}

// Climbs the parents rather than asking window(), which would stop at a dialog opened over the
// main window. deleteLater puts the destruction off until control is back in the event loop, so a
// handler running inside the window can finish first. Without a main window above it, the widget's
// own top-level window goes instead; null does nothing.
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
