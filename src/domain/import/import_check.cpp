/*
 * Decides for each row of a breeder's table whether it can be stored, and gives the refused ones a
 * sentence saying why. The rows are read first, so that the rings of the whole file are known
 * before any is compared or looked up as a parent. Then the rings are checked, the parents linked
 * to registered birds or to other rows, and the rows put in order with parents before young. The
 * last step follows that order, so a refusal passes down to descendants and the ready birds can
 * name parents by an earlier index. A row's first reason stands: later steps leave it alone.
 */
#include "domain/import/import_check.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "domain/birds/bird_rules.h"
#include "domain/import/import_values.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/progress.h"
#include "util/validation.h"

namespace plumaris::bird_import {

namespace {

using validation::ascii_lower;
using validation::clean_text;

constexpr std::size_t STEP_ROWS = 512;
constexpr const char* READING_STAGE = "A verificar as linhas do ficheiro…";
constexpr const char* LINKING_STAGE = "A ligar cada ave aos pais…";

// The key under which the register finds a typed ring (bird_repository's
// find_by_ring_exact): trimmed, then A to Z lower-cased as SQLite's lower() does.
// A stored ring is lower-cased as it stands.
std::string ring_key(const std::string& ring) {
    // Only A to Z change case, so "pt-é1" and "PT-é1" share a key while "PT-É1" has another.
    return ascii_lower(clean_text(ring));
}

enum class Parent { father, mother };

// The ring is kept for messages and the key for comparing, so that a sentence shows what the
// breeder wrote.
struct ParentRing {
    std::string ring;  // trimmed, as the file gives it
    std::string key;
};

// A row as the check goes through it.
struct RowCheck {
    // Points into the caller's table, which must outlive the check.
    const TableRow* row = nullptr;
    BirdData data;
    std::string ring;  // trimmed
    std::string key;
    // Index 0 is the father and 1 the mother, here, in parent_rows and in Frame::next_parent.
    ParentRing parents[2];
    // Parents among the rows, by their index.
    std::optional<std::size_t> parent_rows[2];
    // Set means refused; empty means nothing against the row so far.
    std::optional<std::string> reason;
};

// The text fields of the bird data, each filled from its column as it stands.
std::string* text_of(BirdData& data, BirdField field) {
    switch (field) {
        case BirdField::ring_number:
            return &data.ring_number;
        case BirdField::name:
            return &data.name;
        case BirdField::mutation_visual:
            return &data.mutation_visual;
        case BirdField::mutation_genetic:
            return &data.mutation_genetic;
        case BirdField::cage_no:
            return &data.cage_no;
        case BirdField::origin:
            return &data.origin;
        case BirdField::status:
            return &data.status;
        case BirdField::notes:
            return &data.notes;
        case BirdField::species:
            return &data.species;
        case BirdField::cites_name:
            return &data.cites_name;
        default:
            // Null tells read_value that the field is not plain text and needs a reader of its
            // own.
            return nullptr;
    }
}

// Holds the state of one check. It is good for a single run, because the birds' data are moved out
// into the result.
class Checker {
    // A row on the walk up to its ancestors, with the parent to visit next.
    struct Frame {
        std::size_t row;
        int next_parent;
    };

  public:
    Checker(const ImportTable& table, const ColumnMapping& mapping, ImportRegister& stored,
            const Progress* progress)
        : table_(table), progress_(progress) {
        this_year_ = std::stoi(clock::format_local("%Y"));
        for (RegisteredBird& bird : stored.species_birds()) {
            // The key is computed before the bird is moved, since std::move only casts and the
            // move itself happens inside emplace. Should two stored rings share a key, the first
            // is kept.
            species_rings_.emplace(ascii_lower(bird.ring_number), std::move(bird));
        }
        for (std::string& ring : stored.other_species_rings()) {
            // Kept as the register gives them and compared with the ring as typed, so case counts
            // here, unlike within the current species.
            other_rings_.insert(std::move(ring));
        }
        ring_column_ = mapping.column_of(BirdField::ring_number);
        for (BirdField field : all_fields()) {
            if (const auto column = mapping.column_of(field)) {
                // Values are read in the order of all_fields, not of the file's columns, so that
                // order decides which of two bad values a row is refused for.
                columns_.emplace_back(field, *column);
            }
        }
    }

