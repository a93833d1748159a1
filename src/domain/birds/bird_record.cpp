/*
 * Gathers a bird and its relations through BirdService, then makes the texts, badge and permitted
 * actions of its sheet from them. read_bird_record comes first; the functions after it work on
 * data already read and take no service. It leaves inbreeding, treatments and genotype unset, so
 * the first and last of these must be filled in before record_data_lines if their values are to
 * appear. The pair test, the counts and the last activity each have one function that the others
 * share, which keeps the parts of the sheet in agreement.
 */
#include "domain/birds/bird_record.h"

#include "domain/birds/bird_service.h"
#include "domain/birds/bird_texts.h"
#include "store/models/vocabulary.h"
#include "util/validation.h"

namespace plumaris::birds {

namespace {

constexpr const char* DASH = "—";

std::string id_text(std::int64_t id) {
    return std::to_string(id);
}

// "€30.00 • 2024-01-05", "€30.00", "2024-01-05" or "—".
std::string money_and_date(const std::optional<double>& price, const std::string& date) {
    // The test is for a recorded price, not for a non-zero one, so a price of 0 reads "€0.00".
    if (price) {
        return "€" + two_decimals(*price) + (date.empty() ? "" : " • " + date);
    }
    return or_text(date, DASH);
}

// "Kiwi [PT-1]"; a bird without a name goes by its ring alone.
std::string name_and_ring(const std::string& name, const std::string& ring,
                          std::string_view no_name) {
    // A name of spaces counts as missing. The ring then stands alone without brackets; with
    // neither name nor ring the text falls through to the placeholders, as in "— [sem anilha]".
    if (validation::trimmed(name).empty() && !validation::trimmed(ring).empty()) {
        return ring;
    }
    return or_text(name, no_name) + " [" + or_text(ring, "sem anilha") + "]";
}

std::string parents_text(const std::optional<ParentsRow>& parents) {
    std::string text;
    // The id decides whether a parent is shown, not the name, so a linked father with no name or
    // ring still appears, as "Pai: — [sem anilha]".
    if (parents && parents->father_bird_id) {
        text = "Pai: " + name_and_ring(parents->father_name, parents->father_ring, DASH);
    }
    if (parents && parents->mother_bird_id) {
        // The separator is added only when a father came before. The std::string is needed because
        // two C string literals cannot be joined with +.
        text += (text.empty() ? "" : " • ") + std::string("Mãe: ") +
                name_and_ring(parents->mother_name, parents->mother_ring, DASH);
    }
    return text.empty() ? "Sem pais associados" : text;
}

std::string partner_text(const std::optional<PartnerRow>& partner) {
    if (!partner) {
        return "Sem parceiro registado";
    }
    return name_and_ring(partner->partner_name, partner->partner_ring, DASH) + " • " +
           (partner->is_active == 1 ? "ativo" : "histórico");
}

std::string birth_text(const std::optional<BirthRecord>& birth) {
    if (!birth) {
        return "Sem registo direto da postura";
    }
    return "Casal #" + id_text(birth->pair_id) + " • Postura #" + id_text(birth->clutch_id) +
           " • Ovo " + std::to_string(birth->egg_no);
}

std::string period_text(const std::string& start, const std::string& end) {
    if (start.empty() && end.empty()) {
        return DASH;
    }
    // One known end is enough to show the period: a pair still open reads "2024-03-01 → —".
    return or_text(start, DASH) + " → " + or_text(end, DASH);
}

}  // namespace

std::optional<BirdRecord> read_bird_record(BirdService& birds, std::int64_t bird_id) {
    auto bird = birds.get_bird(bird_id);
    // Leaving here spares the seven relation reads for an id that has no bird, and makes the
    // dereference below valid.
    if (!bird) {
        return std::nullopt;
    }
    BirdRecord record;
    record.bird = std::move(*bird);
    record.parents = birds.get_parents(bird_id);
    record.current_partner = birds.get_current_partner(bird_id);
    record.birth_record = birds.get_birth_record(bird_id);
    record.children = birds.get_children(bird_id);
    record.siblings = birds.get_siblings(bird_id);
    record.partners = birds.get_partners(bird_id);
    record.history = birds.get_reproduction_history(bird_id);
    return record;
}

std::string record_window_title(const Bird& bird) {
    // A bird that has no id yet is titled with #0.
    return "Ficha da ave #" + id_text(bird.id.value_or(0)) + " • " +
           or_text(bird.ring_number, "Sem anilha");
}

namespace {

// "6.25 %" (or "sem antepassados registados"), with the sentence that says where
// an inconsistent pedigree stopped.
std::string coi_text(const std::optional<InbreedingReport>& report) {
    // The empty text turns into the dash when record_data_lines fills its blanks, so an unread
    // coefficient looks like any other empty value.
    if (!report) {
        return "";
    }
    const std::string broken = pedigree_text::inconsistency(*report);
    return pedigree_text::coefficient_text(*report) + (broken.empty() ? "" : " — " + broken);
}

}  // namespace

std::vector<DataLine> record_data_lines(const BirdRecord& record) {
    const Bird& b = record.bird;
    std::vector<DataLine> lines{
        {"ring_number", "Anilha", b.ring_number},
        {"species", "Espécie", b.species},
        {"mutation_visual", "Mutação visual", b.mutation_visual},
        {"sex", "Sexo", sex_name(b.sex, "Indefinido")},
        {"birth_date", "Nascimento", b.birth_date},
        {"status", "Estado", b.status},
        {"origin", "Origem", b.origin},
        {"purchase", "Compra", money_and_date(b.purchase_price, b.purchase_date)},
        {"sale", "Venda", money_and_date(b.sale_price, b.sale_date)},
        {"cage_no", "Nº gaiola", b.cage_no},
        {"cites_name", "CITES", b.cites_name},
        {"parents", "Pais", parents_text(record.parents)},
        {"coi", pedigree_text::COI_LABEL, coi_text(record.inbreeding)},
        {"current_partner", "Parceiro atual", partner_text(record.current_partner)},
        {"last_activity", "Última atividade", last_activity(record)},
        {"birth_record", "Registo de nascimento", birth_text(record.birth_record)},
        {"notes", "Notas", b.notes},
    };
    // Without a genotype the line is left out altogether, unlike the coefficient, whose line stays
    // and shows a dash.
    if (record.genotype) {
        lines.push_back({"genotype", "Genótipo", *record.genotype});
    }
    // This pass must come after the last line is added, so that an empty genotype text gets its
    // dash too.
    for (DataLine& line : lines) {
        line.value = or_text(line.value, DASH);
    }
    return lines;
}

// Three things must hold: a current partner row, a partner id in it, and an active flag of exactly
// 1. The badge and the actions both ask here, so a bird shown as breeding is also one whose pair
// can be opened.
bool in_active_pair(const BirdRecord& record) {
    return record.current_partner && record.current_partner->partner_id &&
           record.current_partner->is_active == 1;
}

// The first match wins. An active pair comes before the status, so a bird marked as sold whose
// pair is still active reads "EM REPRODUÇÃO". A status that fits none of the three groups below
// falls through to the active badge.
Badge record_badge(const BirdRecord& record) {
    if (in_active_pair(record)) {
        return {"EM REPRODUÇÃO", BadgeKind::breeding};
    }
    const std::string status = status_key(record.bird.status);
    if (vocabulary::contains_any(status, vocabulary::SOLD_FRAGMENTS)) {
        return {"VENDIDA", BadgeKind::sold};
    }
    if (vocabulary::contains_any(status, vocabulary::DEAD_FRAGMENTS)) {
        return {"FALECIDA", BadgeKind::dead};
    }
    if (vocabulary::contains_any(status, vocabulary::TRANSFERRED_FRAGMENTS)) {
        return {"TRANSFERIDA", BadgeKind::transferred};
    }
    return {"ATIVA NO PLANTEL", BadgeKind::active};
}

// create_pair and open_pair exclude each other, since one needs the bird unpaired and the other
// paired. open_pair ignores the status on purpose of the rule below: a bird that has left the
// stock can still have its active pair opened, but gets no new clutch. Only the exact codes "M"
// and "F" allow a new pair, so "U" does not.
RecordActions record_actions(const BirdRecord& record) {
    const bool active = !has_left_stock(record.bird.status);
    const bool paired = in_active_pair(record);
    const std::string& sex = record.bird.sex;
    RecordActions actions;
    actions.create_pair = active && !paired && (sex == "M" || sex == "F");
    actions.open_pair = paired;
    actions.new_clutch = active && paired;
    actions.mark_sale = active;
    actions.mark_death = active;
    return actions;
}

// Children, siblings and partners are list sizes, while clutches and births are summed over the
// history rows: two pairs with 2 and 3 clutches give 5.
RecordCounts record_counts(const BirdRecord& record) {
    RecordCounts counts;
    counts.children = static_cast<int>(record.children.size());
    counts.siblings = static_cast<int>(record.siblings.size());
    counts.partners = static_cast<int>(record.partners.size());
    for (const auto& row : record.history) {
        counts.clutches += row.clutches_total;
        counts.born += row.born_total;
    }
    return counts;
}

// The dates are compared as text, which gives the right order only for ISO dates: "2025-03-01" is
// greater than "2024-12-31". An empty date is never greater than the latest one, so missing dates
// need no test of their own.
std::string last_activity(const BirdRecord& record) {
    std::string latest;
    auto consider = [&latest](const std::string& date) {
        if (date > latest) {
            latest = date;
        }
    };
    consider(record.bird.sale_date);
    consider(record.bird.purchase_date);
    consider(record.bird.birth_date);
    for (const auto& row : record.history) {
        consider(row.last_event_date);
    }
    return or_text(latest, DASH);
}

std::string summary_line(const BirdRecord& record) {
    const RecordCounts counts = record_counts(record);
    return "Resumo: " + std::to_string(counts.partners) + " parceiro(s) • " +
           std::to_string(counts.clutches) + " postura(s) • " + std::to_string(counts.children) +
           " filho(s) • última atividade " + last_activity(record) + ".";
}

// A relative without an id is printed as #0, but its bird_id stays empty, so the line does not
// point to a bird numbered 0.
std::vector<RecordLine> relative_lines(const std::vector<RelativeRow>& relatives) {
    std::vector<RecordLine> lines;
    lines.reserve(relatives.size());
    for (const RelativeRow& relative : relatives) {
        lines.push_back({"#" + id_text(relative.id.value_or(0)) + " • " +
                             name_and_ring(relative.name, relative.ring_number, "Sem nome") +
                             " • " + or_text(relative.birth_date, "sem data"),
                         relative.id});
    }
    return lines;
}

std::vector<RecordLine> partner_lines(const std::vector<PartnerRow>& partners) {
    std::vector<RecordLine> lines;
    lines.reserve(partners.size());
    for (const PartnerRow& partner : partners) {
        // A line leads to the partner bird only: the row's own id is the pair's.
        lines.push_back({"Casal #" + id_text(partner.id) + " • " +
                             name_and_ring(partner.partner_name, partner.partner_ring, DASH) +
                             " • " + (partner.is_active == 1 ? "Ativo" : "Histórico"),
                         partner.partner_id});
    }
    return lines;
}

std::vector<std::vector<std::string>> history_rows(const BirdRecord& record) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : record.history) {
        rows.push_back(
            {id_text(row.pair_id), name_and_ring(row.partner_name, row.partner_ring, DASH),
             period_text(row.start_date, row.end_date), row.is_active == 1 ? "Sim" : "Não",
             std::to_string(row.clutches_total), std::to_string(row.eggs_total),
             std::to_string(row.born_total), or_text(row.last_event_date, DASH)});
    }
    // The placeholder row has the same eight cells as a real one, so code that fills the columns
    // by position works for both. A column added above must be added here as well.
    if (rows.empty()) {
        rows.push_back({DASH, "Sem histórico reprodutivo", "", "", "", "", "", ""});
    }
    return rows;
}

std::string record_status_text(const Bird& bird) {
    return "Ficha aberta: ave #" + id_text(bird.id.value_or(0)) + " - " + bird.name;
}

}  // namespace plumaris::birds
