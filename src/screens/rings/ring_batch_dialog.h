#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "domain/season/ring_batches.h"

class QLineEdit;

namespace plumaris::ui {

class Interaction;

// The form of a ring batch: year, diameter, the text before the number, the
// first and last numbers, colour, supplier and date of purchase. It leaves what
// was typed; the controller hands it to the ring stock service.
class RingBatchDialog : public QDialog {
  public:
    RingBatchDialog(QWidget* parent, const QString& title, const season::RingBatchInput& shown,
                    Interaction& interaction);

    const std::optional<season::RingBatchInput>& result() const { return result_; }
    // The field of that key ("year", "prefix", "first_number" …), for the tests.
    QLineEdit& field(const std::string& key) const { return *fields_.at(key); }
    void save();

  private:
    std::map<std::string, QLineEdit*> fields_;
    std::optional<season::RingBatchInput> result_;
};

}  // namespace plumaris::ui
