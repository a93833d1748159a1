/*
 * Follows a genotype through the application: saved with its bird, refused without a trace, worked
 * out from the parents, listed for the calculator and restored from a backup. The tests act
 * through the services of ctx() and count rows with SQL to see what was really written.
 * Throughout, an empty genotype differs from none: the empty one says that the bird is known to be
 * normal, while without one the service reads the parents and may have nothing to say.
 */
#include "domain/genotypes/genotype_service.h"

#include <filesystem>

#include "birds_fixture.h"
#include "domain/backup/backup_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/genetics/catalogue_file.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using genetics::Factor;
using genetics::Genotype;
using genetics::MutationState;
using genetics::Status;

const std::string COCKATIEL = "Nymphicus hollandicus";

MutationState visual(std::string mutation, Factor factor = Factor::single) {
    return {std::move(mutation), Status::visual, factor};
}
MutationState carrier(std::string mutation) {
    return {std::move(mutation), Status::carrier};
}
MutationState maybe(std::string mutation, double p) {
    return {std::move(mutation), Status::possible_carrier, Factor::single, p};
}

// The birds test's aviary, with the shipped catalogues in the program's assets.
class Genotypes : public BirdsTest {
  protected:
    // Copies the catalogues into the test's own assets folder before a test body runs, so the
    // services find them there.
    Genotypes() {
        const std::filesystem::path folder = paths_.ASSETS_DIR / genetics::CATALOGUE_FOLDER;
        // The target folder and its parents have to exist first, as a recursive copy creates no
        // missing parents.
        std::filesystem::create_directories(folder);
        std::filesystem::copy(
            std::filesystem::path(PLUMARIS_SOURCE_DIR) / "assets" / genetics::CATALOGUE_FOLDER,
            folder,
            std::filesystem::copy_options::overwrite_existing |
                std::filesystem::copy_options::recursive);
    }

    GenotypeService& genotypes() { return ctx().genotype_service(); }

    // The ring number is made from the name, so two birds that need different rings need different
    // names.
    BirdData cockatiel(const std::string& name, const std::string& sex) {
        BirdData data = bird_data(name, sex, "PT-" + name);
        data.species = COCKATIEL;
        return data;
    }

    // Passing Genotype{} stores a normal bird, and std::nullopt would store no genotype at all.
    // The new bird's id is what the tests use afterwards.
    std::int64_t add(const std::string& name, const std::string& sex,
                     const std::optional<Genotype>& genotype) {
        return *genotypes().create_bird(cockatiel(name, sex), genotype).id;
    }
};

TEST_F(Genotypes, KeepsWhatTheBreederSetAndWritesItAsBreedersDo) {
    const std::int64_t cock =
        add("Sol", "M", Genotype{{visual("canela"), carrier("lutino"), maybe("pérola", 0.5)}});
    BirdGenotype read = genotypes().genotype_of(cock);
    // The genotype is dereferenced below, so the test has to stop here if none was stored.
    ASSERT_TRUE(read.own);
    EXPECT_EQ(read.text, "canela / portador de lutino / possível portador de pérola (50%)");
    EXPECT_EQ(read.own->states.size(), 3u);

    // Saved again without a genotype (a quick action): the stored one stays; with
    // an empty one: a bird known to be normal.
    genotypes().update_bird(cock, cockatiel("Sol", "M"), std::nullopt);
    EXPECT_EQ(genotypes().genotype_of(cock).text,
              "canela / portador de lutino / possível portador de pérola (50%)");
    // An empty genotype replaces the stored states, unlike the std::nullopt above, which leaves
    // them alone.
    genotypes().update_bird(cock, cockatiel("Sol", "M"), Genotype{});
    read = genotypes().genotype_of(cock);
    ASSERT_TRUE(read.own);
    EXPECT_EQ(read.text, "normal");

    // Deleting the bird takes its genotype along.
    birds().delete_bird(cock);
    // Counts cannot be negative, so a sum of 0 shows that both tables are empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_genotypes") +
                  count("SELECT COUNT(*) FROM bird_genotype_states"),
              0);
}

