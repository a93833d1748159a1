#pragma once

#include <QList>
#include <vector>

#include "domain/finance/finance_year.h"
#include "ui/row_table_model.h"

// The four tables of the finance screen: their columns, and the rows each one
// shows of the year's data. A movement's row carries its entry type as its tag,
// which also colours it.
namespace plumaris::ui::finance_tables {

QList<TableColumn> movement_columns();
QList<TableColumn> category_columns();
QList<TableColumn> month_columns();
QList<TableColumn> bird_columns();

// "Despesa" or "Receita".
QString type_label(const std::string& entry_type);

std::vector<TableRow> movement_rows(const std::vector<finance::Movement>& movements);
std::vector<TableRow> category_rows(const std::vector<finance::CategoryLine>& lines);
std::vector<TableRow> month_rows(const std::vector<finance::MonthLine>& lines);
std::vector<TableRow> bird_rows(const std::vector<finance::BirdLine>& lines);

}  // namespace plumaris::ui::finance_tables
