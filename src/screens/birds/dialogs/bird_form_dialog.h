#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "domain/birds/bird_data.h"
#include "domain/genetics/catalogue.h"
#include "domain/genetics/genotype.h"
#include "ui/genetics/mutation_form_dialog.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plumaris::ui {

class AutocompleteEntry;
class Interaction;

// What the form knows of the bird's colour genes: every catalogue (the one of
// the species typed is used), the genotype the breeder set, and what the bird
// may have from its parents.
struct BirdGenetics {
    std::vector<genetics::Catalogue> catalogues;
    std::optional<genetics::Genotype> own;
    std::string from_parents;
    // Adds a breeder's mutation to the catalogue of the species (the catalogue's
    // scientific name) and gives that catalogue; nothing when refused.
    std::function<std::optional<genetics::Catalogue>(const std::string& species,
                                                     const MutationInput& mutation)>
        add_mutation;
};

// The modal form through which a bird is entered ("Nova Ave") or edited
// ("Editar Ave"): every field as text, species suggestions, date pickers, a
// photo copied into the photos folder. It checks the dates itself and leaves
// the bird data map for its caller, which hands it to the bird service.
class BirdFormDialog : public QDialog {
  public:
    // `initial`: the values the fields open with (a stored bird, or what was
    // typed in a form whose save was refused).
    BirdFormDialog(QWidget* parent, Interaction& interaction, const QString& title,
                   const BirdData& initial = {});

    // Absent until a save succeeds.
    const std::optional<BirdData>& result() const { return result_; }
    // Every field as it stands, untrimmed, to open the form again with.
    BirdData typed() const;

    void save();
    void cancel();
    void choose_photo();
    void clear_photo();

    AutocompleteEntry& species_entry() const { return *species_; }
    // The free rings of the species' batch of the year, offered in an empty
    // "Anilha" (never forced: anything typed is kept).
    void offer_rings(const std::vector<std::string>& rings);

    // The "Genótipo" row: without it the row says there is nothing to set.
    void set_genetics(BirdGenetics genetics);
    // "🧬 Genótipo": the genotype dialog for the species typed and the sex chosen.
    void edit_genotype();
    // The genotype to store with the bird: the one set in the form, or the stored
    // one when the sex or species changed (so it is checked again); none when
    // neither, which keeps what is stored.
    std::optional<genetics::Genotype> genotype_to_save() const;
    QString genotype_text() const;

  private:
    void build_form(QWidget* body);
    // Where a field goes: a row of its own, or the left or right half of a row
    // shared with a related field (a price beside its date).
    enum class Place { Whole, Left, Right };
    QLineEdit* add_entry(const QString& label, const char* name, int width_chars = 0,
                         Place place = Place::Whole);
    QLineEdit* add_date_row(const QString& label, const char* name, Place place);
    void add_photo_row();
    QComboBox* add_combo(const QString& label, const char* name, const QStringList& values,
                         bool editable, int width_chars, Place place);
    void add_row(const QString& label, QWidget* field, Place place = Place::Whole);
    void add_genotype_row();
    void show_genotype();
    const genetics::Catalogue* species_catalogue() const;
    // Refuses the genotype to save for the species and sex typed (the message of
    // the calculator's check).
    void check_genotype() const;
    void fill(const BirdData& values);
    // The cleaned map; raises the message of the first date that fails.
    BirdData cleaned() const;

    Interaction& interaction_;
    QGridLayout* grid_ = nullptr;
    int next_row_ = 0;
    QLineEdit* ring_ = nullptr;
    AutocompleteEntry* species_ = nullptr;
    QLineEdit* mutation_visual_ = nullptr;
    QLineEdit* mutation_genetic_ = nullptr;
    QLineEdit* purchase_price_ = nullptr;
    QLineEdit* sale_price_ = nullptr;
    QLineEdit* cage_no_ = nullptr;
    QLineEdit* cites_name_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* birth_date_ = nullptr;
    QLineEdit* purchase_date_ = nullptr;
    QLineEdit* sale_date_ = nullptr;
    QLineEdit* photo_ = nullptr;
    QComboBox* origin_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* sex_ = nullptr;
    // Set with the photo chosen through "Escolher"; a typed path leaves it.
    QString photo_thumb_;
    std::optional<BirdData> result_;
    QLabel* genotype_ = nullptr;
    QPushButton* genotype_button_ = nullptr;
    BirdGenetics genetics_;
    bool genotype_edited_ = false;
    BirdData initial_;
};

// What a form gave: the fields as typed (to open it again with) and the map to save.
struct BirdFormAnswer {
    BirdData typed;
    BirdData result;
    std::optional<genetics::Genotype> genotype;  // see genotype_to_save
};

// Runs the form over `parent` with those values; nothing when cancelled. With
// `typed_before` the values are what was typed before (a refused save), so
// closing it asks before discarding them.
// `genetics`, when given, fills the "Genótipo" row.
std::optional<BirdFormAnswer> ask_bird_form(Interaction& interaction, QWidget* parent,
                                            const QString& title, const BirdData& values,
                                            bool typed_before = false,
                                            const BirdGenetics* genetics = nullptr,
                                            const std::vector<std::string>& offered_rings = {});

}  // namespace plumaris::ui
