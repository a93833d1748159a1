/*
 * Crosses the genotypes of two parents and lists their possible young by sex, each with its
 * probability. Choosing a species loads its catalogue into the calculator and both editors and
 * refills both bird lists; choosing a bird puts its genotype into that side's editor. These paths
 * and each edit by hand end in calculate(), which reads the two editors and rewrites the message
 * lines and the trees. Where the code itself moves a selection, the combo box's signals are
 * blocked so that the handlers do not run again. The bird lists point into input_, which therefore
 * must not change while they are in use.
 */
#include "ui/genetics/calculator_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "domain/genetics/name_text.h"
#include "domain/genotypes/stored_genotype.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/genetics/genotype_editor.h"
#include "ui/palette.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

QString percent(double probability) {
    return qs(genetics::percent_text(probability));
}

// Looks the bird's species up in a list of one catalogue with the same function that finds the
// opening species, so both are matched by one rule.
bool of_species(const CrossCandidate& bird, const genetics::Catalogue& catalogue) {
    return genotypes::catalogue_index({catalogue}, bird.species).has_value();
}

// The counterpart of the clearing in calculate(), which hides the line: setting the text alone
// would leave it invisible.
void show_line(QLabel* line, const QString& text) {
    line->setText(text);
    line->show();
}

QTreeWidget* young_tree(QWidget* parent, const QString& name) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setColumnCount(3);
    tree->setHeaderLabels(
        {QStringLiteral("Probabilidade"), QStringLiteral("Crias"), QStringLiteral("Notação")});
    // Otherwise the last column would take the spare width that is meant for the middle one.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The breeders' notation is the shorter text: the look and what it carries,
    // written out, take the rest (each whole in its tooltip).
    tree->header()->setSectionResizeMode(2, QHeaderView::Interactive);
    // Measured in the tree's own font, so 20 characters fit at any font size. Interactive mode
    // lets the user drag the column wider afterwards.
    tree->header()->resizeSection(2, char_width(tree, 20));
    tree->setRootIsDecorated(true);
    // Its height comes from the window's share for the young, not from its hint.
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    tree->setMinimumHeight(110);
    // Lets Qt measure one row and use its height for the rest, which goes together with word
    // wrapping being off.
    tree->setUniformRowHeights(true);
    tree->setWordWrap(false);
    return tree;
}

}  // namespace