    ImportCheck run() {
        // Sized once and never grown afterwards: other_lines compares the addresses of rows, and
        // the lists below hold their indexes.
        rows_.resize(table_.rows.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            report(i, 0.0, 0.7, READING_STAGE);
            read_row(table_.rows[i], rows_[i]);
            if (!rows_[i].key.empty()) {
                // Refused rows are entered too, so a young that names one hears that its parent
                // was refused, not that it is missing.
                rows_by_ring_[rows_[i].key].push_back(i);
            }
        }
        // A second pass, because a ring may be repeated, or a parent given, further down the file
        // than the row in hand.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            report(i, 0.7, 0.85, LINKING_STAGE);
            if (!rows_[i].reason) {
                check_ring(rows_[i]);
            }
            if (!rows_[i].reason) {
                link_parents(rows_[i]);
            }
        }
        const std::vector<std::size_t> order = ancestry_order();
        return result(order);
    }

  private:
    // Maps a row's index to its stage's share of the whole. In the reading stage (0 to 0.7) with
    // 2048 rows, row 512 reports 0.7 * 512 / 2048 = 0.175.
    void report(std::size_t i, double from, double to, const char* stage) const {
        if (progress_ && i % STEP_ROWS == 0) {
            progress_->step(from + (to - from) * static_cast<double>(i) /
                                       static_cast<double>(std::max<std::size_t>(rows_.size(), 1)),
                            stage);
        }
    }

    void read_row(const TableRow& row, RowCheck& check) const {
        check.row = &row;
        // The ring first: a row refused for another value still holds its ring,
        // which no other row may take and a young may name as a parent.
        if (ring_column_) {
            check.ring = clean_text(unprotected(table_.cell(row, *ring_column_)));
            check.key = ring_key(check.ring);
        }
        try {
            for (const auto& [field, column] : columns_) {
                read_value(check, field, unprotected(table_.cell(row, column)));
            }
            // The bird itself is dropped: it is built only so that the rules can refuse its values
            // now, on the row they belong to, instead of during the writing.
            Bird bird = bird_rules::read_fields(check.data);
            bird_rules::check_dates_and_prices(bird, check.data);
        } catch (const ValidationError& error) {
            // The first value that fails ends the reading of the row, so the fields after it stay
            // at their defaults. Such a row is never written.
            check.reason = error.what();
        }
    }

    // Puts one cell into the bird data. Dates and the sex may throw, which read_row turns into the
    // row's reason.
    void read_value(RowCheck& check, BirdField field, std::string value) const {
        BirdData& data = check.data;
        if (std::string* text = text_of(data, field)) {
            *text = std::move(value);
            return;
        }
        switch (field) {
            case BirdField::sex:
                data.sex = read_sex(value);
                break;
            case BirdField::birth_date:
                data.birth_date = read_date(value, "A data de nascimento", this_year_);
                break;
            case BirdField::purchase_date:
                data.purchase_date = read_date(value, "A data de compra", this_year_);
                break;
            case BirdField::sale_date:
                data.sale_date = read_date(value, "A data de venda", this_year_);
                break;
            case BirdField::purchase_price:
                data.purchase_price = price_text(value);
                break;
            case BirdField::sale_price:
                data.sale_price = price_text(value);
                break;
            case BirdField::father_ring:
            case BirdField::mother_ring: {
                // Parents are only noted here. They cannot be looked up until all rows have been
                // read.
                ParentRing& parent = check.parents[field == BirdField::father_ring ? 0 : 1];
                parent.ring = clean_text(value);
                parent.key = ring_key(value);
                break;
            }
            default:
                break;
        }
    }

