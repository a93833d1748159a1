/*
 * Reads one bird's record in a single unit of work and spreads it over the widgets of the record
 * window. load() is the way in: it reads the record, hands it to fill(), and keeps it in record_
 * once the widgets are set. fill() passes the record to one fill_ method per area, which turn it
 * into text and rows through the birds functions. The labels of the data lines are created the
 * first time their key appears and reused for later birds, while lists and tables are replaced
 * whole. Buttons and counters are looked up with at(), which throws on an unknown key, so they
 * must exist before the first fill.
 */
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/birds/bird_timeline.h"
#include "domain/genotypes/genotype_service.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/photo_preview.h"
#include "store/database.h"
#include "ui/actions.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/wrap_layout.h"

// Loading a bird into the record and filling every widget from it.
namespace plumaris::ui {

namespace {

// The pair is background first, text colour second, the order in which fill_badge() unpacks it.
// The initial kind breaks out to the last return, which also serves a value outside the enum.
// Without a default label the compiler can warn when a new kind has no case here.
std::pair<const char*, const char*> badge_colours(birds::BadgeKind kind) {
    const auto& c = BIRD_COLOURS;
    switch (kind) {
        case birds::BadgeKind::breeding:
            return {c.badge_breeding_bg, c.badge_breeding_fg};
        case birds::BadgeKind::sold:
            return {c.badge_sold_bg, c.badge_sold_fg};
        case birds::BadgeKind::dead:
            return {c.badge_dead_bg, c.badge_dead_fg};
        case birds::BadgeKind::transferred:
            return {c.badge_transferred_bg, c.badge_transferred_fg};
        case birds::BadgeKind::active:
            return {c.badge_active_bg, c.badge_active_fg};
        case birds::BadgeKind::initial:
            break;
    }
    return {c.badge_initial_bg, c.badge_initial_fg};
}

// Replaces the whole list: clear() deletes the old items, and each new item joins the list through
// its constructor, which makes the list its owner. An empty input leaves one placeholder line.
void fill_list(QListWidget* list, const std::vector<birds::RecordLine>& lines) {
    list->clear();
    for (const auto& line : lines) {
        auto* item = new QListWidgetItem(qs(line.text), list);
        item->setToolTip(item->text());  // a line cut at the list's edge reads whole here
        // Only a line with a bird id carries data under Qt::UserRole. On the other lines, and on
        // the placeholder below, that role reads as an invalid QVariant, which tells them apart
        // from a line that can be opened.
        if (line.bird_id) {
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(*line.bird_id));
        }
    }
    if (lines.empty()) {
        auto* item = new QListWidgetItem(QStringLiteral("Sem registos."), list);
        item->setForeground(color(PALETTE.hint_text));  // leads nowhere
    }
}

// The record's genotype line; none for a species without a catalogue.
std::optional<std::string> record_genotype(GenotypeService& genotypes, std::int64_t bird_id) {
    BirdGenotype genotype = genotypes.genotype_of(bird_id);
    if (!genotype.catalogue) {
        return std::nullopt;
    }
    return genotype.text;
}

}  // namespace

void BirdDetailsDialog::load(std::int64_t bird_id) {
    // The result has two layers: the outer optional is empty when the query failed, the inner one
    // when the read worked but found no bird. That is why the checks below test record first and
    // then *record, and why the data itself is **record.
    auto record = run_query(interaction_, this, [&] {
        // Every read of the record on one connection.
        return context_.db->unit_of_work([&] {
            auto read = birds::read_bird_record(*context_.bird_service, bird_id);
            // Inbreeding and genotype are added only to a bird that was found. They are read
            // inside the same unit of work so that they belong to the same state of the database
            // as the rest of the record.
            if (read) {
                read->inbreeding = context_.pedigree_service->bird_inbreeding(bird_id);
                read->genotype = record_genotype(*context_.genotype_service, bird_id);
            }
            return read;
        });
    });
    if (!record) {
        return;  // the error is shown; the record stays as it was
    }
    if (!*record) {
        report_bird_not_found(interaction_, this);
        close_record();
        return;
    }
    bird_id_ = bird_id;
    loaded_ = true;
    // The widgets are filled before the record is moved into record_, because the move would leave
    // the local copy without its contents.
    fill(**record);
    record_ = std::move(*record);
}

// Recomputes every area from the given record alone and ends with the status text.
void BirdDetailsDialog::fill(const birds::BirdRecord& record) {
    const Bird& bird = record.bird;
    setWindowTitle(qs(birds::record_window_title(bird)));
    // The three relative ids are overwritten on each fill, with nullopt where the record has no
    // parents or partner, so that the ids of the bird shown before do not linger.
    father_id_ = record.parents ? record.parents->father_bird_id : std::nullopt;
    mother_id_ = record.parents ? record.parents->mother_bird_id : std::nullopt;
    partner_id_ = record.current_partner ? record.current_partner->partner_id : std::nullopt;
    fill_data_lines(birds::record_data_lines(record));
    fill_counts(record);
    fill_badge(birds::record_badge(record));
    fill_actions(birds::record_actions(record));
    fill_lists(record);
    fill_tables(record);
    fill_photo(bird);
    report(qs(birds::record_status_text(bird)));
}

namespace {

// The lines that run long, side by side under the others.
bool long_line(const std::string& key) {
    return key == "parents" || key == "current_partner" || key == "notes" || key == "genotype";
}

constexpr int SHORT_COLUMNS = 3;
constexpr int SHORT_ROWS = 5;  // the fourteen short lines, down each column in turn
// Below this a long line's block goes under the others.
constexpr int LONG_BLOCK_MIN_WIDTH = 240;

}  // namespace

