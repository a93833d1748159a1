/*
 * Lays out one bird's pedigree certificate as a single page of positioned texts, frames and lines.
 * The ancestors come as a flat array in which slot 0 is the bird and the parents of slot n sit at
 * 2n + 1 (father) and 2n + 2 (mother); roles, columns, heights and links are all derived from that
 * numbering. The breeder's header and the subject's block are stacked from the top, each starting
 * below the height the one before returned. The tree and the footer stand at fixed heights
 * instead, so whatever is stacked above must end before the tree's headings.
 */
#include "domain/paper/pedigree_certificate.h"

#include <array>

#include "domain/paper/movement_book.h"
#include "util/validation.h"

namespace plumaris::paper {

namespace {

constexpr double MARGIN = 15;
// With A4's short side of 210 this is 180, shared by the header, the subject's block and the tree.
constexpr double WIDTH = A4_SHORT - 2 * MARGIN;

// The ancestors' columns: parents, grandparents, great-grandparents.
constexpr double COLUMN_WIDTH = 56;
// Three columns leave two gaps: (180 - 3 * 56) / 2 = 6, so a wider column narrows the room for the
// linking lines.
constexpr double COLUMN_GAP = (WIDTH - 3 * COLUMN_WIDTH) / 2;
constexpr double TREE_TOP = 112;
constexpr double TREE_BOTTOM = 272;
// Indexed by generation minus one. The last column is the tight one: eight boxes of 18 take 144 of
// the tree's 160, which leaves about 2.3 between neighbours.
constexpr std::array<double, 3> BOX_HEIGHT = {30, 25, 18};

// Slot 0 is generation 0, slots 1 and 2 are the parents, 3 to 6 the grandparents and 7 onwards the
// great-grandparents. There is no upper check, so callers keep slots below FourGenerations::SLOTS.
int generation_of(std::size_t slot) {
    return slot >= 7 ? 3 : slot >= 3 ? 2 : slot >= 1 ? 1 : 0;
}

// Fathers are at 2n + 1, always odd. Slot 0 is even yet no mother, so the answer means something
// only for ancestors.
bool is_father(std::size_t slot) {
    return slot % 2 == 1;
}

// Joins the visual and genetic mutations as "visual (genetic)", without repeating the genetic one
// when it is empty or the same text. The result is empty when both are, which the callers turn
// into a placeholder through or_nothing.
std::string mutation_of(const Bird& bird) {
    const std::string visual = validation::clean_text(bird.mutation_visual);
    std::string genetic = validation::clean_text(bird.mutation_genetic);
    if (visual.empty()) {
        return genetic;
    }
    return genetic.empty() || genetic == visual ? visual : visual + " (" + genetic + ")";
}

std::string species_of(const Bird& bird) {
    const std::string species = validation::clean_text(bird.species);
    return species.empty() ? bird.cites_name : species;
}

// The centre height of a slot: the great-grandparents evenly down the tree, every
// other bird between its two parents.
double centre_of(std::size_t slot) {
    // Ends the recursion: slots 7 to 14 are placed directly, and the earlier ones average
    // downwards from them. The step is (272 - 112 - 18) / 7, about 20.3, so slot 7 is centred at
    // 121 and slot 14 at 263, its box ending exactly at 272. Slot 3, between 7 and 8, falls at
    // about 131.1.
    if (generation_of(slot) == 3) {
        const double step =
            (TREE_BOTTOM - TREE_TOP - BOX_HEIGHT[2]) / 7;  // eight boxes, seven steps
        return TREE_TOP + BOX_HEIGHT[2] / 2 + static_cast<double>(slot - 7) * step;
    }
    return (centre_of(2 * slot + 1) + centre_of(2 * slot + 2)) / 2;
}

// Takes ancestors only: slot 0 has generation 0, and the height lookup would then index before the
// array. With the widths above, the columns start at 15, 77 and 139, and the last one ends at 195,
// on the right margin.
Rect box_of(std::size_t slot) {
    const int generation = generation_of(slot);
    const double height = BOX_HEIGHT[static_cast<std::size_t>(generation - 1)];
    const double x = MARGIN + (generation - 1) * (COLUMN_WIDTH + COLUMN_GAP);
    return {x, centre_of(slot) - height / 2, COLUMN_WIDTH, height};
}

void add_ancestor(Page& page, std::size_t slot, const std::optional<Bird>& bird) {
    const Rect box = box_of(slot);
    const double inner = box.x + 2.5;
    const double inner_width = box.width - 5;
    const bool great = generation_of(slot) == 3;
    // An unrecorded ancestor still gets its box and role, so the tree keeps its shape. The return
    // is needed because everything further down dereferences the bird.
    if (!bird) {
        page.frames.push_back({box, 0.3, true, RULE, nullptr});
        page.texts.push_back({{inner, box.y + 1.5, inner_width, 4},
                              ancestor_role(slot),
                              7,
                              false,
                              Align::left,
                              MUTED});
        page.texts.push_back({{inner, box.y, inner_width, box.height},
                              "Desconhecido",
                              9,
                              false,
                              Align::centre,
                              MUTED});
        return;
    }
    page.frames.push_back({box, 0.35, false, RULE, nullptr});
    const std::string name = validation::clean_text(bird->name);
    const std::string role = ancestor_role(slot) + (name.empty() ? "" : " • " + name);
    // The great-grandparents' boxes are lower, so their three lines use smaller steps: the last
    // one starts 1.2 + 5 + 5.5 = 11.7 down and ends at 16.2 of 18. In the other boxes it starts 16
    // down and ends at 20.5. Changing a step or a box height means checking both sums.
    double y = box.y + (great ? 1.2 : 2.5);
    page.texts.push_back({{inner, y, inner_width, 4}, role, 7, false, Align::left, MUTED});
    y += great ? 5 : 6.5;
    page.texts.push_back({{inner, y, inner_width, 5},
                          bird->ring_number.empty() ? "sem anilha" : bird->ring_number,
                          great ? 9.5 : 10.5,
                          true});
    y += great ? 5.5 : 7;
    page.texts.push_back(
        {{inner, y, inner_width, 4.5}, or_nothing(mutation_of(*bird)), great ? 7.5 : 8.5});
}

// Lines from each bird's box to a bracket that reaches its two parents' boxes.
void add_links(Page& page) {
    // Slots 1 to 6 are the ancestors whose own parents are in the tree. Slot 0 has no box here,
    // and from slot 7 on the parents' slots would lie outside the array.
    for (std::size_t child = 1; child < 7; ++child) {
        const Rect from = box_of(child);
        // The bracket stands in the middle of the gap: half the gap leads to it from the child's
        // box, the other half from it to each parent's. The child's line meets it halfway, as
        // centre_of places a child at the mean of its parents.
        const double bracket = from.right() + COLUMN_GAP / 2;
        const double y = centre_of(child);
        page.lines.push_back({from.right(), y, bracket, y});
        const double father_y = centre_of(2 * child + 1);
        const double mother_y = centre_of(2 * child + 2);
        page.lines.push_back({bracket, father_y, bracket, mother_y});
        for (double parent_y : {father_y, mother_y}) {
            page.lines.push_back({bracket, parent_y, bracket + COLUMN_GAP / 2, parent_y});
        }
    }
}

void add_data_row(Page& page, double x, double y, double width, const std::string& label,
                  const std::string& value) {
    page.texts.push_back({{x, y, width, 4}, label, 7.5, false, Align::left, MUTED});
    page.texts.push_back({{x, y + 4, width, 6}, value, 11, true});
}

// Draws the bird's shaded block with its top at the given height and returns its bottom edge, from
// which the caller goes on. The offsets inside must stay within the block's height of 48: the data
// rows end at 21 and 34, the note on generations at 40 and the inconsistency line at 45.
double add_subject(Page& page, const Bird& bird, const InbreedingReport& inbreeding, double top) {
    const Rect block{MARGIN, top, WIDTH, 48};
    page.frames.push_back({block, 0.4, false, RULE, SHADE});
    const std::string name = validation::clean_text(bird.name);
    page.texts.push_back(
        {{MARGIN + 5, top + 3, WIDTH - 10, 6}, name.empty() ? "Ave sem nome" : name, 12, true});
    // The inner width of 170 gives three columns of about 56.7; each text is 3 narrower, which
    // keeps neighbouring values apart.
    const double column = (WIDTH - 10) / 3;
    const double left = MARGIN + 5;
    const double first = top + 11;
    const double second = top + 24;
    add_data_row(page, left, first, column - 3, "Anilha", or_nothing(bird.ring_number));
    add_data_row(page, left + column, first, column - 3, "Espécie", or_nothing(species_of(bird)));
    add_data_row(page, left + 2 * column, first, column - 3, "Mutação",
                 or_nothing(mutation_of(bird)));
    add_data_row(page, left, second, column - 3, "Sexo", sex_word(bird.sex));
    add_data_row(page, left + column, second, column - 3, "Data de nascimento",
                 or_nothing(bird.birth_date));
    add_data_row(page, left + 2 * column, second, column - 3, pedigree_text::COI_LABEL,
                 pedigree_text::coefficient_text(inbreeding));
    // Says how deep the recorded ancestry behind the coefficient goes, since a low figure drawn
    // from few generations tells little.
    const std::string looked_at = inbreeding.generations == 0
                                      ? "Sem antepassados registados."
                                      : "Calculada sobre " +
                                            pedigree_text::generations(inbreeding.generations) +
                                            " de antepassados registados.";
    page.texts.push_back(
        {{left, top + 36, WIDTH - 10, 4}, looked_at, 7.5, false, Align::left, MUTED});
    const std::string inconsistent = pedigree_text::inconsistency(inbreeding);
    if (!inconsistent.empty()) {
        page.texts.push_back(
            {{left, top + 41, WIDTH - 10, 4}, inconsistent, 7.5, true, Align::left, INK});
    }
    return block.bottom();
}

}  // namespace

// Slots 3 and 4 are the father's parents, 5 and 6 the mother's. The feminine form keeps the first
// six letters and adds "a": slot 4 turns "paterno" into "paterna" and gives "Avó paterna".
// Great-grandparents are not told apart by line.
std::string ancestor_role(std::size_t slot) {
    switch (generation_of(slot)) {
        case 1:
            return is_father(slot) ? "Pai" : "Mãe";
        case 2: {
            const std::string line = slot <= 4 ? "paterno" : "materno";
            return is_father(slot) ? "Avô " + line : "Avó " + line.substr(0, 6) + "a";
        }
        case 3:
            return is_father(slot) ? "Bisavô" : "Bisavó";
        default:
            return "Ave";
    }
}

Document layout_pedigree_certificate(const FourGenerations& pedigree, const BreederInfo& breeder,
                                     const std::string& issued_on) {
    Document document;
    // Slot 0 must hold a bird, as it is dereferenced unchecked; the ancestors' slots may be empty.
    const Bird& bird = *pedigree.birds[0];
    document.title = "Pedigree " + or_nothing(bird.ring_number);
    // The reference stays valid only while no other page is added to the document.
    Page& page = document.pages.emplace_back();
    double y = add_breeder_header(page, breeder, {MARGIN, MARGIN, WIDTH, 0}, false);
    page.texts.push_back(
        {{MARGIN, y + 1, WIDTH, 9}, "Certificado de pedigree", 17, true, Align::centre});
    y = add_subject(page, bird, pedigree.inbreeding, y + 13);
    // This title ends 9 below the subject's block, while the column headings stand at TREE_TOP - 8
    // = 104 whatever the header's height. For the two not to meet, the breeder's header has to end
    // at 34 or higher up the page.
    page.texts.push_back({{MARGIN, y + 4, WIDTH, 5}, "Ascendência (quatro gerações)", 10, true});
    const std::array<const char*, 3> headings = {"Pais", "Avós", "Bisavós"};
    for (std::size_t column = 0; column < headings.size(); ++column) {
        page.texts.push_back({{MARGIN + static_cast<double>(column) * (COLUMN_WIDTH + COLUMN_GAP),
                               TREE_TOP - 8, COLUMN_WIDTH, 4},
                              headings[column],
                              8,
                              true,
                              Align::left,
                              MUTED});
    }
    add_links(page);
    for (std::size_t slot = 1; slot < FourGenerations::SLOTS; ++slot) {
        add_ancestor(page, slot, pedigree.birds[slot]);
    }
    // On A4's long side of 297 this is 277, 5 below the end of the tree.
    const double footer = A4_LONG - MARGIN - 5;
    page.texts.push_back({{MARGIN, footer, WIDTH / 2, 5},
                          "Emitido em " + issued_on + " com o Plumaris",
                          8,
                          false,
                          Align::left,
                          MUTED});
    constexpr double SIGNATURE = 60;
    // The label is aligned right and its box ends 2 before the signature line, which runs to the
    // right margin.
    page.texts.push_back({{A4_SHORT - MARGIN - SIGNATURE - 42, footer, 40, 5},
                          "Assinatura do criador",
                          8,
                          false,
                          Align::right,
                          MUTED});
    page.lines.push_back(
        {A4_SHORT - MARGIN - SIGNATURE, footer + 4, A4_SHORT - MARGIN, footer + 4, 0.3});
    return document;
}

}  // namespace plumaris::paper