    static std::string line_list(const std::vector<std::size_t>& lines) {
        std::string text;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // Commas, then " e " before the last: 3, 5 and 9 give "3, 5 e 9", and a single line
            // stands alone.
            text += (k == 0 ? "" : k + 1 == lines.size() ? " e " : ", ") + std::to_string(lines[k]);
        }
        return text;
    }

    // The lines of the other rows that carry the ring.
    std::vector<std::size_t> other_lines(const std::string& key, const RowCheck* except) const {
        std::vector<std::size_t> lines;
        // at() needs the ring to be among the rows: check_ring passes a row's own key and
        // link_parent one it has just found. With a null `except` all the lines are listed.
        for (std::size_t index : rows_by_ring_.at(key)) {
            if (&rows_[index] != except) {
                lines.push_back(rows_[index].row->line);
            }
        }
        return lines;
    }

    void check_ring(RowCheck& check) const {
        // Birds without a ring are not compared, or all of them would count as repeats of each
        // other.
        if (check.key.empty()) {
            return;
        }
        if (species_rings_.count(check.key) != 0) {
            check.reason = "Já existe uma ave com a anilha " + check.ring + ".";
        } else if (other_rings_.count(check.ring) != 0) {
            check.reason =
                "Já existe uma ave com a anilha " + check.ring + " noutra espécie do registo.";
        } else if (const auto lines = other_lines(check.key, &check); !lines.empty()) {
            check.reason = "A anilha " + check.ring + " aparece também na" +
                           (lines.size() > 1 ? "s linhas " : " linha ") + line_list(lines) +
                           " do ficheiro.";
        }
    }

    void link_parents(RowCheck& check) {
        const ParentRing& father = check.parents[0];
        const ParentRing& mother = check.parents[1];
        // Two empty keys are no clash: they mean that neither parent was given.
        if (!father.key.empty() && father.key == mother.key) {
            check.reason = "O pai e a mãe não podem ter a mesma anilha, " + father.ring + ".";
            return;
        }
        for (Parent parent : {Parent::father, Parent::mother}) {
            // The mother is not looked at once the father has refused the row, so the first reason
            // is not overwritten.
            if (!check.reason) {
                link_parent(check, parent);
            }
        }
    }

    // Looks for the parent in the register first, then among the file's rows, and refuses the row
    // when it is in neither. An empty ring means no parent given and is accepted.
    void link_parent(RowCheck& check, Parent parent) {
        const bool is_father = parent == Parent::father;
        const ParentRing& ring = check.parents[is_father ? 0 : 1];
        if (ring.key.empty()) {
            return;
        }
        const std::string who = is_father ? "O pai, anilha " : "A mãe, anilha ";
        const std::string wrong_sex = is_father ? "F" : "M";
        // Caught before the lookup, which would otherwise find the bird's own row. The loops found
        // later therefore have at least two rows.
        if (ring.key == check.key) {
            check.reason = is_father ? "A ave não pode ser o seu próprio pai."
                                     : "A ave não pode ser a sua própria mãe.";
            return;
        }
        if (const auto found = species_rings_.find(ring.key); found != species_rings_.end()) {
            // Only the opposite sex is refused, so a registered parent whose sex is unknown is
            // accepted.
            if (found->second.sex == wrong_sex) {
                check.reason = who + ring.ring + ", está registad" + (is_father ? "o" : "a") +
                               " como " + (is_father ? "fêmea." : "macho.");
                return;
            }
            (is_father ? check.data.father_bird_id : check.data.mother_bird_id) = found->second.id;
            return;
        }
        const auto in_file = rows_by_ring_.find(ring.key);
        if (in_file == rows_by_ring_.end()) {
            check.reason = who + ring.ring + ", não está no ficheiro nem no registo.";
            return;
        }
        // With two rows for one ring there is no telling which is the parent.
        if (in_file->second.size() > 1) {
            check.reason = who + ring.ring + ", aparece em mais de uma linha do ficheiro (linhas " +
                           line_list(other_lines(ring.key, nullptr)) + ").";
            return;
        }
        const RowCheck& row = rows_[in_file->second.front()];
        if (clean_text(row.data.sex) == wrong_sex) {
            check.reason = who + ring.ring + " (linha " + std::to_string(row.row->line) + "), é " +
                           (is_father ? "fêmea." : "macho.");
            return;
        }
        // Only the index is stored, as the parent's row may come later and has not been fully
        // judged yet. Its refusal reaches the young in refuse_for_parents.
        check.parent_rows[is_father ? 0 : 1] = in_file->second.front();
    }

