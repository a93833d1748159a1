#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "domain/general/breeder_form.h"

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace plumaris::ui {

// The "Dados" page of the general module: the breeder's identification data, the
// declaration template and the buttons that fill the declaration and export one
// bird's sheet. It only shows what it is given and raises callbacks.
class BreederPage : public QWidget {
  public:
    explicit BreederPage(QWidget* parent);

    // The eleven fields as shown, trimmed.
    BreederForm get_breeder_form_data() const;
    // Every entry replaced by the form's text for its field (empty when absent).
    void set_breeder_form_data(const BreederForm& form);
    void set_excel_template_path(const QString& path);
    QString excel_template_path() const;
    // The ring typed for the one-bird sheet, trimmed.
    QString bird_ring() const;

    std::function<void()> on_browse_excel_template;
    std::function<void()> on_fill_declaration;
    std::function<void()> on_save_breeder_info;
    std::function<void()> on_export_bird_template;
    std::function<void()> on_yearly_record_xlsx;
    std::function<void()> on_yearly_record_csv;

  private:
    QWidget* build_breeder_card(QWidget* body);
    QWidget* build_template_card(QWidget* body);
    QWidget* build_fill_card(QWidget* body);
    QWidget* build_bird_sheet_card(QWidget* body);
    QWidget* build_yearly_record_card(QWidget* body);
    void add_field(QWidget* card, QGridLayout* grid, const char* field, int row, int column,
                   int span);

    std::map<std::string, QLineEdit*> entries_;
    QLineEdit* bird_ring_ = nullptr;
};

}  // namespace plumaris::ui
