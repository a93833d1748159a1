/*
 * Holds the lists that tie column names to record members, one list per record type. An entry
 * carries the column name and two setters, one for a SQLiteCpp column and one for a RowReader. A
 * Mapper compares these names with those of a statement, keeps the matches with their positions,
 * and then calls the setters row by row. The order of entries therefore need not follow any SELECT
 * list.
 */
#include "store/repositories/row_mapping.h"

namespace plumaris::rows {

// The member's name is also turned into the column text, so the two must be spelled alike:
// PLUMARIS_FIELD(Bird, sex) looks for a column "sex" and writes Bird::sex. After renaming a
// member, the query must give its column the new name too, or the field silently stays at its
// default.
#define PLUMARIS_FIELD(R, name)                                           \
    Field<R> {                                                            \
#name, &assign < R, &R::name>, &assign_from_reader < R, &R::name> \
    }

// A member without an entry here is not filled by a Mapper, even when the query selects its
// column.
const std::vector<Field<Bird>>& bird_fields() {
    // Built on the first call and kept until the program ends. Mappers store pointers to the
    // elements, so the list must not be a temporary or change after it is built; the other lists
    // follow the same rule.
    static const std::vector<Field<Bird>> fields = {
        PLUMARIS_FIELD(Bird, id),
        PLUMARIS_FIELD(Bird, uuid),
        PLUMARIS_FIELD(Bird, collection_id),
        PLUMARIS_FIELD(Bird, name),
        PLUMARIS_FIELD(Bird, ring_number),
        PLUMARIS_FIELD(Bird, species),
        PLUMARIS_FIELD(Bird, mutation_visual),
        PLUMARIS_FIELD(Bird, mutation_genetic),
        PLUMARIS_FIELD(Bird, sex),
        PLUMARIS_FIELD(Bird, birth_date),
        PLUMARIS_FIELD(Bird, status),
        PLUMARIS_FIELD(Bird, origin),
        PLUMARIS_FIELD(Bird, purchase_price),
        PLUMARIS_FIELD(Bird, purchase_date),
        PLUMARIS_FIELD(Bird, sale_price),
        PLUMARIS_FIELD(Bird, sale_date),
        PLUMARIS_FIELD(Bird, notes),
        PLUMARIS_FIELD(Bird, cage_no),
        PLUMARIS_FIELD(Bird, cites_name),
        PLUMARIS_FIELD(Bird, photo_original),
        PLUMARIS_FIELD(Bird, photo_thumb),
        PLUMARIS_FIELD(Bird, created_at),
        PLUMARIS_FIELD(Bird, updated_at),
    };
    return fields;
}

// The last four entries are the birds' names and rings, which come from joined reads under these
// column names. A plain read of the pairs table finds no such columns and leaves them at their
// defaults.
const std::vector<Field<Pair>>& pair_fields() {
    static const std::vector<Field<Pair>> fields = {
        PLUMARIS_FIELD(Pair, id),           PLUMARIS_FIELD(Pair, collection_id),
        PLUMARIS_FIELD(Pair, male_bird_id), PLUMARIS_FIELD(Pair, female_bird_id),
        PLUMARIS_FIELD(Pair, start_date),   PLUMARIS_FIELD(Pair, end_date),
        PLUMARIS_FIELD(Pair, is_active),    PLUMARIS_FIELD(Pair, cage_no),
        PLUMARIS_FIELD(Pair, notes),        PLUMARIS_FIELD(Pair, created_at),
        PLUMARIS_FIELD(Pair, updated_at),   PLUMARIS_FIELD(Pair, male_name),
        PLUMARIS_FIELD(Pair, male_ring),    PLUMARIS_FIELD(Pair, female_name),
        PLUMARIS_FIELD(Pair, female_ring),
    };
    return fields;
}

// The male and female entries at the end need a query that gives the birds' columns these names,
// for example a male's ring as male_ring; a bare ring_number would match nothing here.
const std::vector<Field<Clutch>>& clutch_fields() {
    static const std::vector<Field<Clutch>> fields = {
        PLUMARIS_FIELD(Clutch, id),
        PLUMARIS_FIELD(Clutch, collection_id),
        PLUMARIS_FIELD(Clutch, pair_id),
        PLUMARIS_FIELD(Clutch, reg_number),
        PLUMARIS_FIELD(Clutch, viveiro_no),
        PLUMARIS_FIELD(Clutch, ninhada_no),
        PLUMARIS_FIELD(Clutch, lay_date),
        PLUMARIS_FIELD(Clutch, incubation_days),
        PLUMARIS_FIELD(Clutch, is_closed),
        PLUMARIS_FIELD(Clutch, notes),
        PLUMARIS_FIELD(Clutch, created_at),
        PLUMARIS_FIELD(Clutch, updated_at),
        PLUMARIS_FIELD(Clutch, male_name),
        PLUMARIS_FIELD(Clutch, male_ring),
        PLUMARIS_FIELD(Clutch, male_species),
        PLUMARIS_FIELD(Clutch, male_mutation),
        PLUMARIS_FIELD(Clutch, female_name),
        PLUMARIS_FIELD(Clutch, female_ring),
        PLUMARIS_FIELD(Clutch, female_species),
        PLUMARIS_FIELD(Clutch, female_mutation),
    };
    return fields;
}

// Several names, such as ring_number, sex and notes, also occur in the bird list. In a query
// joining both tables the Mapper takes the first column with a matching name, so such columns need
// distinct aliases.
const std::vector<Field<ClutchEgg>>& egg_fields() {
    static const std::vector<Field<ClutchEgg>> fields = {
        PLUMARIS_FIELD(ClutchEgg, id),
        PLUMARIS_FIELD(ClutchEgg, clutch_id),
        PLUMARIS_FIELD(ClutchEgg, egg_no),
        PLUMARIS_FIELD(ClutchEgg, lay_date),
        PLUMARIS_FIELD(ClutchEgg, incubation_start),
        PLUMARIS_FIELD(ClutchEgg, expected_hatch_date),
        PLUMARIS_FIELD(ClutchEgg, hatch_date),
        PLUMARIS_FIELD(ClutchEgg, ring_number),
        PLUMARIS_FIELD(ClutchEgg, sex),
        PLUMARIS_FIELD(ClutchEgg, egg_status),
        PLUMARIS_FIELD(ClutchEgg, bird_status),
        PLUMARIS_FIELD(ClutchEgg, notes),
        PLUMARIS_FIELD(ClutchEgg, created_at),
        PLUMARIS_FIELD(ClutchEgg, updated_at),
    };
    return fields;
}

const std::vector<Field<Collection>>& collection_fields() {
    static const std::vector<Field<Collection>> fields = {
        PLUMARIS_FIELD(Collection, id),
        PLUMARIS_FIELD(Collection, name),
        PLUMARIS_FIELD(Collection, created_at),
    };
    return fields;
}

// The columns both finance tables share, plus the record's own date column.
template <class R, auto Date>
std::vector<Field<R>> finance_fields(const char* date_column) {
    // The date entry is written out by hand because its column and member differ between the two
    // tables, while the macro needs one member name for both. The other entries require Expense
    // and Revenue to have members of the same names.
    return {
        PLUMARIS_FIELD(R, id),
        PLUMARIS_FIELD(R, collection_id),
        Field<R>{date_column, &assign<R, Date>, &assign_from_reader<R, Date>},
        PLUMARIS_FIELD(R, category),
        PLUMARIS_FIELD(R, description),
        PLUMARIS_FIELD(R, amount),
        PLUMARIS_FIELD(R, related_bird_id),
        PLUMARIS_FIELD(R, source_type),
        PLUMARIS_FIELD(R, source_id),
        PLUMARIS_FIELD(R, notes),
        PLUMARIS_FIELD(R, created_at),
        PLUMARIS_FIELD(R, updated_at),
    };
}

const std::vector<Field<Expense>>& expense_fields() {
    // The column text and the member pointer are passed separately and must name the same field.
    // The static keeps the returned vector alive, since finance_fields builds a new one at each
    // call.
    static const auto fields = finance_fields<Expense, &Expense::expense_date>("expense_date");
    return fields;
}

const std::vector<Field<Revenue>>& revenue_fields() {
    static const auto fields = finance_fields<Revenue, &Revenue::revenue_date>("revenue_date");
    return fields;
}

#undef PLUMARIS_FIELD

}  // namespace plumaris::rows