    // "PT-3 descende de PT-2, que descende de PT-3": the loop from the bird on.
    std::string loop_reason(const std::vector<std::size_t>& loop, std::size_t from) const {
        std::string text = "A ave seria antepassada de si própria: " + rows_[loop[from]].ring;
        // Runs up to loop.size() so that the text ends on the bird it began with; the remainder
        // wraps round the list. For the loop PT-3, PT-2 and `from` 1, it gives "PT-2 descende de
        // PT-3, que descende de PT-2".
        for (std::size_t k = 1; k <= loop.size(); ++k) {
            text += (k == 1 ? " descende de " : ", que descende de ") +
                    rows_[loop[(from + k) % loop.size()]].ring;
        }
        return text + ".";
    }

    // Every row after the rows of its parents, otherwise in the file's order,
    // found by a depth-first walk from each row up to its parents. A parent
    // still on the walk's path closes a loop: each row of it is refused.
    std::vector<std::size_t> ancestry_order() {
        // Unseen rows have not been reached, rows on the path still wait for an ancestor, and done
        // rows are already in the order.
        enum : unsigned char { unseen, on_path, done };
        std::vector<unsigned char> state(rows_.size(), unseen);
        std::vector<std::size_t> order;
        order.reserve(rows_.size());
        // A stack of its own instead of recursion, so a long line of descent in the file cannot
        // exhaust the call stack.
        std::vector<Frame> path;
        // A row's position in the path, meaningful only while the row is on it; it tells where a
        // loop begins.
        std::vector<std::size_t> place(rows_.size(), 0);
        for (std::size_t start = 0; start < rows_.size(); ++start) {
            if (state[start] != unseen) {
                continue;
            }
            state[start] = on_path;
            place[start] = 0;
            path.push_back({start, 0});
            while (!path.empty()) {
                Frame& frame = path.back();
                // Both parents are dealt with, so the row may follow them. If row 0 has row 2 as
                // its father and row 1 has no parents, the order comes out as 2, 0, 1.
                if (frame.next_parent == 2) {
                    state[frame.row] = done;
                    order.push_back(frame.row);
                    path.pop_back();
                    continue;
                }
                // The counter moves on before anything is pushed: push_back may move the frames in
                // memory, after which `frame` must not be used.
                const auto parent = rows_[frame.row].parent_rows[frame.next_parent++];
                if (!parent) {
                    continue;
                }
                // A parent already done needs nothing more, as it stands in the order before this
                // row.
                if (state[*parent] == unseen) {
                    state[*parent] = on_path;
                    place[*parent] = path.size();
                    path.push_back({*parent, 0});
                } else if (state[*parent] == on_path) {
                    // The walk goes on after a loop, so its rows still enter the order once each
                    // and result passes over them by their reason.
                    refuse_loop(path, place[*parent]);
                }
            }
        }
        return order;
    }

