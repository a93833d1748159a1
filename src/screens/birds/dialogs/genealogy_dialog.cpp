#include "screens/birds/dialogs/genealogy_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/genealogy_canvas.h"
#include "store/database.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/theme.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

birds::GenealogyNode read_tree(AppContext& context, Interaction& interaction, QWidget* parent,
                               std::int64_t bird_id) {
    BirdService& birds = *context.bird_service;
    const birds::GenealogySource source{
        [&birds](std::int64_t id) { return birds.get_bird(id); },
        [&birds](std::int64_t id) { return birds.get_parents(id); }};
    auto tree = run_query(interaction, parent, [&] {
        // One connection for every read of the tree.
        return context.db->unit_of_work([&] { return birds::build_genealogy(source, bird_id); });
    });
    return tree ? std::move(*tree) : birds::GenealogyNode{};
}

}  // namespace

GenealogyDialog::GenealogyDialog(QWidget* parent, AppContext& context, Interaction& interaction,
                                 std::int64_t bird_id, OpenBird on_open)
    : QDialog(parent), on_open_(std::move(on_open)) {
    setObjectName(QStringLiteral("birds.genealogy"));
    setWindowTitle(QStringLiteral("Árvore genealógica"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(980, 560);
    attach_window_state(this, "genealogy_dialog", {}, QStringLiteral("1080x640"), true);
    tree_ = read_tree(context, interaction, this, bird_id);
    inbreeding_ = run_query(interaction, this, [&] {
                      return context.pedigree_service->bird_inbreeding(bird_id);
                  }).value_or(InbreedingReport{});

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(0);
    auto* top = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Árvore genealógica"), this);
    heading->setFont(ui_font(18, true));
    top->addWidget(heading);
    top->addStretch(1);
    auto* close_button = bird_widgets::action_button(this, QStringLiteral("Fechar"),
                                                     QStringLiteral("birds.genealogy.close"));
    connect(close_button, &QPushButton::clicked, this, guarded(this, [this] { reject(); }));
    top->addWidget(close_button);
    outer->addLayout(top);
    outer->addSpacing(12);
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    // The summary's texts are at most 260 wide: the tree takes the rest.
    body->addWidget(build_tree_group(), 3);
    body->addWidget(build_summary_group(), 1);
    outer->addLayout(body, 1);
}

QWidget* GenealogyDialog::build_tree_group() {
    QGroupBox* group = bird_widgets::group_box(this, QStringLiteral("Estrutura familiar"));
    // The tree is drawn at its smallest size at least; a smaller window scrolls it.
    auto* scroll = new QScrollArea(group);
    scroll->setObjectName(QStringLiteral("birds.genealogy.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    canvas_ = new GenealogyCanvas(nullptr);
    canvas_->on_open = [this](std::int64_t bird_id) { open_bird(bird_id); };
    scroll->setWidget(canvas_);
    set_fill_colour(scroll->viewport(), WHITE);
    canvas_->set_tree(&tree_);
    bird_widgets::layout_of(group)->addWidget(scroll, 1);
    return group;
}

QWidget* GenealogyDialog::build_summary_group() {
    QGroupBox* group = bird_widgets::group_box(this, QStringLiteral("Resumo / avisos"));
    QVBoxLayout* layout = bird_widgets::layout_of(group);
    auto* current =
        new QLabel(QStringLiteral("Ave atual: ") +
                       QString::fromStdString(birds::genealogy_label(tree_.bird, "Ave atual")),
                   group);
    current->setObjectName(QStringLiteral("birds.genealogy.current"));
    current->setWordWrap(true);
    current->setMaximumWidth(260);
    layout->addWidget(current);
    // The coefficient over every recorded ancestor, with how far the record reaches.
    auto* coi = new QLabel(QString::fromStdString(pedigree_text::coi_summary(inbreeding_)), group);
    coi->setObjectName(QStringLiteral("birds.genealogy.coi"));
    coi->setWordWrap(true);
    coi->setMaximumWidth(260);
    layout->addWidget(coi);
    if (const std::string broken = pedigree_text::inconsistency(inbreeding_); !broken.empty()) {
        layout->addWidget(bird_widgets::hint_label(group, QString::fromStdString(broken), 260));
    }
    layout->addWidget(bird_widgets::hint_label(
        group,
        QStringLiteral("Clique nos blocos da árvore para abrir diretamente a ficha dessa ave."),
        260));
    warnings_ = new QListWidget(group);
    warnings_->setObjectName(QStringLiteral("birds.genealogy.warnings"));
    warnings_->setWordWrap(true);
    warnings_->setMinimumHeight(14 * 18);
    auto lines = birds::genealogy_warnings(tree_);
    if (lines.empty()) {
        lines.emplace_back(birds::NO_GENEALOGY_WARNINGS);
    }
    for (const auto& line : lines) {
        warnings_->addItem(QString::fromStdString(line));
    }
    layout->addWidget(warnings_, 1);
    return group;
}

void GenealogyDialog::open_bird(std::int64_t bird_id) {
    // The window closes whatever the callback does.
    struct CloseAfter {
        GenealogyDialog* dialog;
        ~CloseAfter() { dialog->accept(); }
    } close_after{this};
    if (on_open_) {
        on_open_(bird_id);
    }
}

}  // namespace plumaris::ui