QGridLayout* BirdDetailsDialog::long_block() {
    QWidget* host = long_lines_->parentWidget();
    auto* block = new QWidget(host);
    block->setMinimumWidth(LONG_BLOCK_MIN_WIDTH);
    // Giving the grid to the block makes grid->parentWidget() return that block, which
    // fill_data_lines() relies on to find the owner of the label and the value.
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    long_lines_->add_widget(block);
    return grid;
}

// Updates the value label of each line by its key, and builds the label pair first when the key is
// new. Placement is therefore decided once, by the order in which keys first appear, and later
// birds only change the text.
void BirdDetailsDialog::fill_data_lines(const std::vector<birds::DataLine>& lines) {
    for (const birds::DataLine& line : lines) {
        auto found = data_values_.find(line.key);
        if (found == data_values_.end()) {
            // A line the record has not shown yet goes after the others of its kind.
            const bool wide = long_line(line.key) || short_count_ >= SHORT_COLUMNS * SHORT_ROWS;
            int& count = wide ? long_count_ : short_count_;
            // Short lines run down a column before moving to the next one. With five rows, the
            // sixth short line has count 5 and lands in column 5 / 5 = 1, row 5 % 5 = 0; the
            // fourteenth has count 13 and lands in column 2, row 3. Once fifteen are placed, a
            // further short line is treated as a long one and gets its own block.
            QGridLayout* grid = wide ? long_block() : short_lines_[count / SHORT_ROWS];
            const int row = wide ? 0 : count % SHORT_ROWS;
            const int column = 0;
            // count is a reference to the member, so this advances short_count_ or long_count_
            // itself, after the position was worked out from the old value.
            ++count;
            QWidget* owner = grid->parentWidget();
            auto* label = new QLabel(qs(line.label) + QStringLiteral(":"), owner);
            label->setFont(ui_font(9, true));
            label->setContentsMargins(column == 0 ? 0 : 14, 0, 0, 0);
            if (!wide) {
                // The lines use rows 0 to 4, so row 5 stays empty and takes the spare height.
                grid->setRowStretch(SHORT_ROWS, 1);  // a short column stays at the top
            }
            auto* value = new QLabel(owner);
            value->setObjectName(QStringLiteral("birds.record.value_") + qs(line.key));
            value->setWordWrap(true);
            value->setMaximumWidth(640);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(label, row, column, Qt::AlignTop);
            grid->addWidget(value, row, column + 1, Qt::AlignTop);
            grid->setColumnStretch(column + 1, 1);
            // emplace() returns the new entry, so the setText() below serves new and known lines
            // alike.
            found = data_values_.emplace(line.key, value).first;
        }
        found->second->setText(qs(line.value));
    }
}

void BirdDetailsDialog::fill_badge(const birds::Badge& badge) {
    const auto [background, text] = badge_colours(badge.kind);
    badge_->setText(qs(badge.text));
    set_fill_colour(badge_, background);
    set_text_colour(badge_, text);
}

// Sets the buttons that depend on the bird's state. The photo button is handled in fill_photo(),
// because it depends on the path.
void BirdDetailsDialog::fill_actions(const birds::RecordActions& actions) {
    buttons_.at("create_pair")->setEnabled(actions.create_pair);
    buttons_.at("open_pair")->setEnabled(actions.open_pair);
    buttons_.at("new_clutch")->setEnabled(actions.new_clutch);
    buttons_.at("mark_sale")->setEnabled(actions.mark_sale);
    buttons_.at("mark_death")->setEnabled(actions.mark_death);
}

void BirdDetailsDialog::fill_counts(const birds::BirdRecord& record) {
    const birds::RecordCounts counts = birds::record_counts(record);
    counts_.at("children")->setNum(counts.children);
    counts_.at("siblings")->setNum(counts.siblings);
    counts_.at("partners")->setNum(counts.partners);
    counts_.at("clutches")->setNum(counts.clutches);
    counts_.at("born")->setNum(counts.born);
    summary_->setText(qs(birds::summary_line(record)));
}

void BirdDetailsDialog::fill_lists(const birds::BirdRecord& record) {
    fill_list(children_, birds::relative_lines(record.children));
    fill_list(siblings_, birds::relative_lines(record.siblings));
    fill_list(partners_, birds::partner_lines(record.partners));
}

void BirdDetailsDialog::fill_tables(const birds::BirdRecord& record) {
    std::vector<TableRow> history;
    for (const auto& cells : birds::history_rows(record)) {
        QStringList values;
        for (const auto& cell : cells) {
            values << qs(cell);
        }
        // The leading 0 stands where the file list of a bird puts a file id: these rows are for
        // reading and name no record.
        history.push_back({0, values, {}});
    }
    history_model_->set_rows(std::move(history));
    std::vector<TableRow> timeline;
    for (const auto& event : birds::build_timeline(record)) {
        timeline.push_back({0, {qs(event.date), qs(event.label), qs(event.detail)}, {}});
    }
    timeline_model_->set_rows(std::move(timeline));
}

void BirdDetailsDialog::fill_photo(const Bird& bird) {
    // The path is trimmed first, so one made of spaces counts as no photo: the path line is hidden
    // and the button is disabled.
    const QString path = qs(bird.photo_original).trimmed();
    photo_->show_photo(path);
    // Without a photo the preview says so: the path line would only say it again.
    photo_path_->setText(path);
    photo_path_->setVisible(!path.isEmpty());
    buttons_.at("open_photo")->setEnabled(!path.isEmpty());
}

void BirdDetailsDialog::report(const QString& text) {
    // The status bar is optional; without one the text is dropped.
    if (statusbar_) {
        statusbar_->set_text(text);
    }
}

}  // namespace plumaris::ui
