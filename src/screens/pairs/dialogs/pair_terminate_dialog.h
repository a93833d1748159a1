#pragma once

#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace plumaris::ui {

class Interaction;

// The new cage of each bird when a pair ends.
struct TerminationCages {
    std::string male_cage_no;
    std::string female_cage_no;
};

// Asks, when a pair is ended, for the individual cage each of its birds goes to.
class PairTerminateDialog : public QDialog {
  public:
    // With an interaction, Escape and the close button ask before discarding typed cages.
    PairTerminateDialog(QWidget* parent, const QString& male_label, const QString& female_label,
                        const QString& male_cage_no = {}, const QString& female_cage_no = {},
                        Interaction* interaction = nullptr);

    const std::optional<TerminationCages>& result() const { return result_; }

    void confirm();
    void cancel();

  private:
    std::optional<TerminationCages> result_;
    QLineEdit* male_cage_ = nullptr;
    QLineEdit* female_cage_ = nullptr;
};

}  // namespace plumaris::ui