// Two valid birds are saved first, then each case tries a save that must fail. The checks after
// the loop compare the register with those two birds.
TEST_F(Genotypes, RefusesWhatABirdCannotCarryAndWritesNothing) {
    const std::int64_t hen = add("Lua", "F", Genotype{{visual("pérola")}});
    const std::int64_t cock = add("Sol", "M", Genotype{{carrier("pérola")}});
    struct Case {
        std::string name;
        // The save is held as a function, so that it runs inside message_of, where its exception
        // is caught.
        std::function<void()> save;
        std::string message;
    };
    const std::string hen_refusal = genetics::HEN_CANNOT_CARRY_SEX_LINKED;
    const std::vector<Case> cases{
        {"a new hen carrying a sex-linked mutation",
         [&] { add("Estrela", "F", Genotype{{carrier("lutino")}}); }, hen_refusal},
        {"a new hen that may carry one",
         [&] { add("Estrela", "F", Genotype{{maybe("canela", 0.5)}}); }, hen_refusal},
        {"a carrier cock turned into a hen",
         [&] {
             // The genotype was valid for the cock; the new sex is what makes it impossible. The
             // check has to use the sex being saved, not the stored one.
             genotypes().update_bird(cock, cockatiel("Sol", "F"), Genotype{{carrier("pérola")}});
         },
         hen_refusal},
        {"a carrier of a dominant",
         [&] {
             genotypes().update_bird(hen, cockatiel("Lua", "F"),
                                     Genotype{{carrier("prata dominante")}});
         },
         "Uma mutação dominante vê-se sempre que está presente: «prata dominante» não tem "
         "portadores."},
        {"a mutation of another species",
         [&] { add("Estrela", "M", Genotype{{visual("spangle")}}); },
         "A mutação «spangle» não existe no catálogo de Nymphicus hollandicus."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(message_of<ValidationError>(c.save), c.message);
    }
    // A refused creation must leave no bird behind, so the count is still the two birds from the
    // start.
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 2);
    // The refused update held a new sex as well as a genotype, and neither may have been written.
    EXPECT_EQ(bird(cock).sex, "M");
    EXPECT_EQ(genotypes().genotype_of(cock).text, "normal / portador de pérola");
    EXPECT_EQ(genotypes().genotype_of(hen).text, "pérola");
}

