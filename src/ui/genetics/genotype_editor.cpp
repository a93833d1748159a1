/*
 * Turns a species' catalogue into a grid of input rows and converts between those rows and a
 * genotype. Setting the catalogue comes first, because it creates the rows that setting and
 * reading a genotype work on. Row n stands for mutation n of the editor's own copy of the
 * catalogue, and each row points into that copy, so rows and catalogue are replaced together.
 * Changes made by hand pass through one handler that refreshes the visible fields and then tells
 * the owner, while changes made by code stay silent.
 */
#include "ui/genetics/genotype_editor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QSignalBlocker>

#include "ui/flat_widgets.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// The status choices, in the combo's order.
enum Choice { NONE = 0, VISUAL = 1, CARRIER = 2, POSSIBLE = 3 };

// In percent, as the spin box shows it; the genotype holds a fraction, so an untouched 50 is read
// back as 0.5.
constexpr double DEFAULT_CHANCE = 50;

}  // namespace

// A value that matches no case gives an empty text.
QString mode_hint(genetics::Mode mode) {
    switch (mode) {
        case genetics::Mode::autosomal_recessive:
            return QStringLiteral("recessiva");
        case genetics::Mode::autosomal_dominant:
            return QStringLiteral("dominante");
        case genetics::Mode::incomplete_dominant:
            return QStringLiteral("dominante incompleta");
        case genetics::Mode::sex_linked_recessive:
            return QStringLiteral("ligada ao sexo");
    }
    return {};
}

GenotypeEditor::GenotypeEditor(QWidget* parent, const QString& name)
    : QWidget(parent), name_(name) {
    setObjectName(name);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(4);
    // The rows fill columns 0 to 3; the empty column 4 takes the spare width, so the fields stay
    // together on the left.
    grid_->setColumnStretch(4, 1);
}

void GenotypeEditor::set_catalogue(const std::optional<genetics::Catalogue>& catalogue) {
    // Deleting a layout item leaves its widget alive, so both are deleted. The widgets go at once,
    // not later: a handler of on_changed runs inside a row widget's signal and must not call this
    // method, or it would destroy the sender.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The rows point at the widgets just deleted and at mutations of the old catalogue, so they
    // are dropped before the catalogue is replaced.
    rows_.clear();
    empty_ = nullptr;
    catalogue_ = catalogue;
    if (!catalogue_) {
        empty_ =
            tinted_label(this, QStringLiteral("Esta espécie não tem catálogo genético."), "muted");
        grid_->addWidget(empty_, 0, 0, 1, 5);
        return;
    }
    rows_.reserve(catalogue_->mutations.size());
    for (std::size_t i = 0; i < catalogue_->mutations.size(); ++i) {
        add_row(catalogue_->mutations[i], static_cast<int>(i));
    }
}

