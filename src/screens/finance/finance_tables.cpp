/*
 * Turns the year's finance data into what the tables display: column descriptions, and rows of
 * ready-made text. Each table is a pair of functions, one giving the columns and one giving the
 * rows, and the cells of a row follow the order of its columns. Rows come out in the order of the
 * input, one per element, so an empty input gives an empty table. Nothing is kept between calls.
 */
#include "screens/finance/finance_tables.h"

#include "ui/text_labels.h"

namespace plumaris::ui::finance_tables {

namespace {

QString money(double amount) {
    return qs(finance::money_text(amount));
}

// The bird's name, then its ring in brackets when it has one; nothing without a name.
QString linked_bird(const finance::Movement& movement) {
    if (!movement.bird_name) {
        return {};
    }
    QString text = qs(*movement.bird_name);
    // A missing ring and an empty one are treated alike: the name "Kiko" gives "Kiko" in both
    // cases, and "Kiko [A12]" when the ring is "A12".
    const std::string ring = movement.bird_ring.value_or("");
    if (!ring.empty()) {
        text += QStringLiteral(" [") + qs(ring) + QLatin1Char(']');
    }
    return text;
}

}  // namespace

QList<TableColumn> movement_columns() {
    // The seven columns match, by position, the seven cells built in movement_rows; a column moved
    // or added here must be moved or added there too.
    return {{QStringLiteral("Tipo"), 80, Qt::AlignHCenter, true},
            {QStringLiteral("ID"), 55, Qt::AlignHCenter},
            {QStringLiteral("Data"), 95, Qt::AlignHCenter, true},
            {QStringLiteral("Categoria"), 130, Qt::AlignLeft},
            {QStringLiteral("Descrição"), 290, Qt::AlignLeft},
            {QStringLiteral("Valor"), 95, Qt::AlignRight, true},
            {QStringLiteral("Ave ligada"), 150, Qt::AlignLeft}};
}

QList<TableColumn> category_columns() {
    return {{QStringLiteral("Tipo"), 80, Qt::AlignHCenter},
            {QStringLiteral("Categoria"), 135, Qt::AlignLeft},
            {QStringLiteral("Mov."), 65, Qt::AlignHCenter},
            {QStringLiteral("Total"), 90, Qt::AlignRight}};
}

QList<TableColumn> month_columns() {
    return {{QStringLiteral("Mês"), 90, Qt::AlignHCenter},
            {QStringLiteral("Despesas"), 90, Qt::AlignRight},
            {QStringLiteral("Receitas"), 90, Qt::AlignRight},
            {QStringLiteral("Saldo"), 90, Qt::AlignRight}};
}

QList<TableColumn> bird_columns() {
    return {{QStringLiteral("Ave"), 430, Qt::AlignLeft},
            {QStringLiteral("Estado"), 110, Qt::AlignHCenter},
            {QStringLiteral("Despesas"), 110, Qt::AlignRight},
            {QStringLiteral("Receitas"), 110, Qt::AlignRight},
            {QStringLiteral("Saldo"), 110, Qt::AlignRight},
            {QStringLiteral("Mov."), 80, Qt::AlignHCenter}};
}

QString type_label(const std::string& entry_type) {
    // Whatever is not finance::EXPENSE reads as "Receita", an empty or unknown type included.
    return entry_type == finance::EXPENSE ? QStringLiteral("Despesa") : QStringLiteral("Receita");
}

std::vector<TableRow> movement_rows(const std::vector<finance::Movement>& movements) {
    std::vector<TableRow> rows;
    rows.reserve(movements.size());
    for (const auto& m : movements) {
        // The id travels twice, as the row's own id and as the text of the "ID" cell. The tag
        // keeps the raw entry type, not its label, the same pair of values that SelectedMovement
        // holds.
        rows.push_back({m.id,
                        {type_label(m.entry_type), QString::number(m.id), qs(m.entry_date),
                         qs(m.category), qs(m.description), money(m.amount), linked_bird(m)},
                        qs(m.entry_type)});
    }
    return rows;
}

std::vector<TableRow> category_rows(const std::vector<finance::CategoryLine>& lines) {
    std::vector<TableRow> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        // A summary line stands for no single record, so its id is 0 and its tag empty; the id
        // cannot tell these rows apart.
        rows.push_back({0,
                        {type_label(line.entry_type), qs(line.category),
                         QString::number(line.total_items), money(line.total_amount)},
                        {}});
    }
    return rows;
}

std::vector<TableRow> month_rows(const std::vector<finance::MonthLine>& lines) {
    std::vector<TableRow> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        rows.push_back({0,
                        {qs(line.month_label), money(line.expenses_total),
                         money(line.revenues_total), money(line.balance)},
                        {}});
    }
    return rows;
}

std::vector<TableRow> bird_rows(const std::vector<finance::BirdLine>& lines) {
    std::vector<TableRow> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        // Unlike the summaries, the row carries the bird's id. An empty status shows a dash, and
        // the last cell adds both kinds of movement: 3 expenses and 1 revenue give "4".
        rows.push_back(
            {line.bird_id,
             {qs(line.bird_label), line.status.empty() ? QStringLiteral("—") : qs(line.status),
              money(line.expenses_total), money(line.revenues_total), money(line.balance),
              QString::number(line.expense_items + line.revenue_items)},
             {}});
    }
    return rows;
}

}  // namespace plumaris::ui::finance_tables
