/*
 * Lets the user edit a bird's data as text and returns it checked, with the genotype if that has
 * to be stored. ask_bird_form() is the way in: it builds the form, adds the ring offers and the
 * genetics, runs the dialog and collects the answer. The constructor builds the rows and fills
 * them; save() runs cleaned() and check_genotype() and closes the form only if both pass. The
 * genotype line depends on the species text, the chosen sex and genetics_, and is redrawn when one
 * of them changes.
 */
#include "screens/birds/dialogs/bird_form_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "domain/birds/bird_photos.h"
#include "domain/birds/bird_rules.h"
#include "domain/birds/suggestion_list.h"
#include "domain/genetics/calculator.h"
#include "domain/genotypes/stored_genotype.h"
#include "screens/birds/autocomplete_entry.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/dialogs/genotype_dialog.h"
#include "store/models/vocabulary.h"
#include "ui/actions.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/flat_widgets.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/path_text.h"
#include "ui/ring_offer.h"
#include "ui/text_labels.h"
#include "ui/window_state.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

std::string text_of(const QLineEdit* entry) {
    return entry->text().toStdString();
}

std::string text_of(const QComboBox* combo) {
    return combo->currentText().toStdString();
}

std::string trimmed(const std::string& text) {
    return std::string(validation::trimmed(text));
}

// Shows the value in a combo box that offers a fixed list; a stored value
// outside the list is offered too, so saving never changes it unseen.
void choose(QComboBox* combo, const QString& value) {
    // An editable combo box takes the value as plain text, whether or not the list has it.
    if (combo->isEditable()) {
        combo->setEditText(value);
        return;
    }
    // findText() matches the whole text and its case by default, so a stored "m" is not the listed
    // "M": it is added as an entry of its own and selected.
    int index = combo->findText(value);
    if (index < 0) {
        combo->addItem(value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

}  // namespace

BirdFormDialog::BirdFormDialog(QWidget* parent, Interaction& interaction, const QString& title,
                               const BirdData& initial)
    : QDialog(parent), interaction_(interaction), initial_(initial) {
    setObjectName(QStringLiteral("birds.form"));
    setWindowTitle(title);
    setModal(true);
    setSizeGripEnabled(true);
    // Within the main window's smallest size: below its own the body scrolls.
    setMinimumSize(900, 600);
    attach_window_state(this, "bird_form_dialog", {}, QStringLiteral("1100x760"), false);
    const DialogShell shell =
        create_dialog_shell(this, QStringLiteral("🐦 Ficha da ave"),
                            QStringLiteral("Dados principais, origem, estado e informação CITES."));
    const ScrollableBody body = create_scrollable_body(shell.body);
    build_form(body.inner);
    // The fields are filled before the signals below are connected, so loading the values does not
    // redraw the genotype for each of them. set_genetics() draws it once the catalogues are there.
    fill(initial);
    // The genotype is read against the species typed and the sex chosen.
    connect(sex_, &QComboBox::currentIndexChanged, this, [this] { show_genotype(); });
    connect(species_->entry(), &QLineEdit::textChanged, this, [this] { show_genotype(); });
    QFrame* bar = create_button_bar(shell.card);
    add_action_buttons(
        bar, [this] { save(); }, [this] { cancel(); });
    // The cancel shortcut goes through ask_before_discarding(), while the cancel button above is
    // given cancel() directly.
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction_, [this] { cancel(); }),
        species_->entry());
}

