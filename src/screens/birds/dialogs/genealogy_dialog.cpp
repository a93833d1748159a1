/*
 * Shows a bird's family tree beside a summary with the coefficient, an inconsistency notice and
 * the warnings. The constructor builds both groups, whose widgets show_tree() fills, and then
 * calls it with empty data; a later call replaces the tree and the texts together. The dialog owns
 * the tree, and the canvas gets a pointer to it. A click on a box travels from the canvas to
 * open_bird(), which runs the caller's callback and accepts the dialog, while the close button
 * rejects it.
 */
#include "screens/birds/dialogs/genealogy_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "domain/pedigree/pedigree_service.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/genealogy_canvas.h"
#include "ui/application.h"
#include "ui/palette.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"

namespace plumaris::ui {

GenealogyDialog::GenealogyDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("birds.genealogy"));
    setWindowTitle(QStringLiteral("Árvore genealógica"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(980, 560);
    attach_window_state(this, "genealogy_dialog", {}, QStringLiteral("1080x640"), true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(0);
    auto* top = new QHBoxLayout;
    QLabel* heading = font_label(this, QStringLiteral("Árvore genealógica"), 18, true);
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
    // Must follow both group builders, because show_tree() uses the canvas, labels and list they
    // create. Until a real tree arrives the window shows its state without data.
    show_tree({}, {});
}

QWidget* GenealogyDialog::build_tree_group() {
    QGroupBox* group = bird_widgets::group_box(this, QStringLiteral("Estrutura familiar"));
    // The tree is drawn at its smallest size at least; a smaller window scrolls it.
    auto* scroll = new QScrollArea(group);
    scroll->setObjectName(QStringLiteral("birds.genealogy.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the canvas grow with the window; otherwise it would keep its own size inside a larger
    // viewport.
    scroll->setWidgetResizable(true);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    canvas_ = new GenealogyCanvas(nullptr);
    canvas_->on_open = [this](std::int64_t bird_id) { open_bird(bird_id); };
    scroll->setWidget(canvas_);
    set_fill_colour(scroll->viewport(), WHITE);
    bird_widgets::layout_of(group)->addWidget(scroll, 1);
    return group;
}

QWidget* GenealogyDialog::build_summary_group() {
    QGroupBox* group = bird_widgets::group_box(this, QStringLiteral("Resumo / avisos"));
    QVBoxLayout* layout = bird_widgets::layout_of(group);
    current_ = new QLabel(group);
    current_->setObjectName(QStringLiteral("birds.genealogy.current"));
    current_->setWordWrap(true);
    current_->setMaximumWidth(260);
    layout->addWidget(current_);
    // The coefficient over every recorded ancestor, with how far the record reaches.
    coi_ = new QLabel(group);
    coi_->setObjectName(QStringLiteral("birds.genealogy.coi"));
    coi_->setWordWrap(true);
    coi_->setMaximumWidth(260);
    layout->addWidget(coi_);
    // Only a broken record says why its coefficient cannot be trusted.
    inconsistency_ = bird_widgets::hint_label(group, QString(), 260);
    layout->addWidget(inconsistency_);
    layout->addWidget(bird_widgets::hint_label(
        group,
        QStringLiteral("Clique nos blocos da árvore para abrir diretamente a ficha dessa ave."),
        260));
    warnings_ = new QListWidget(group);
    warnings_->setObjectName(QStringLiteral("birds.genealogy.warnings"));
    warnings_->setWordWrap(true);
    // At least 14 * 18 = 252 pixels, even when the list holds a single line.
    warnings_->setMinimumHeight(14 * 18);
    layout->addWidget(warnings_, 1);
    return group;
}

void GenealogyDialog::show_tree(birds::GenealogyNode tree, const InbreedingReport& inbreeding) {
    // Stored before the canvas sees it: a pointer to the parameter would dangle once this method
    // returns, while the member lives as long as the dialog.
    tree_ = std::move(tree);
    canvas_->set_tree(&tree_);
    current_->setText(QStringLiteral("Ave atual: ") +
                      QString::fromStdString(birds::genealogy_label(tree_.bird, "Ave atual")));
    coi_->setText(QString::fromStdString(pedigree_text::coi_summary(inbreeding)));
    const std::string broken = pedigree_text::inconsistency(inbreeding);
    inconsistency_->setText(QString::fromStdString(broken));
    // An empty text means there is no inconsistency to report; hiding the label also frees its
    // room in the layout.
    inconsistency_->setVisible(!broken.empty());
    auto lines = birds::genealogy_warnings(tree_);
    // Without warnings a fixed sentence takes their place, so the list is not left blank.
    if (lines.empty()) {
        lines.emplace_back(birds::NO_GENEALOGY_WARNINGS);
    }
    // Removes the lines of the previous call, the constructor's included; the new ones would
    // otherwise be added below them.
    warnings_->clear();
    for (const auto& line : lines) {
        warnings_->addItem(QString::fromStdString(line));
    }
}

void GenealogyDialog::open_bird(std::int64_t bird_id) {
    // The window closes whatever the callback does.
    struct CloseAfter {
        GenealogyDialog* dialog;
        // Runs when open_bird() is left, by a normal return or by an exception from the callback,
        // so accept() comes after the callback in both cases.
        ~CloseAfter() { dialog->accept(); }
    } close_after{this};
    // Without a callback a click only closes the window; calling an empty std::function would
    // throw.
    if (on_open_bird) {
        on_open_bird(bird_id);
    }
}

}  // namespace plumaris::ui
