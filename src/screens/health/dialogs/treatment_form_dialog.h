#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "domain/health/health_service.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace plumaris::ui {

class Interaction;

// A bird to choose in a form: its id and how the list shows it.
using BirdChoice = std::pair<std::int64_t, QString>;

// "Novo tratamento", or "Editar tratamento" over a stored course: the product, dose and route, the
// start, the days and the interval of the doses, and whom it is for (one bird, one cage or the
// species).
class TreatmentFormDialog : public QDialog {
  public:
    TreatmentFormDialog(QWidget* parent, const std::vector<BirdChoice>& birds,
                        const std::optional<TreatmentInput>& typed, const QString& today,
                        Interaction* interaction,
                        const std::optional<TreatmentInput>& stored = std::nullopt);

    const std::optional<TreatmentInput>& result() const { return result_; }
    void confirm();
    void cancel();

  private:
    void show_target();

    QLineEdit* product_ = nullptr;
    QLineEdit* dose_ = nullptr;
    QLineEdit* route_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* days_ = nullptr;
    QComboBox* interval_ = nullptr;
    QComboBox* target_ = nullptr;
    QComboBox* bird_ = nullptr;
    QLineEdit* cage_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    std::optional<TreatmentInput> result_;
};

// "Nova quarentena", or "Editar quarentena" over a stored one: the bird, from and until, and why.
class QuarantineFormDialog : public QDialog {
  public:
    QuarantineFormDialog(QWidget* parent, const std::vector<BirdChoice>& birds,
                         const std::optional<QuarantineInput>& typed, const QString& today,
                         Interaction* interaction,
                         const std::optional<QuarantineInput>& stored = std::nullopt);

    const std::optional<QuarantineInput>& result() const { return result_; }
    void confirm();
    void cancel();

  private:
    QComboBox* bird_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QLineEdit* notes_ = nullptr;
    std::optional<QuarantineInput> result_;
};

}  // namespace plumaris::ui