// Adds the rows from top to bottom. The order of the calls is the layout, because add_row() places
// each field at next_row_, and it also sets the order in which widgets are created.
void BirdFormDialog::build_form(QWidget* body) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 12, 0);
    auto* grid_host = new QWidget(body);
    grid_ = new QGridLayout(grid_host);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(8);
    configure_form_grid(grid_);
    // A second pair of columns for the fields that share a row: the form fits a
    // 1366x768 screen whole.
    grid_->setColumnStretch(1, 1);
    grid_->setColumnMinimumWidth(2, 130);
    grid_->setColumnStretch(3, 1);
    column->addWidget(grid_host);

    using enum Place;
    ring_ = add_entry(QStringLiteral("Anilha"), "birds.form.ring_number", 42);
    species_ =
        new AutocompleteEntry(grid_host, birds::load_species_suggestions(), birds::MAX_SUGGESTIONS,
                              40, QStringLiteral("birds.form.species"));
    add_row(QStringLiteral("Espécie"), species_);
    mutation_visual_ = add_entry(QStringLiteral("Mutação visual"), "birds.form.mutation_visual");
    mutation_genetic_ =
        add_entry(QStringLiteral("Mutação genética"), "birds.form.mutation_genetic");
    // This ends in show_genotype() while sex_ does not exist yet. That works because the
    // catalogues arrive after construction, through set_genetics(): without a catalogue the method
    // returns before it reads the sex. species_ has been created just above.
    add_genotype_row();
    // From here on fields come in pairs. A Left call has to be followed directly by its Right
    // call, since only the Right one moves on to the next row.
    purchase_price_ =
        add_entry(QStringLiteral("Preço compra (€)"), "birds.form.purchase_price", 0, Left);
    purchase_date_ = add_date_row(QStringLiteral("Data compra"), "birds.form.purchase_date", Right);
    sale_price_ = add_entry(QStringLiteral("Preço venda (€)"), "birds.form.sale_price", 0, Left);
    sale_date_ = add_date_row(QStringLiteral("Data venda"), "birds.form.sale_date", Right);
    cage_no_ = add_entry(QStringLiteral("Nº gaiola"), "birds.form.cage_no", 0, Left);
    cites_name_ = add_entry(QStringLiteral("CITES"), "birds.form.cites_name", 0, Right);
    birth_date_ = add_date_row(QStringLiteral("Data nascimento"), "birds.form.birth_date", Left);
    // The first argument after the values fixes the list: the sex has to be one of the codes,
    // while the origin below accepts free text as well.
    sex_ =
        add_combo(QStringLiteral("Sexo"), "birds.form.sex",
                  {QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("U")}, false, 8, Right);
    origin_ =
        add_combo(QStringLiteral("Origem"), "birds.form.origin",
                  {QString(), QStringLiteral("Criada"), QStringLiteral("Comprada"),
                   QStringLiteral("Cedida"), QStringLiteral("Resgatada"), QStringLiteral("Outra")},
                  true, 24, Left);
    status_ = add_combo(QStringLiteral("Estado"), "birds.form.status",
                        choice_texts(vocabulary::BIRD_STATUS_CHOICES), false, 20, Right);
    notes_ = add_entry(QStringLiteral("Notas"), "birds.form.notes");
    add_photo_row();

    column->addSpacing(12);
    column->addWidget(bird_widgets::hint_label(
        body,
        QStringLiteral("Espécie com sugestões automáticas • Datas com calendário • Se o estado "
                       "for Vendida e existir valor de venda, a receita anual é gerada "
                       "automaticamente."),
        900));
    column->addStretch(1);
}

// Puts a caption and its field into the grid at next_row_. A Whole field spans the three columns
// after its caption; Left uses columns 0 and 1, Right columns 2 and 3. Left does not advance the
// row: with next_row_ at 5, a Left field goes to row 5, the Right field after it joins row 5, and
// next_row_ becomes 6. A Left field followed by a Whole one would put both in the same cells.
void BirdFormDialog::add_row(const QString& label, QWidget* field, Place place) {
    auto* caption = new QLabel(label, grid_->parentWidget());
    switch (place) {
        case Place::Whole:
            grid_->addWidget(caption, next_row_, 0);
            grid_->addWidget(field, next_row_, 1, 1, 3);
            ++next_row_;
            break;
        case Place::Left:
            grid_->addWidget(caption, next_row_, 0);
            grid_->addWidget(field, next_row_, 1);
            break;
        case Place::Right:
            caption->setContentsMargins(12, 0, 0, 0);
            grid_->addWidget(caption, next_row_, 2);
            grid_->addWidget(field, next_row_, 3);
            ++next_row_;
            break;
    }
}

