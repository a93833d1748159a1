/*
 * Checks which genotypes the calculator refuses and how it writes those it accepts. Tables pair a
 * genotype and a sex with the exact Portuguese text expected. The refused ones go to check, whose
 * exception carries the sentence; the accepted ones go to describe, which returns a long and a
 * short text. The calculators come from the shared fixture, so a species' catalogue is loaded once
 * however many rows use it.
 */
#include "genetics_fixture.h"

namespace plumaris::genetics::testing {
namespace {

struct Refusal {
    std::string name;
    std::string species;
    // The first inner braces hold the states; a second list, where given, names mutations that sit
    // on the same Z.
    Genotype genotype;
    Sex sex;
    std::string message;
};

// Sex decides many of these rows: a hen has one Z, so she cannot hide a sex-linked allele and has
// room for just one at each sex-linked locus. A cock has two copies, so a visible lutino fills
// both places and leaves none for an allele hidden under it, and three alleles of one locus cannot
// fit in any bird.
const std::vector<Refusal>& refusals() {
    // A possible carrier's chance must lie strictly between 0 and 1, so both ends are refused. Two
    // possible alleles of one locus share that limit: 0.6 + 0.6 = 1.2 is too much, though each is
    // fine alone. Names are resolved before duplicates are sought, so «azul» and «blue» count as
    // one mutation.
    static const std::vector<Refusal> rows{
        {"hen carrying a sex-linked mutation",
         COCKATIEL,
         {{carrier("pérola")}},
         Sex::female,
         "Uma fêmea não pode ser portadora de uma mutação ligada ao sexo."},
        {"hen possibly carrying a sex-linked mutation",
         COCKATIEL,
         {{maybe("lutino", 0.5)}},
         Sex::female,
         "Uma fêmea não pode ser portadora de uma mutação ligada ao sexo."},
        {"hen carrying an allele of a sex-linked series",
         BUDGERIGAR,
         {{visual("corpo claro texas"), carrier("lutino")}},
         Sex::female,
         "Uma fêmea não pode ser portadora de uma mutação ligada ao sexo."},
        {"hen showing two alleles of one sex-linked locus",
         BUDGERIGAR,
         {{visual("corpo claro texas"), visual("lutino")}},
         Sex::female,
         "«corpo claro texas» e «lutino» são do mesmo locus (ino), e uma fêmea tem só um alelo "
         "de cada locus ligado ao sexo."},
        {"carrier of a dominant",
         BUDGERIGAR,
         {{carrier("spangle")}},
         Sex::male,
         "Uma mutação dominante vê-se sempre que está presente: «spangle» não tem portadores."},
        {"double factor of a recessive",
         BUDGERIGAR,
         {{visual("azul", Factor::double_)}},
         Sex::male,
         "Só uma mutação dominante tem factor duplo; «azul» é recessiva."},
        {"lethal double factor",
         CANARY,
         {{visual("branco dominante", Factor::double_)}},
         Sex::male,
         "O factor duplo de «branco dominante» é letal: uma ave viva tem só um factor."},
        {"possible carrier at 0 %",
         BUDGERIGAR,
         {{maybe("azul", 0)}},
         Sex::male,
         "A probabilidade de ser portador de «azul» tem de ficar entre 0% e 100%."},
        {"possible carrier at 100 %",
         BUDGERIGAR,
         {{maybe("azul", 1)}},
         Sex::male,
         "A probabilidade de ser portador de «azul» tem de ficar entre 0% e 100%."},
        {"unknown mutation",
         BUDGERIGAR,
         {{visual("arco-íris")}},
         Sex::male,
         "A mutação «arco-íris» não existe no catálogo de Melopsittacus undulatus."},
        {"one mutation twice, by two names",
         BUDGERIGAR,
         {{visual("azul"), carrier("blue")}},
         Sex::male,
         "A mutação «azul» aparece mais de uma vez."},
        {"a recessive hidden under a more recessive one",
         BUDGERIGAR,
         {{visual("lutino"), carrier("corpo claro texas")}},
         Sex::male,
         "«corpo claro texas» e «lutino» são do mesmo locus (ino) e não podem estar assim na "
         "mesma ave."},
        {"two hidden alleles of one locus",
         BUDGERIGAR,
         {{carrier("corpo claro texas"), carrier("lutino")}},
         Sex::male,
         "«corpo claro texas» e «lutino» são do mesmo locus (ino) e não podem estar assim na "
         "mesma ave."},
        {"three alleles of one locus",
         BUDGERIGAR,
         {{visual("asa cinza"), visual("asa clara"), carrier("diluído")}},
         Sex::male,
         "«asa cinza», «asa clara» e «diluído» são do mesmo locus (asa), e uma ave tem só dois "
         "alelos de cada locus."},
        {"possible alleles of one locus above 100 %",
         BUDGERIGAR,
         {{maybe("corpo claro texas", 0.6), maybe("lutino", 0.6)}},
         Sex::male,
         "As probabilidades de «corpo claro texas» e «lutino», do mesmo locus, somam mais de "
         "100%."},
        {"phase given for a hen",
         BUDGERIGAR,
         {{visual("canela")}, {"canela"}},
         Sex::female,
         "Só um macho tem dois cromossomas Z: numa fêmea não se indica o que está no mesmo Z."},
        {"phase naming an autosomal mutation",
         BUDGERIGAR,
         {{carrier("azul"), carrier("canela")}, {"azul"}},
         Sex::male,
         "«azul» não é uma mutação ligada ao sexo que esta ave mostre ou tenha."},
    };
    return rows;
}

// The full sentence is compared, so a genotype refused for a reason other than the row's fails
// too.
TEST(Genotype, RefusesWhatABirdCannotHaveWithItsSentence) {
    for (const Refusal& row : refusals()) {
        SCOPED_TRACE(row.name);
        try {
            calculator_of(row.species).check(row.genotype, row.sex);
            // Reached when check returns normally; without it a genotype wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const GenotypeError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// The same genotype refused for a hen is a cock's, or a bird's not sexed yet.
TEST(Genotype, AcceptsSexLinkedCarriersInCocksAndBirdsOfUnknownSex) {
    const Calculator& cockatiel = calculator_of(COCKATIEL);
    // The cock shows canela, hides pérola and may hide lutino. The last two states are the ones a
    // hen cannot have.
    const Genotype split{{visual("canela"), carrier("pérola"), maybe("lutino", 0.5)}};
    EXPECT_NO_THROW(cockatiel.check(split, Sex::male));
    EXPECT_NO_THROW(cockatiel.check(split, Sex::unknown));
    // A hen may show two sex-linked mutations when their loci differ; the refusals hold the case
    // where both are alleles of one locus.
    EXPECT_NO_THROW(cockatiel.check({{visual("canela"), visual("pérola")}}, Sex::female));
    // The same genotype now stands in the hen's place, so this holds cross to checking its parents
    // itself, without a call to check first.
    EXPECT_THROW(cockatiel.cross({}, split), GenotypeError);
}

TEST(Genotype, IsWrittenAsBreedersWriteIt) {
    struct Row {
        std::string species;
        Genotype genotype;
        Sex sex;
        std::string text;
        // Known carriers follow one slash and possible carriers two; the percentage appears in the
        // long text alone.
        std::string short_text;
    };
    // Some combinations take a name of their own: lutino with canela is lacewing, lutino with azul
    // is albino, and ágata with canela is isabel. An alias comes out under the main name, as «ino»
    // does as lutino. A chance of 0.125 is written 12,5%, with a decimal comma. The single factor
    // is spelled out for cinza but not for branco dominante, whose double factor is refused as
    // lethal.
    const std::vector<Row> rows{
        {BUDGERIGAR,
         {{visual("canela"), carrier("lutino")}},
         Sex::male,
         "canela / portador de lutino",
         "canela/lutino"},
        {BUDGERIGAR,
         {{maybe("azul", 0.5)}},
         Sex::unknown,
         "normal / possível portador de azul (50%)",
         "normal//azul"},
        {BUDGERIGAR,
         {{carrier("azul"), maybe("opalino", 0.125), visual("cinza")}},
         Sex::male,
         "cinza factor simples / portador de azul / possível portador de opalino (12,5%)",
         "cinza FS/azul//opalino"},
        {BUDGERIGAR,
         {{visual("spangle", Factor::double_), visual("ino")}},
         Sex::female,
         "spangle factor duplo lutino",
         "spangle FD lutino"},
        {BUDGERIGAR,
         {{visual("lutino"), visual("canela"), visual("azul")}},
         Sex::female,
         "azul lacewing",
         "azul lacewing"},
        {BUDGERIGAR, {{visual("lutino"), visual("azul")}}, Sex::male, "albino", "albino"},
        {CANARY,
         {{visual("ágata"), visual("canela"), carrier("opala")}},
         Sex::male,
         "isabel / portador de opala",
         "isabel/opala"},
        {CANARY, {{visual("branco dominante")}}, Sex::male, "branco dominante", "branco dominante"},
        {LOVEBIRD,
         {{visual("factor escuro", Factor::double_), visual("turquesa")}},
         Sex::male,
         "turquesa oliva",
         "turquesa oliva"},
        {LOVEBIRD,
         {{visual("azul holandês"), visual("turquesa")}},
         Sex::male,
         "aqua-turquesa",
         "aqua-turquesa"},
    };
    for (const Row& row : rows) {
        const GenotypeText text = calculator_of(row.species).describe(row.genotype, row.sex);
        EXPECT_EQ(text.text, row.text);
        EXPECT_EQ(text.short_text, row.short_text);
    }
}

}  // namespace
}  // namespace plumaris::genetics::testing
