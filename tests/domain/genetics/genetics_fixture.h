/*
 * Reads the catalogues from the source tree and gives the tests one calculator per species. A test
 * builds a genotype from the short state helpers, hands it to the shared calculator, and flattens
 * the young it gets back into a map from text to chance, which is compared as a whole. The
 * calculators live until the test program ends, so tests share them and take them as const.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "domain/genetics/calculator.h"
#include "domain/genetics/catalogue_file.h"

// What the genetics tests share: the shipped catalogues and short ways to write
// a genotype and to read a result.
namespace plumaris::genetics::testing {

inline std::filesystem::path shipped_folder() {
    return std::filesystem::path(PLUMARIS_SOURCE_DIR) / "assets" / CATALOGUE_FOLDER;
}

// Loads the whole folder again on each call and returns a copy. A species without a catalogue
// throws, so the failing test names it.
inline Catalogue shipped(const std::string& species) {
    const auto found = catalogue_for(load_catalogues(shipped_folder()), species);
    if (!found) {
        throw std::runtime_error("no shipped catalogue for " + species);
    }
    return *found;
}

// An inline function has one static map for the whole program. A std::map does not move its nodes,
// so references handed out earlier stay valid when another species is added.
inline const Calculator& calculator_of(const std::string& species) {
    static std::map<std::string, Calculator> calculators;
    auto found = calculators.find(species);
    if (found == calculators.end()) {
        found = calculators.emplace(species, Calculator(shipped(species))).first;
    }
    return found->second;
}

inline const std::string CANARY = "Serinus canaria";
inline const std::string BUDGERIGAR = "Melopsittacus undulatus";
inline const std::string COCKATIEL = "Nymphicus hollandicus";
inline const std::string LOVEBIRD = "Agapornis roseicollis";

inline MutationState visual(std::string mutation, Factor factor = Factor::single) {
    return {std::move(mutation), Status::visual, factor};
}
inline MutationState carrier(std::string mutation) {
    return {std::move(mutation), Status::carrier};
}
inline MutationState maybe(std::string mutation, double p) {
    return {std::move(mutation), Status::possible_carrier, Factor::single, p};
}

// Every outcome's long text with its chance.
inline std::map<std::string, double> outcomes(const YoungOfSex& young) {
    std::map<std::string, double> out;
    for (const LookGroup& group : young.groups) {
        for (const Outcome& outcome : group.outcomes) {
            // Adds instead of assigning, so a text found in more than one group gets the sum of
            // its chances.
            out[outcome.text] += outcome.probability;
        }
    }
    return out;
}

// The chances compared within a rounding error.
inline ::testing::AssertionResult same_chances(const std::map<std::string, double>& expected,
                                               const std::map<std::string, double>& actual) {
    // Comparing the sizes catches outcomes nobody expected, which the loop over the expected ones
    // would never meet.
    bool same = expected.size() == actual.size();
    for (const auto& [text, p] : expected) {
        const auto found = actual.find(text);
        same = same && found != actual.end() && std::abs(found->second - p) < 1e-9;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "\n  got:";
    for (const auto& [text, p] : actual) {
        failure << "\n    " << text << " = " << p;
    }
    return failure;
}

}  // namespace plumaris::genetics::testing