    // The rows of the path from `first` on make a loop: each is the young of the next.
    void refuse_loop(const std::vector<Frame>& path, std::size_t first) {
        std::vector<std::size_t> loop;
        for (std::size_t k = first; k < path.size(); ++k) {
            loop.push_back(path[k].row);
        }
        for (std::size_t k = 0; k < loop.size(); ++k) {
            RowCheck& row = rows_[loop[k]];
            // A row already refused, or part of an earlier loop, keeps the reason it has.
            if (!row.reason) {
                row.reason = loop_reason(loop, k);
            }
        }
    }

    // Sorts the rows into ready and refused. It relies on the order from ancestry_order: when a
    // row's turn comes, its parents in the file have been decided, except within a loop, where all
    // are refused already.
    ImportCheck result(const std::vector<std::size_t>& order) {
        ImportCheck check;
        // Where each accepted row landed in check.ready, by its index among the rows; empty for
        // the others.
        std::vector<std::optional<std::size_t>> ready_index(rows_.size());
        for (std::size_t position = 0; position < order.size(); ++position) {
            report(position, 0.85, 1.0, LINKING_STAGE);
            const std::size_t i = order[position];
            RowCheck& row = rows_[i];
            if (!row.reason) {
                refuse_for_parents(row);
            }
            if (row.reason) {
                continue;
            }
            // Only the data are moved out. The line, ring and reason stay in the row, because its
            // young and the refused list below still read them.
            ReadyBird ready{row.row->line, std::move(row.data), std::nullopt, std::nullopt};
            if (row.parent_rows[0]) {
                // Filled for certain: a row with a refused parent has been skipped above, so this
                // parent was accepted earlier and has the smaller index.
                ready.father_index = ready_index[*row.parent_rows[0]];
            }
            if (row.parent_rows[1]) {
                ready.mother_index = ready_index[*row.parent_rows[1]];
            }
            ready_index[i] = check.ready.size();
            check.ready.push_back(std::move(ready));
        }
        // Refusals are gathered only now, since a row may be refused as late as the loop above.
        // The cells go along as the file gave them.
        for (const RowCheck& row : rows_) {
            if (row.reason) {
                check.refused.push_back({row.row->line, *row.reason, row.row->cells});
            }
        }
        std::stable_sort(
            check.refused.begin(), check.refused.end(),
            [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
        return check;
    }

    // A young whose parent row was refused would be written without its parent.
    void refuse_for_parents(RowCheck& row) const {
        // Stops at the first refused parent. As parents are decided first, a refused grandparent
        // refuses the parent, which in turn refuses the young.
        for (int k = 0; k < 2 && !row.reason; ++k) {
            const auto parent = row.parent_rows[k];
            if (parent && rows_[*parent].reason) {
                row.reason = std::string(k == 0 ? "O pai, anilha " : "A mãe, anilha ") +
                             rows_[*parent].ring + " (linha " +
                             std::to_string(rows_[*parent].row->line) + "), foi recusad" +
                             (k == 0 ? "o." : "a.");
            }
        }
    }

    const ImportTable& table_;
    const Progress* progress_;
    int this_year_ = 0;
    // The current species' birds by lower-cased ring, for finding repeats as well as parents.
    std::unordered_map<std::string, RegisteredBird> species_rings_;
    std::unordered_set<std::string> other_rings_;
    std::vector<std::pair<BirdField, std::size_t>> columns_;
    std::optional<std::size_t> ring_column_;
    std::vector<RowCheck> rows_;
    // The rows that carry each key, in the table's order; more than one means a repeated ring.
    std::unordered_map<std::string, std::vector<std::size_t>> rows_by_ring_;
};

}  // namespace

ImportCheck check_import(const ImportTable& table, const ColumnMapping& mapping,
                         ImportRegister& stored, const Progress* progress) {
    // Comes first, so that the Checker can count on a mapping that fills each field from one
    // column at most.
    check_mapping(mapping);
    if (progress) {
        progress->step(0.0, READING_STAGE);
    }
    return Checker(table, mapping, stored, progress).run();
}

}  // namespace plumaris::bird_import
