#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QLabel;

namespace plumaris {
struct AppContext;
struct InbreedingReport;
}  // namespace plumaris

namespace plumaris::ui {

class ElidedLabel;
class Interaction;
class PairFormDialog;

// What the young of a male and a female would be: the inbreeding report, or
// nothing when it could not be read (the reader has said why).
using YoungInbreedingReader = std::function<std::optional<InbreedingReport>(
    std::optional<std::int64_t> male_id, std::optional<std::int64_t> female_id)>;

// The pair form's warning under the two birds: when the young of the chosen male
// and female would be 6.25 % inbred or more, a line with the coefficient and the
// common ancestors; hidden otherwise. It follows every change of either choice;
// saving stays allowed. The note belongs to the dialog.
class PairInbreedingNote : public QObject {
  public:
    PairInbreedingNote(PairFormDialog& dialog, YoungInbreedingReader read);

    void refresh();
    bool shown() const;
    QString text() const;

  private:
    PairFormDialog& dialog_;
    YoungInbreedingReader read_;
    QFrame* frame_ = nullptr;
    ElidedLabel* label_ = nullptr;
};

// "🧬 Calculadora genética" beside the note, for the male and female chosen now.
void attach_genetics_button(PairFormDialog& dialog, AppContext& context, Interaction& interaction);

// The note over the pedigree service; a refused read shows its box "Erro".
PairInbreedingNote* attach_inbreeding_note(PairFormDialog& dialog, AppContext& context,
                                           Interaction& interaction);

}  // namespace plumaris::ui