// A young nobody set yet may have what its parents give; once the breeder sets
// what he saw, that is what the register keeps.
TEST_F(Genotypes, GivesTheYoungOfAClutchTheirParentsGenesUntilTheBreederSetsThem) {
    struct Case {
        std::string name;
        Genotype cock;
        // An empty genotype here is a hen known to be normal, which is enough to work out the
        // young. A hen without a genotype would give no text.
        Genotype hen;
        std::string young_sex;
        std::string text;
    };
    // A lutino cock passes the mutation to all his young: daughters show it and sons carry it, so
    // with the sex unknown each half is 50%. Two carriers of cara branca give 1/4 visible and 1/2
    // carriers whatever the sex.
    const std::vector<Case> cases{
        {"split cock x normal hen, a son",
         {{carrier("pérola")}},
         {},
         "M",
         "Pelos pais: 50% portador de pérola"},
        {"split cock x normal hen, a daughter",
         {{carrier("pérola")}},
         {},
         "F",
         "Pelos pais: 50% pérola"},
        {"lutino cock x normal hen, not sexed",
         {{visual("lutino")}},
         {},
         "U",
         "Pelos pais: 50% lutino, 50% portador de lutino"},
        {"whiteface carriers",
         {{carrier("cara branca")}},
         {{carrier("cara branca")}},
         "U",
         "Pelos pais: 25% cara branca, 50% portador de cara branca"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers the names and rings, since all the cases share one database and each young is
        // later looked up by its ring.
        const std::string tag = std::to_string(++n);
        const std::int64_t cock = add("Pai" + tag, "M", c.cock);
        const std::int64_t hen = add("Mae" + tag, "F", c.hen);
        const std::int64_t clutch = add_clutch(add_pair(cock, hen));
        add_egg(clutch, 1, "PT-Y" + tag, "2024-02-20", std::string(vocabulary::YOUNG_HATCHED));
        // The sex is written straight into the egg's row, and before the birds are created from
        // the clutch, so that the young starts with it. The clutch has a single egg, so its id is
        // enough to find the row.
        exec("UPDATE clutch_eggs SET sex = '" + c.young_sex +
             "' WHERE clutch_id = " + std::to_string(clutch));
        ctx().clutch_service().create_birds_from_clutch(clutch);
        const std::vector<Bird> young = birds().list_birds("PT-Y" + tag);
        ASSERT_EQ(young.size(), 1u);
        const BirdGenotype read = genotypes().genotype_of(*young[0].id);
        // The text comes from the parents while the young's own genotype stays unset. Storing the
        // parents' chances as its own would make them look like the breeder's word.
        EXPECT_FALSE(read.own);
        EXPECT_EQ(read.text, c.text);
    }

    // Parents of which one has no genotype give nothing to read.
    const std::int64_t unknown = add_bird("Desconhecido", "M", "PT-X");
    const std::int64_t hen = add("Mae9", "F", Genotype{});
    const std::int64_t clutch = add_clutch(add_pair(unknown, hen));
    add_egg(clutch, 1, "PT-Y9", "2024-02-20", std::string(vocabulary::YOUNG_HATCHED));
    ctx().clutch_service().create_birds_from_clutch(clutch);
    // One known parent is not enough: the text is empty, without the words «Pelos pais».
    EXPECT_EQ(genotypes().genotype_of(*birds().list_birds("PT-Y9").at(0).id).text, "");

    // The breeder saw the first young's colour: his genotype stands.
    const Bird first = birds().list_birds("PT-Y1").at(0);
    BirdData seen = cockatiel(first.name, "M");
    // cockatiel made a ring from the name; the stored one is put back so that the update changes
    // the genotype and not the ring.
    seen.ring_number = first.ring_number;
    genotypes().update_bird(*first.id, seen, Genotype{{carrier("pérola")}});
    const BirdGenotype set = genotypes().genotype_of(*first.id);
    ASSERT_TRUE(set.own);
    // The parents gave a 50% chance of carrying pérola; the breeder's own genotype now replaces it
    // and loses the «Pelos pais» prefix.
    EXPECT_EQ(set.text, "normal / portador de pérola");
}

// The calculator's list of birds: their own genotypes, and for a young nobody set
// what its parents give (its chance to show a mutation left out).
TEST_F(Genotypes, ListsTheBirdsForTheCalculatorWithTheirOwnOrTheirParentsGenes) {
    const std::int64_t cock = add("Sol", "M", Genotype{{carrier("pérola"), visual("canela")}});
    const std::int64_t hen = add("Lua", "F", Genotype{{carrier("cara branca")}});
    BirdData young = cockatiel("Filho", "M");
    young.father_bird_id = cock;
    young.mother_bird_id = hen;
    // Created through the bird service with both parents named and no genotype, so the list has to
    // work one out from them.
    const std::int64_t son = *birds().create_bird(young).id;
    const std::int64_t stranger = add_bird("Outro", "F", "PT-O");
    // Keyed by id, so the test does not depend on the order in which the candidates come.
    std::map<std::int64_t, CrossCandidate> listed;
    for (CrossCandidate& candidate : genotypes().cross_candidates()) {
        listed.emplace(candidate.bird_id, std::move(candidate));
    }
    // Checked before the lookups, since operator[] on a missing id would quietly add an empty
    // candidate.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[cock].genotype_text, "canela / portador de pérola");
    EXPECT_EQ(listed[hen].genotype_text, "normal / portador de cara branca");
    EXPECT_EQ(listed[son].label, "Filho (PT-Filho)");
    // The cock shows canela, so each son gets one copy for certain. He carries pérola and the hen
    // carries cara branca, and each of those passes with one half.
    EXPECT_EQ(listed[son].genotype_text,
              "Pelos pais: 100% portador de canela, 50% portador de pérola, 50% portador de cara "
              "branca");
    ASSERT_TRUE(listed[son].genotype);
    // Describing the candidate's genotype shows how chances became states: the certain canela is a
    // plain carrier, and the two at 50% are possible carriers.
    EXPECT_EQ(genetics::Calculator(*genotypes().catalogue_for(COCKATIEL))
                  .describe(*listed[son].genotype, genetics::Sex::male)
                  .text,
              "normal / portador de canela / possível portador de pérola (50%) e cara branca "
              "(50%)");
    EXPECT_FALSE(listed[stranger].genotype);
    EXPECT_EQ(listed[stranger].genotype_text, "");
}

TEST_F(Genotypes, AddsTheBreedersOwnMutationToItsSpeciesCatalogue) {
    // The spaces around the name and the empty item after the comma in the aliases must be
    // dropped; the lookups below use the clean words.
    genotypes().add_mutation(COCKATIEL, " esmeralda ", "emerald, ", "esmeralda",
                             genetics::Mode::autosomal_recessive);
    // Written in lower case on purpose: the species has to be found whatever its capitals.
    const auto catalogue = genotypes().catalogue_for("nymphicus hollandicus");
    ASSERT_TRUE(catalogue);
    const auto found = genetics::find_mutation(*catalogue, "emerald");
    // The result holds an index into the catalogue's mutations, and index 0 is valid, so it is
    // tested as an optional and not by its value.
    ASSERT_TRUE(found);
    EXPECT_EQ(catalogue->mutations[*found].name, "esmeralda");
    EXPECT_TRUE(catalogue->mutations[*found].added_by_breeder);
    // The new mutation can be used in a genotype at once, like one from the shipped catalogue.
    const std::int64_t cock = add("Sol", "M", Genotype{{carrier("esmeralda")}});
    EXPECT_EQ(genotypes().genotype_of(cock).text, "normal / portador de esmeralda");
    // Other species do not see it.
    EXPECT_FALSE(genetics::find_mutation(*genotypes().catalogue_for("Melopsittacus undulatus"),
                                         "esmeralda"));

    struct Refusal {
        std::string species;
        std::string name;
        std::string locus;
        genetics::Mode mode;
        std::string message;
    };
    // «Emerald» clashes with the alias added above, so aliases count as names and capitals do not
    // matter. The mutations at cara branca are autosomal, so a sex-linked one cannot join that
    // locus. The last row names a species that has no catalogue to add to.
    const std::vector<Refusal> refusals{
        {COCKATIEL, "Emerald", "outro", genetics::Mode::autosomal_recessive,
         "O nome «Emerald» é dado a mais de uma mutação."},
        {COCKATIEL, "pálido novo", "cara branca", genetics::Mode::sex_linked_recessive,
         "O locus «cara branca» junta mutações ligadas ao sexo e autossómicas."},
        {COCKATIEL, "", "x", genetics::Mode::autosomal_recessive,
         "Indica o nome e o locus da mutação."},
        {"Erythrura gouldiae", "azul", "azul", genetics::Mode::autosomal_recessive,
         "A espécie Erythrura gouldiae não tem catálogo genético."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(message_of<ValidationError>(
                      [&] { genotypes().add_mutation(r.species, r.name, "", r.locus, r.mode); }),
                  r.message);
    }
    // The one row is esmeralda, so none of the refused mutations was stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM breeder_mutations"), 1);
}

// A backup holds the genotypes and the breeder's mutations; restoring it brings
// them back as they were.
TEST_F(Genotypes, ABackupKeepsTheGenotypesAndTheBreedersMutations) {
    genotypes().add_mutation(COCKATIEL, "esmeralda", "", "esmeralda",
                             genetics::Mode::autosomal_recessive);
    const std::int64_t cock =
        add("Sol", "M", Genotype{{carrier("esmeralda"), maybe("pérola", 0.5)}});
    // The archive is made while the genotype and esmeralda are in place. What is changed after
    // this line is what the restore has to undo.
    const auto archive = ctx().backup_service().create_backup();

    // One change replaces what the backup holds and the next adds something it lacks, so the
    // restore must both bring back and remove.
    genotypes().set_genotype(cock, Genotype{});
    genotypes().add_mutation(COCKATIEL, "safira", "", "safira",
                             genetics::Mode::autosomal_recessive);
    ctx().backup_service().restore_backup(archive);

    // The carrier of esmeralda can be written again because the restore brings back the mutation
    // along with the genotype that names it.
    EXPECT_EQ(genotypes().genotype_of(cock).text,
              "normal / portador de esmeralda / possível portador de pérola (50%)");
    EXPECT_EQ(count("SELECT COUNT(*) FROM breeder_mutations WHERE name = 'esmeralda'"), 1);
    // The catalogue is asked for again after the restore, so a list still holding the breeder's
    // mutations from before it would show here.
    EXPECT_FALSE(genetics::find_mutation(*genotypes().catalogue_for(COCKATIEL), "safira"));
}

}  // namespace
}  // namespace plumaris::testing