CalculatorDialog::CalculatorDialog(QWidget* parent, CalculatorInput input)
    : QDialog(parent), input_(std::move(input)) {
    setObjectName(QStringLiteral("genetics.calculator"));
    setWindowTitle(QStringLiteral("Calculadora genética"));
    setModal(true);
    setSizeGripEnabled(true);
    setMinimumSize(900, 600);
    attach_window_state(this, "genetics_calculator_dialog", {}, QStringLiteral("1200x760"), false);
    const DialogShell shell = create_dialog_shell(
        this, QStringLiteral("🧬 Calculadora genética"),
        QStringLiteral("As crias que um macho e uma fêmea podem dar, por sexo, com a "
                       "probabilidade de cada uma."));
    auto* column = new QVBoxLayout(shell.body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* species_row = new QHBoxLayout();
    species_row->addWidget(new QLabel(QStringLiteral("Espécie"), shell.body));
    species_ = new QComboBox(shell.body);
    species_->setObjectName(QStringLiteral("genetics.species"));
    // Row i of the combo box stands for input_.catalogues[i]. catalogue() turns the row straight
    // into an index, so this list must not be sorted or filtered.
    for (const genetics::Catalogue& catalogue : input_.catalogues) {
        species_->addItem(qs(catalogue.species + (catalogue.common_name.empty()
                                                      ? std::string()
                                                      : " (" + catalogue.common_name + ")")));
    }
    species_row->addWidget(species_);
    species_row->addStretch(1);
    column->addLayout(species_row);

    auto* parents = new QHBoxLayout();
    parents->setSpacing(12);
    parents->addWidget(build_side(shell.body, true), 1);
    parents->addWidget(build_side(shell.body, false), 1);
    // The parents and the results share the height 3 to 2: of 500 pixels split between them,
    // roughly 300 go to the parents and 200 to the young, as far as the minimum heights allow.
    column->addLayout(parents, 3);
    column->addWidget(build_results(shell.body), 2);

    QFrame* bar = create_button_bar(shell.card);
    auto* bar_layout = qobject_cast<QHBoxLayout*>(bar->layout());
    QPushButton* close = make_flat_button(bar, QStringLiteral("✖ Fechar"), FlatKind::Secondary,
                                          std::nullopt, [this] { accept(); });
    close->setObjectName(QStringLiteral("genetics.close"));
    if (bar_layout != nullptr) {
        bar_layout->addStretch(1);
        bar_layout->addWidget(close);
    }

    // Connected only now because adding the first item already changes the index; an earlier
    // connection would have run choose_species before the editors and trees existed.
    connect(species_, &QComboBox::currentIndexChanged, this,
            [this](int index) { choose_species(index); });
    // A species without a catalogue falls back to the first one. With no catalogues at all, row 0
    // cannot be selected, catalogue() gives null and calculate() shows its message about the
    // absent catalogue.
    const auto chosen = genotypes::catalogue_index(input_.catalogues, input_.species);
    choose_species(chosen ? static_cast<int>(*chosen) : 0);
}

// Builds the card of one parent. The flag picks which members are filled, the cock's or the hen's,
// and both lambdas capture it to find the same side again. Both sides have to be built before
// choose_species runs, since that uses both editors and lists.
QWidget* CalculatorDialog::build_side(QWidget* parent, bool cock) {
    auto* box = new QFrame(parent);
    set_role(box, "card");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* title =
        font_label(box, cock ? QStringLiteral("♂ Macho") : QStringLiteral("♀ Fêmea"), 11, true);
    layout->addWidget(title);
    Side& side = cock ? cock_ : hen_;
    side.bird = new QComboBox(box);
    side.bird->setObjectName(cock ? QStringLiteral("genetics.cock")
                                  : QStringLiteral("genetics.hen"));
    side.bird->setMinimumWidth(char_width(side.bird, 30));
    layout->addWidget(side.bird);
    auto* scroll = new QScrollArea(box);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the height hint ignored, a long genotype form scrolls inside the parents' share instead
    // of pushing the young down; 120 pixels is the least it gets.
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    scroll->setMinimumHeight(120);
    auto* editor = new GenotypeEditor(scroll, cock ? QStringLiteral("genetics.cock_genotype")
                                                   : QStringLiteral("genetics.hen_genotype"));
    scroll->setWidget(editor);
    layout->addWidget(scroll, 1);
    (cock ? cock_editor_ : hen_editor_) = editor;
    connect(side.bird, &QComboBox::currentIndexChanged, this,
            [this, cock](int index) { choose_bird(cock, index); });
    editor->on_changed = [this, cock] {
        // Changed by hand, the genotype is no longer the bird's.
        Side& changed = cock ? cock_ : hen_;
        // Moving to row 0 would otherwise call choose_bird, which sets an empty genotype and so
        // wipes the edit just made. With the signal blocked, calculate() has to be called here
        // directly.
        const QSignalBlocker block(changed.bird);
        changed.bird->setCurrentIndex(0);
        calculate();
    };
    return box;
}

// Stacks the message lines above the two trees. The note is filled when a species is chosen and
// stays through the calculations; the phase, error and lethal lines are rewritten by each one.
QWidget* CalculatorDialog::build_results(QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    note_ = tinted_label(host, QString(), "muted");
    note_->setObjectName(QStringLiteral("genetics.note"));
    note_->setWordWrap(true);
    phase_ = tinted_label(host, QString(), "info");
    phase_->setObjectName(QStringLiteral("genetics.phase"));
    phase_->setWordWrap(true);
    error_ = new QLabel(host);
    error_->setObjectName(QStringLiteral("genetics.error"));
    error_->setWordWrap(true);
    set_text_colour(error_, PALETTE.danger);
    lethal_ = tinted_label(host, QString(), "note");
    lethal_->setObjectName(QStringLiteral("genetics.lethal"));
    lethal_->setWordWrap(true);
    layout->addWidget(note_);
    layout->addWidget(phase_);
    layout->addWidget(error_);
    layout->addWidget(lethal_);
    auto* trees = new QHBoxLayout();
    trees->setSpacing(12);
    // The first pass makes the sons' tree, which therefore stands at the left, and the second the
    // daughters'.
    for (const bool sons : {true, false}) {
        auto* side = new QVBoxLayout();
        side->addWidget(
            font_label(host, sons ? QStringLiteral("Machos") : QStringLiteral("Fêmeas"), 10, true));
        QTreeWidget* tree = young_tree(
            host, sons ? QStringLiteral("genetics.sons") : QStringLiteral("genetics.daughters"));
        side->addWidget(tree, 1);
        (sons ? sons_ : daughters_) = tree;
        trees->addLayout(side, 1);
    }
    layout->addLayout(trees, 1);
    return host;
}

// Null when no row is selected (index -1). The pointer leads into input_.catalogues, so the caller
// does not own it.
const genetics::Catalogue* CalculatorDialog::catalogue() const {
    const int index = species_->currentIndex();
    if (index < 0 || index >= static_cast<int>(input_.catalogues.size())) {
        return nullptr;
    }
    return &input_.catalogues[static_cast<std::size_t>(index)];
}

void CalculatorDialog::choose_species(int index) {
    {
        // The constructor calls this directly. Opening on row 1, for example, setCurrentIndex(1)
        // would emit the signal and run the whole method a second time inside itself.
        const QSignalBlocker block(species_);
        species_->setCurrentIndex(index);
    }
    const genetics::Catalogue* chosen = catalogue();
    // Emptied first, so that without a catalogue no calculator of an earlier species stays in use;
    // calculate() reads the empty state as having nothing to calculate with.
    calculator_.reset();
    if (chosen != nullptr) {
        calculator_.emplace(*chosen);
        note_->setText(qs(calculator_->independence_note()));
    }
    for (const bool cock : {true, false}) {
        // The editor gets its catalogue before list_birds, which ends by putting a bird's genotype
        // into that same editor.
        editor(cock).set_catalogue(chosen ? std::optional<genetics::Catalogue>(*chosen)
                                          : std::nullopt);
        list_birds(cock);
    }
    // list_birds already calculates through choose_bird, but on the first pass the hen's side
    // still belongs to the previous species. This last call, with both sides changed, replaces
    // whatever those passes showed.
    calculate();
}

// Refills one side's list for the chosen species. The bird asked for in input_ is looked for each
// time, so returning to its species selects it again; when it is not among the listed birds, the
// row for a genotype described by hand is selected.
void CalculatorDialog::list_birds(bool cock) {
    Side& side = cock ? cock_ : hen_;
    const genetics::Catalogue* chosen = catalogue();
    const std::optional<std::int64_t> wanted = cock ? input_.cock : input_.hen;
    // clear() and the first addItem() both change the index, and each would call choose_bird with
    // the list half filled. The blocker is also why choose_bird is called by hand at the end.
    const QSignalBlocker block(side.bird);
    side.bird->clear();
    side.listed.clear();
    side.bird->addItem(QStringLiteral("Descrito à mão"));
    int current = 0;
    for (const CrossCandidate& bird : input_.birds) {
        // A bird of sex "U" is offered on both sides.
        const bool fits_sex = bird.sex == (cock ? "M" : "F") || bird.sex == "U";
        if (!fits_sex || chosen == nullptr || !of_species(bird, *chosen)) {
            continue;
        }
        side.listed.push_back(&bird);
        if (wanted && bird.bird_id == *wanted) {
            // The count before adding is the row the bird is about to take: with only the first
            // row present it is 1, so the first bird listed gets row 1.
            current = side.bird->count();
        }
        side.bird->addItem(
            qs(bird.label + (bird.genotype_text.empty() ? "" : " — " + bird.genotype_text)));
    }
    side.bird->setCurrentIndex(current);
    choose_bird(cock, current);
}

// Row 0 is the genotype described by hand, so row n stands for listed[n - 1]: row 3 reads
// listed[2]. Row 0, no selection (-1) and a row past the list all give an empty genotype.
void CalculatorDialog::choose_bird(bool cock, int index) {
    Side& side = cock ? cock_ : hen_;
    GenotypeEditor& chosen = editor(cock);
    if (index <= 0 || index > static_cast<int>(side.listed.size())) {
        chosen.set_genotype({});
    } else {
        const CrossCandidate& bird = *side.listed[static_cast<std::size_t>(index - 1)];
        // A bird without a stored genotype can still be chosen; the editor then starts empty.
        chosen.set_genotype(bird.genotype.value_or(genetics::Genotype{}));
    }
    calculate();
}

void CalculatorDialog::calculate() {
    // Everything shown is emptied before the first early return, so a failed calculation leaves no
    // young of the previous pair beside its message.
    sons_->clear();
    daughters_->clear();
    for (QLabel* line : {error_, phase_, lethal_}) {
        line->clear();
        line->hide();  // an empty line takes no room from the young
    }
    if (!calculator_) {
        show_line(error_, QStringLiteral("Não há catálogo genético para calcular."));
        return;
    }
    genetics::CrossResult result;
    // A genotype the calculator refuses is an ordinary outcome while the user is still editing:
    // its message goes to the error line and the dialog stays usable. Other exceptions are not
    // caught here.
    try {
        result = calculator_->cross(cock_editor_->genotype(), hen_editor_->genotype());
    } catch (const genetics::GenotypeError& error) {
        show_line(error_, QString::fromUtf8(error.what()));
        return;
    }
    // One phase is reported as known and several as alternatives, so two phases A and B read "A;
    // ou B". With none the line stays hidden.
    if (result.phases.size() == 1) {
        show_line(phase_, QStringLiteral("Fase do macho: ") + qs(result.phases.front()) +
                              QStringLiteral("."));
    } else if (result.phases.size() > 1) {
        QStringList phases;
        for (const std::string& phase : result.phases) {
            phases << qs(phase);
        }
        show_line(phase_, QStringLiteral("Fase do macho desconhecida: ") +
                              phases.join(QStringLiteral("; ou ")) +
                              QStringLiteral(". As crias são as mesmas em qualquer das fases."));
    }
    // The larger of the two sexes' shares is shown: 0 for the sons and 0.25 for the daughters
    // reports 0.25. When both are 0 the line stays hidden.
    const double lethal = std::max(result.sons.lethal, result.daughters.lethal);
    if (lethal > 0) {
        show_line(lethal_, QStringLiteral("Morrem no ovo %1 dos embriões (factor duplo letal); "
                                          "as probabilidades são das crias que nascem.")
                               .arg(percent(lethal)));
    }
    show_young(sons_, result.sons);
    show_young(daughters_, result.daughters);
}

void CalculatorDialog::show_young(QTreeWidget* tree, const genetics::YoungOfSex& young) {
    for (const genetics::LookGroup& group : young.groups) {
        // Giving the tree as parent appends the row at once, which keeps the order of the groups
        // and lets setExpanded() below take effect, as that needs an item already in a tree.
        auto* item = new QTreeWidgetItem(
            tree, {percent(group.probability), qs(group.text), qs(group.short_text)});
        item->setFont(1, ui_font(9, true));
        item->setToolTip(1, qs(group.text));
        item->setToolTip(2, qs(group.short_text));
        // A group with a single outcome gets no child row; one that gathers several lists each
        // below it with its own probability.
        if (group.outcomes.size() < 2) {
            continue;
        }
        for (const genetics::Outcome& outcome : group.outcomes) {
            auto* child = new QTreeWidgetItem(
                item, {percent(outcome.probability), qs(outcome.text), qs(outcome.short_text)});
            child->setToolTip(1, qs(outcome.text));
            child->setToolTip(2, qs(outcome.short_text));
        }
        item->setExpanded(true);
    }
}

// Reads the rows back from the tree as plain text, in the order shown: probability, look and
// notation parted by " | ", with the outcomes of a group indented by two spaces below its line.
// After a failed calculation the list is empty, since the trees are.
QStringList CalculatorDialog::young_lines(bool sons) const {
    QStringList lines;
    const QTreeWidget* tree = sons ? sons_ : daughters_;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        lines << item->text(0) + QStringLiteral(" | ") + item->text(1) + QStringLiteral(" | ") +
                     item->text(2);
        for (int c = 0; c < item->childCount(); ++c) {
            const QTreeWidgetItem* child = item->child(c);
            lines << QStringLiteral("  ") + child->text(0) + QStringLiteral(" | ") +
                         child->text(1) + QStringLiteral(" | ") + child->text(2);
        }
    }
    return lines;
}

QString CalculatorDialog::note_text() const {
    return note_->text();
}

// Empty when the last calculation had no phase to report, because calculate() clears the text as
// well as hiding the line. The same holds for error_text() after a cross that succeeded.
QString CalculatorDialog::phase_text() const {
    return phase_->text();
}

QString CalculatorDialog::error_text() const {
    return error_->text();
}

}  // namespace plumaris::ui
