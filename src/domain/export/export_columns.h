/*
 * Holds one table of columns for each exported list, and turns a table into its row of headings.
 * Each table is a static built at the first call and handed out by const reference, so all callers
 * share one copy. The order of the entries matters: the CSV records carry bare values, which meet
 * their headings by position alone.
 */
#pragma once

#include <string>
#include <vector>

#include "domain/xlsx/workbook_writer.h"

// The columns of the exported lists, shared by their CSV files and their
// workbooks: one heading each, and what a workbook's cells hold there.
namespace plumaris::export_columns {

using Columns = std::vector<xlsx::Column>;
using xlsx::ColumnKind;

// Seventeen columns, in the order of the values bird_record returns. A column added, dropped or
// moved here needs the same change there, or the values after it land under the wrong headings.
inline const Columns& birds() {
    static const Columns columns{
        {"ID", ColumnKind::whole, 7},
        {"Nome", ColumnKind::text, 18},
        {"Anilha", ColumnKind::text, 18},
        {"Espécie", ColumnKind::text, 22},
        {"Mutação visual", ColumnKind::text, 20},
        {"Mutação genética", ColumnKind::text, 20},
        {"Sexo", ColumnKind::text, 6},
        {"Nascimento", ColumnKind::date, 12},
        {"Estado", ColumnKind::text, 12},
        {"Origem", ColumnKind::text, 18},
        {"Preço compra", ColumnKind::money, 13},
        {"Data compra", ColumnKind::date, 12},
        {"Preço venda", ColumnKind::money, 13},
        {"Data venda", ColumnKind::date, 12},
        {"Nº gaiola", ColumnKind::text, 10},
        {"CITES", ColumnKind::text, 16},
        {"Notas", ColumnKind::text, 40},
    };
    return columns;
}

// Matched by position with clutch_record. The five columns from "Nº ovos" to "Estado" are filled
// from the clutch's metrics and "Incubação (dias)" from the stored value, the others from the
// clutch itself.
inline const Columns& clutches() {
    static const Columns columns{
        {"ID postura", ColumnKind::whole, 10},
        {"Casal", ColumnKind::text, 26},
        {"Registo", ColumnKind::text, 10},
        {"Viveiro", ColumnKind::text, 10},
        {"Ninhada", ColumnKind::text, 10},
        {"Data postura", ColumnKind::date, 12},
        {"Incubação (dias)", ColumnKind::whole, 16},
        {"Nº ovos", ColumnKind::whole, 9},
        {"Nº nascidos", ColumnKind::whole, 11},
        {"Por criar", ColumnKind::whole, 10},
        {"Próx. eclosão", ColumnKind::date, 13},
        {"Estado", ColumnKind::text, 18},
        {"Notas", ColumnKind::text, 40},
    };
    return columns;
}

// Expenses and revenues share this table, matched by finance_record. An expense and a revenue can
// have the same id, so a row is identified by "ID" together with "Tipo".
inline const Columns& finances() {
    static const Columns columns{
        {"ID", ColumnKind::whole, 7},
        {"Tipo", ColumnKind::text, 9},
        {"Data", ColumnKind::date, 12},
        {"Categoria", ColumnKind::text, 16},
        {"Descrição", ColumnKind::text, 34},
        {"Valor", ColumnKind::money, 12},
        {"Ave associada", ColumnKind::text, 18},
        {"Anilha", ColumnKind::text, 18},
        {"Notas", ColumnKind::text, 40},
    };
    return columns;
}

// The entries stand two to a line; the column order runs left to right, then down.
inline const Columns& movement_book() {
    static const Columns columns{
        {"Data", ColumnKind::date, 12},   {"Movimento", ColumnKind::text, 28},
        {"Anilha", ColumnKind::text, 18}, {"Espécie", ColumnKind::text, 24},
        {"Sexo", ColumnKind::text, 13},   {"Origem / destino", ColumnKind::text, 24},
        {"Preço", ColumnKind::money, 11}, {"Existência", ColumnKind::whole, 11},
        {"Nota", ColumnKind::text, 44},
    };
    return columns;
}

// The headings as a CSV file's first record.
inline std::vector<std::string> headings(const Columns& columns) {
    std::vector<std::string> out;
    out.reserve(columns.size());
    for (const auto& column : columns) {
        out.push_back(column.heading);
    }
    return out;
}

}  // namespace plumaris::export_columns
