#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "domain/birds/bird_data.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace plumaris::ui {

class AutocompleteEntry;
class Interaction;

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
};

// What a form gave: the fields as typed (to open it again with) and the map to save.
struct BirdFormAnswer {
    BirdData typed;
    BirdData result;
};

// Runs the form over `parent` with those values; nothing when cancelled. With
// `typed_before` the values are what was typed before (a refused save), so
// closing it asks before discarding them.
std::optional<BirdFormAnswer> ask_bird_form(Interaction& interaction, QWidget* parent,
                                            const QString& title, const BirdData& values,
                                            bool typed_before = false);

}  // namespace plumaris::ui