void GenotypeEditor::add_row(const genetics::Mutation& mutation, int index) {
    Row row;
    // Must refer to an element of catalogue_, not of the caller's catalogue: the pointer is used
    // until the next set_catalogue.
    row.mutation = &mutation;
    const QString suffix = QString::number(index);
    auto* name = new QLabel(qs(mutation.name), this);
    auto* hint =
        tinted_label(this,
                     mode_hint(mutation.mode) +
                         (mutation.added_by_breeder ? QStringLiteral(" • sua") : QString()),
                     "muted");
    row.status = new QComboBox(this);
    row.status->setObjectName(name_ + QStringLiteral(".status_") + suffix);
    row.status->addItem(QStringLiteral("—"));
    row.status->addItem(QStringLiteral("visual"));
    // The entries follow the order of Choice. A dominant mutation has just the first two, so code
    // that selects CARRIER or POSSIBLE has to check the count first.
    if (!genetics::is_dominant(mutation.mode)) {
        row.status->addItem(QStringLiteral("portador"));
        row.status->addItem(QStringLiteral("possível portador"));
    }
    row.status->setMinimumWidth(char_width(row.status, 16) + 30);
    row.factor = new QComboBox(this);
    row.factor->setObjectName(name_ + QStringLiteral(".factor_") + suffix);
    row.factor->addItem(qs(std::string(genetics::factor_text(genetics::Factor::single))));
    // Where a double factor is lethal the list holds one entry, and update_row then keeps it
    // hidden, as there is nothing to choose.
    if (!mutation.double_factor_lethal) {
        row.factor->addItem(qs(std::string(genetics::factor_text(genetics::Factor::double_))));
    }
    row.chance = new QDoubleSpinBox(this);
    row.chance->setObjectName(name_ + QStringLiteral(".chance_") + suffix);
    // Both ends are left out: 0 % is the same as "—" and 100 % the same as "portador".
    row.chance->setRange(0.1, 99.9);
    row.chance->setDecimals(1);
    row.chance->setSuffix(QStringLiteral(" %"));
    row.chance->setValue(DEFAULT_CHANCE);
    grid_->addWidget(name, index, 0);
    grid_->addWidget(hint, index, 1);
    grid_->addWidget(row.status, index, 2);
    // Factor and chance share one cell. They never show together, since one needs the status
    // VISUAL and the other POSSIBLE.
    grid_->addWidget(row.factor, index, 3);
    grid_->addWidget(row.chance, index, 3);
    rows_.push_back(row);
    update_row(row);
    // Connected last, because filling the fields above changes their values and would otherwise
    // report edits the breeder did not make.
    connect(row.status, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(row.factor, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(row.chance, &QDoubleSpinBox::valueChanged, this, [this] { changed(); });
}

// Hiding a field keeps its value: a chance of 25 % is still there when the breeder goes to another
// status and back.
void GenotypeEditor::update_row(const Row& row) const {
    const int status = row.status->currentIndex();
    row.factor->setVisible(status == VISUAL && genetics::is_dominant(row.mutation->mode) &&
                           row.factor->count() > 1);
    row.chance->setVisible(status == POSSIBLE);
}

void GenotypeEditor::changed() {
    for (const Row& row : rows_) {
        update_row(row);
    }
    if (!filling_ && on_changed) {
        on_changed();
    }
}

void GenotypeEditor::set_genotype(const genetics::Genotype& genotype) {
    filling_ = true;
    for (const Row& row : rows_) {
        // The blockers keep changed() from running for each field, which is why the visible fields
        // are refreshed by hand at the end. Every row is reset first, so a mutation the genotype
        // doesn't name ends as "—".
        const QSignalBlocker block_status(row.status);
        const QSignalBlocker block_factor(row.factor);
        const QSignalBlocker block_chance(row.chance);
        row.status->setCurrentIndex(NONE);
        row.factor->setCurrentIndex(0);
        row.chance->setValue(DEFAULT_CHANCE);
    }
    if (catalogue_) {
        // If two states name the same mutation, the later one decides its status.
        for (const genetics::MutationState& state : genotype.states) {
            const auto index = genetics::find_mutation(*catalogue_, state.mutation);
            if (!index || *index >= rows_.size()) {
                continue;
            }
            const Row& row = rows_[*index];
            const QSignalBlocker block_status(row.status);
            const QSignalBlocker block_factor(row.factor);
            const QSignalBlocker block_chance(row.chance);
            switch (state.status) {
                case genetics::Status::visual:
                    row.status->setCurrentIndex(VISUAL);
                    // A double factor falls back to single where the list doesn't offer it.
                    row.factor->setCurrentIndex(
                        state.factor == genetics::Factor::double_ && row.factor->count() > 1 ? 1
                                                                                             : 0);
                    break;
                case genetics::Status::carrier:
                    // A dominant mutation has no carrier entry, so such a state becomes "—" and is
                    // absent from the next genotype().
                    row.status->setCurrentIndex(row.status->count() > CARRIER ? CARRIER : NONE);
                    break;
                case genetics::Status::possible_carrier:
                    row.status->setCurrentIndex(row.status->count() > POSSIBLE ? POSSIBLE : NONE);
                    // The spin box rounds to one decimal and keeps to its range: 2/3 becomes 66.7
                    // and is read back as 0.667, while 1 becomes 99.9.
                    row.chance->setValue(state.probability * 100);
                    break;
            }
        }
    }
    for (const Row& row : rows_) {
        update_row(row);
    }
    filling_ = false;
}

// Lists the set rows in catalogue order, under the catalogue's own names.
genetics::Genotype GenotypeEditor::genotype() const {
    genetics::Genotype genotype;
    for (const Row& row : rows_) {
        const std::string& name = row.mutation->name;
        switch (row.status->currentIndex()) {
            case VISUAL:
                genotype.states.push_back(
                    {name, genetics::Status::visual,
                     genetics::is_dominant(row.mutation->mode) && row.factor->currentIndex() == 1
                         ? genetics::Factor::double_
                         : genetics::Factor::single});
                break;
            case CARRIER:
                genotype.states.push_back({name, genetics::Status::carrier});
                break;
            case POSSIBLE:
                genotype.states.push_back({name, genetics::Status::possible_carrier,
                                           genetics::Factor::single, row.chance->value() / 100});
                break;
            default:
                break;
        }
    }
    return genotype;
}

}  // namespace plumaris::ui