QLineEdit* BirdFormDialog::add_entry(const QString& label, const char* name, int width_chars,
                                     Place place) {
    auto* entry = new QLineEdit(grid_->parentWidget());
    entry->setObjectName(QLatin1String(name));
    // The width is counted in characters, with 14 pixels more around the text. A width of 0 sets
    // no minimum, which leaves fields that share a row to the column stretch.
    if (width_chars > 0) {
        entry->setMinimumWidth(char_width(entry, width_chars) + 14);
    }
    add_row(label, entry, place);
    return entry;
}

// Returns the entry and not the row around it, because the rest of the form only needs the text.
// The button's object name is derived from the entry's, so "birds.form.birth_date" gives
// "birds.form.birth_date_picker".
QLineEdit* BirdFormDialog::add_date_row(const QString& label, const char* name, Place place) {
    auto* row = new QWidget(grid_->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* entry = new QLineEdit(row);
    entry->setObjectName(QLatin1String(name));
    entry->setMinimumWidth(char_width(entry, 16) + 14);
    bind_datepicker(entry, false);  // the "📅" button beside it opens the calendar
    auto* calendar = bird_widgets::action_button(row, QStringLiteral("📅"),
                                                 QLatin1String(name) + QStringLiteral("_picker"));
    // The entry pointer is captured by value; the local variable is gone by the time of the click,
    // but the entry itself lives as long as the button, as both are children of the row.
    connect(calendar, &QPushButton::clicked, this,
            guarded(this, [entry] { show_date_picker(entry); }));
    layout->addWidget(entry, 1);
    layout->addWidget(calendar);
    add_row(label, row, place);
    return entry;
}

// The entry shows the path of the photo. Its two buttons change photo_thumb_ along with it, a
// value that has no field of its own.
void BirdFormDialog::add_photo_row() {
    auto* row = new QWidget(grid_->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    photo_ = new QLineEdit(row);
    photo_->setObjectName(QStringLiteral("birds.form.photo"));
    photo_->setMinimumWidth(char_width(photo_, 42) + 14);
    auto* choose_button = bird_widgets::action_button(row, QStringLiteral("Escolher"),
                                                      QStringLiteral("birds.form.photo_choose"));
    auto* clear_button = bird_widgets::action_button(row, QStringLiteral("Limpar"),
                                                     QStringLiteral("birds.form.photo_clear"));
    connect(choose_button, &QPushButton::clicked, this, guarded(this, [this] { choose_photo(); }));
    connect(clear_button, &QPushButton::clicked, this, guarded(this, [this] { clear_photo(); }));
    layout->addWidget(photo_, 1);
    layout->addWidget(choose_button);
    layout->addWidget(clear_button);
    add_row(QStringLiteral("Foto"), row);
}

QComboBox* BirdFormDialog::add_combo(const QString& label, const char* name,
                                     const QStringList& values, bool editable, int width_chars,
                                     Place place) {
    auto* row = new QWidget(grid_->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* combo = new QComboBox(row);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    combo->addItems(values);
    combo->setMinimumWidth(char_width(combo, width_chars) + 40);
    layout->addWidget(combo);
    // The stretch takes the spare width, so the combo box keeps its own size at the left of the
    // row.
    layout->addStretch(1);
    add_row(label, row, place);
    return combo;
}

void BirdFormDialog::add_genotype_row() {
    auto* row = new QWidget(grid_->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    genotype_ = new QLabel(row);
    genotype_->setObjectName(QStringLiteral("birds.form.genotype"));
    genotype_->setWordWrap(true);
    genotype_button_ = bird_widgets::action_button(row, QStringLiteral("🧬 Genótipo"),
                                                   QStringLiteral("birds.form.genotype_edit"));
    connect(genotype_button_, &QPushButton::clicked, this,
            guarded(this, [this] { edit_genotype(); }));
    layout->addWidget(genotype_, 1);
    layout->addWidget(genotype_button_);
    add_row(QStringLiteral("Genótipo"), row);
    // Comes last because show_genotype() touches both the label and the button.
    show_genotype();
}

// Replaces the catalogues, the bird's own genotype and what its parents give in one go. The
// genotype passed in counts as not edited, so genotype_to_save() does not hand it back unless
// something changes afterwards. A pointer taken earlier from species_catalogue() must not be used
// after this call.
void BirdFormDialog::set_genetics(BirdGenetics genetics) {
    genetics_ = std::move(genetics);
    genotype_edited_ = false;
    show_genotype();
}

// Finds the catalogue for the species as typed at this moment, or null when none fits. The pointer
// leads into genetics_.catalogues and stays good only while that list is not replaced. species_ is
// tested because the form may still be under construction.
const genetics::Catalogue* BirdFormDialog::species_catalogue() const {
    const auto index = genotypes::catalogue_index(
        genetics_.catalogues, species_ ? species_->get().toStdString() : std::string());
    return index ? &genetics_.catalogues[*index] : nullptr;
}

QString BirdFormDialog::genotype_text() const {
    return genotype_ ? genotype_->text() : QString();
}

// Picks the text in order: no catalogue for the species, then no genotype of the bird's own, where
// the parents' result or "Por definir." is shown, and last the description of its own genotype for
// the chosen sex. It runs on every change of the species text, so a half-typed name usually shows
// the first case and disables the button until a catalogue matches.
void BirdFormDialog::show_genotype() {
    if (genotype_ == nullptr) {
        return;
    }
    const genetics::Catalogue* catalogue = species_catalogue();
    genotype_button_->setEnabled(catalogue != nullptr);
    if (catalogue == nullptr) {
        genotype_->setText(QStringLiteral("— (a espécie não tem catálogo genético)"));
        return;
    }
    if (!genetics_.own) {
        genotype_->setText(genetics_.from_parents.empty()
                               ? QStringLiteral("Por definir.")
                               : QStringLiteral("Pelos pais: ") + qs(genetics_.from_parents));
        return;
    }
    try {
        genotype_->setText(qs(genetics::Calculator(*catalogue)
                                  .describe(*genetics_.own, genetics::sex_from_code(text_of(sex_)))
                                  .text));
    } catch (const genetics::GenotypeError& error) {
        genotype_->setText(QString::fromUtf8(error.what()));
    }
}

// Opens the genotype dialog on the bird's own genotype, or on an empty one if it has none, and
// takes the answer into genetics_. Nothing is stored here: the genotype leaves the form through
// genotype_to_save().
void BirdFormDialog::edit_genotype() {
    const genetics::Catalogue* catalogue = species_catalogue();
    if (catalogue == nullptr) {
        return;
    }
    AddMutation add;
    // The callback stays empty when the caller gave no way to add mutations. The species is copied
    // into the lambda so that it does not depend on the catalogue, which may be replaced below.
    if (genetics_.add_mutation) {
        add = [this, species = catalogue->species](const MutationInput& mutation) {
            return genetics_.add_mutation(species, mutation);
        };
    }
    GenotypeDialog dialog(this, interaction_, *catalogue,
                          genetics_.own.value_or(genetics::Genotype{}), trimmed(text_of(sex_)),
                          genetics_.from_parents, std::move(add));
    interaction_.run_dialog(dialog);
    // Checked apart from the result, because a mutation added in the dialog remains even if the
    // genotype itself is then cancelled.
    if (dialog.catalogue_changed()) {
        // The breeder's mutation is stored already: the form reads the catalogue with it.
        const auto index = genotypes::catalogue_index(genetics_.catalogues, catalogue->species);
        if (index) {
            genetics_.catalogues[*index] = dialog.catalogue();
        }
    }
    // A cancelled dialog has no result and leaves both the genotype and the edited mark alone.
    if (dialog.result()) {
        genetics_.own = *dialog.result();
        genotype_edited_ = true;
        show_genotype();
    }
}

// An empty result means there is no genotype to write, either because the bird has none of its own
// or because nothing that bears on it changed. A new sex or species counts even if the genotype
// was not opened: changing "M" to "F" returns the same genotype, so that check_genotype() tests it
// against the new sex. Values are trimmed before comparing, so added spaces are no change.
std::optional<genetics::Genotype> BirdFormDialog::genotype_to_save() const {
    if (!genetics_.own) {
        return std::nullopt;
    }
    const bool sex_changed = trimmed(text_of(sex_)) != trimmed(initial_.sex);
    const bool species_changed =
        trimmed(species_->get().toStdString()) != trimmed(initial_.species);
    if (genotype_edited_ || sex_changed || species_changed) {
        return genetics_.own;
    }
    return std::nullopt;
}

// Throws when the genotype about to be stored does not fit the species or sex now in the form;
// save() calls it inside check_form(). A genotype that will not be written is not checked, so a
// bird can be saved for another reason without being held up by it.
void BirdFormDialog::check_genotype() const {
    const std::optional<genetics::Genotype> genotype = genotype_to_save();
    if (!genotype) {
        return;
    }
    const genetics::Catalogue* catalogue = species_catalogue();
    if (catalogue == nullptr) {
        // Without a catalogue a genotype that holds states cannot be checked and is refused, while
        // an empty one passes. This happens when the species is changed to one without a
        // catalogue.
        if (!genotype->states.empty()) {
            throw genetics::GenotypeError(
                "A espécie " + trimmed(species_->get().toStdString()) +
                " não tem catálogo genético: o genótipo da ave não pode ser guardado.");
        }
        return;
    }
    genetics::Calculator(*catalogue)
        .check(*genotype, genetics::sex_from_code(trimmed(text_of(sex_))));
}

void BirdFormDialog::fill(const BirdData& values) {
    ring_->setText(qs(values.ring_number));
    species_->set(qs(values.species));
    mutation_visual_->setText(qs(values.mutation_visual));
    mutation_genetic_->setText(qs(values.mutation_genetic));
    purchase_price_->setText(qs(values.purchase_price));
    sale_price_->setText(qs(values.sale_price));
    cage_no_->setText(qs(values.cage_no));
    cites_name_->setText(qs(values.cites_name));
    notes_->setText(qs(values.notes));
    birth_date_->setText(qs(values.birth_date));
    purchase_date_->setText(qs(values.purchase_date));
    sale_date_->setText(qs(values.sale_date));
    photo_->setText(qs(values.photo_original));
    // The thumbnail path has no field, so it is kept aside here and put back by typed(); otherwise
    // saving would lose it.
    photo_thumb_ = qs(values.photo_thumb);
    choose(origin_, qs(values.origin));
    // An empty status is shown as active and an empty sex as "U", the same defaults that cleaned()
    // applies, so the form shows what will be saved.
    choose(status_,
           qs(values.status.empty() ? std::string(vocabulary::STATUS_ACTIVE) : values.status));
    choose(sex_, values.sex.empty() ? QStringLiteral("U") : qs(values.sex));
}

// Returns the fields exactly as they stand, spaces and unchecked dates included. ask_bird_form()
// hands this version back beside the cleaned one, so a caller can open the form again with what
// the user wrote.
BirdData BirdFormDialog::typed() const {
    BirdData values;
    values.ring_number = text_of(ring_);
    values.species = species_->get().toStdString();
    values.mutation_visual = text_of(mutation_visual_);
    values.mutation_genetic = text_of(mutation_genetic_);
    values.purchase_price = text_of(purchase_price_);
    values.sale_price = text_of(sale_price_);
    values.cage_no = text_of(cage_no_);
    values.cites_name = text_of(cites_name_);
    values.notes = text_of(notes_);
    values.birth_date = text_of(birth_date_);
    values.purchase_date = text_of(purchase_date_);
    values.sale_date = text_of(sale_date_);
    values.photo_original = text_of(photo_);
    values.photo_thumb = photo_thumb_.toStdString();
    values.origin = text_of(origin_);
    values.status = text_of(status_);
    values.sex = text_of(sex_);
    return values;
}

// Turns the typed text into the values to save, and throws at the first rule that is broken. Texts
// are trimmed, then status and sex get their defaults, then identity and dates are checked. The
// prices and the photo path pass through as typed.
BirdData BirdFormDialog::cleaned() const {
    BirdData values = typed();
    // The loop goes over pointers to the members, so each trimmed text is written back into
    // values.
    for (std::string* field :
         {&values.ring_number, &values.species, &values.mutation_visual, &values.mutation_genetic,
          &values.cage_no, &values.cites_name, &values.notes, &values.origin}) {
        *field = trimmed(*field);
    }
    values.status = trimmed(values.status);
    if (values.status.empty()) {
        values.status = vocabulary::STATUS_ACTIVE;
    }
    values.sex = trimmed(values.sex);
    if (values.sex.empty()) {
        values.sex = "U";
    }
    // Return on the empty form would store a bird nothing tells apart.
    bird_rules::check_identified(values.ring_number, values.species);
    // The dates are brought to one format first, because the order checks below work on the
    // normalized texts.
    values.birth_date = validation::normalize_iso_date(values.birth_date);
    values.purchase_date = validation::normalize_iso_date(values.purchase_date);
    values.sale_date = validation::normalize_iso_date(values.sale_date);
    validation::ensure_date_order(values.birth_date, values.purchase_date, "data de nascimento",
                                  "data de compra");
    // Birth and sale are compared directly as well: when the purchase date is empty, the other two
    // checks cannot link them.
    validation::ensure_date_order(values.birth_date, values.sale_date, "data de nascimento",
                                  "data de venda");
    validation::ensure_date_order(values.purchase_date, values.sale_date, "data de compra",
                                  "data de venda");
    return values;
}

void BirdFormDialog::save() {
    // Both checks run inside check_form(), which yields no value when one of them fails. The form
    // then stays open with everything typed, and result_ is empty.
    result_ = check_form(interaction_, this, [this] {
        BirdData values = cleaned();
        // Called for its exception only; the genotype itself is fetched later with
        // genotype_to_save().
        check_genotype();
        return values;
    });
    if (result_) {
        accept();
    }
}

void BirdFormDialog::cancel() {
    // An empty result_ is how ask_bird_form() recognises a cancelled form, so a result must not be
    // left behind here.
    result_.reset();
    reject();
}

void BirdFormDialog::choose_photo() {
    FileChooserOptions options;
    options.title = QStringLiteral("Escolher foto da ave");
    options.file_types = {
        {QStringLiteral("Imagens"), QStringLiteral("*.png *.gif *.jpg *.jpeg *.bmp *.webp")},
        {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    const auto chosen = interaction_.choose_open_file(options, this);
    if (!chosen) {
        return;
    }
    // The picture is copied into the photo folder as soon as it is chosen, and the form keeps the
    // path returned by the copy, not the one picked. The same path serves as photo and thumbnail.
    const QString path = to_qstring(birds::copy_photo(to_path(*chosen), birds::photo_folder()));
    photo_->setText(path);
    photo_thumb_ = path;
}

// An empty list leaves the ring field without an offer.
void BirdFormDialog::offer_rings(const std::vector<std::string>& rings) {
    if (rings.empty()) {
        return;
    }
    QStringList offered;
    for (const auto& ring : rings) {
        offered << qs(ring);
    }
    // The lambda holds its own copy of the list, as it can be called long after the caller's
    // vector is gone. The ui:: prefix picks the free function over names of this class.
    ui::offer_rings(ring_, [offered] { return offered; });
}

void BirdFormDialog::clear_photo() {
    photo_->clear();
    photo_thumb_.clear();
}

// Runs the form to its end and returns nothing if it was cancelled. Otherwise the answer holds the
// raw text, the cleaned values and the genotype to store, which is empty when there is none to
// write.
std::optional<BirdFormAnswer> ask_bird_form(Interaction& interaction, QWidget* parent,
                                            const QString& title, const BirdData& values,
                                            bool typed_before, const BirdGenetics* genetics,
                                            const std::vector<std::string>& offered_rings) {
    BirdFormDialog form(parent, interaction, title, values);
    form.offer_rings(offered_rings);
    // The form works on a copy of the genetics, so the caller's object keeps its own genotype and
    // catalogues whatever is edited here. Without genetics the genotype line says that the species
    // has no catalogue and its button stays disabled.
    if (genetics != nullptr) {
        form.set_genetics(*genetics);
    }
    if (typed_before) {
        mark_typed_at_opening(&form);
    }
    interaction.run_dialog(form);
    if (!form.result()) {
        return std::nullopt;
    }
    // typed() and genotype_to_save() read the widgets, which still exist after the dialog has
    // closed because form lives until this function returns.
    return BirdFormAnswer{form.typed(), *form.result(), form.genotype_to_save()};
}

}  // namespace plumaris::ui
