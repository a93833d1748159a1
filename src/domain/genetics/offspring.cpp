/*
 * Works out the young of a pair by listing genotypes and then merging those that look and carry
 * the same. Autosomal loci each give a list of pair codes with chances, and the sex-linked loci
 * together give one list for sons and one for daughters. brood_of multiplies these lists out into
 * byte strings, one pair code per locus, and classify turns the strings into classes and sets
 * lethal ones apart. mix then joins finished distributions by class key.
 */
#include "domain/genetics/offspring.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace plumaris::genetics::detail {

namespace {

// A piece of the young's genotype: the pair codes of some loci, with its chance.
using Piece = std::pair<std::string, double>;
using PieceMap = std::unordered_map<std::string, double>;

bool all_wild(const std::vector<Alternative>& alts) {
    return std::all_of(alts.begin(), alts.end(), [](const Alternative& alt) {
        return alt.a == WILD && (alt.b == WILD || alt.b == NONE);
    });
}

std::vector<Piece> pieces_of(const PieceMap& map) {
    std::vector<Piece> pieces(map.begin(), map.end());
    // A fixed order keeps the sums, and so the printed figures, the same on every run.
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// Each parent passes either of its two alleles with a half, so each of the four pairings gets a
// quarter. Two sure carriers, (0,1) by (0,1), give 0x00 a quarter, 0x01 a half and 0x11 a quarter.
std::vector<Piece> autosomal_young(const std::vector<Alternative>& cock,
                                   const std::vector<Alternative>& hen) {
    std::array<double, 256> chance{};
    for (const Alternative& c : cock) {
        for (const Alternative& h : hen) {
            for (Allele from_cock : {c.a, c.b}) {
                for (Allele from_hen : {h.a, h.b}) {
                    chance[pair_code(from_cock, from_hen)] += c.p * h.p * 0.25;
                }
            }
        }
    }
    std::vector<Piece> pieces;
    // Going through the codes in ascending order gives the pieces a fixed order without a sort.
    for (std::size_t code = 0; code < chance.size(); ++code) {
        if (chance[code] > 0) {
            pieces.emplace_back(std::string(1, static_cast<char>(code)), chance[code]);
        }
    }
    return pieces;
}

struct ZYoung {
    std::vector<Piece> sons;
    std::vector<Piece> daughters;
};

// Sons and daughters are each given chances that add up to 1 within their own sex. A cock (0,1)
// with a wild hen gives daughters 0x0F and 0x1F at a half each, and sons 0x00 and 0x01 at a half
// each. With no sex-linked locus the key is empty and has chance 1.
ZYoung z_young(const Model& model, const ParentGenes& cock, const ParentGenes& hen,
               const Phase& phase) {
    const int positions = static_cast<int>(model.z_loci().size());
    const std::vector<ZChance> hens = z_arrangements(model, hen, phase);
    PieceMap sons;
    PieceMap daughters;
    std::string key(static_cast<std::size_t>(positions), '\0');
    for (const ZChance& arrangement : z_arrangements(model, cock, phase)) {
        for (const auto& [gamete, p] : z_gametes(model, arrangement)) {
            const double chance = arrangement.p * p;
            for (int pos = 0; pos < positions; ++pos) {
                key[static_cast<std::size_t>(pos)] =
                    static_cast<char>(pair_code(allele_at(gamete, pos), NONE));
            }
            // A daughter gets her only Z from her father, so the hen's arrangements play no part
            // in her chance.
            daughters[key] += chance;
            for (const ZChance& from_hen : hens) {
                for (int pos = 0; pos < positions; ++pos) {
                    // The hen's one Z is held in z1; her z2 is only filler and is not read here.
                    key[static_cast<std::size_t>(pos)] = static_cast<char>(
                        pair_code(allele_at(gamete, pos), allele_at(from_hen.z1, pos)));
                }
                sons[key] += chance * from_hen.p;
            }
        }
    }
    return {pieces_of(sons), pieces_of(daughters)};
}

// Walks every combination of one piece from each factor, multiplying chances on the way down. The
// key is one shared buffer, so it is cut back to its length after each branch; otherwise the next
// piece would follow the previous one's bytes.
void enumerate(const std::vector<const std::vector<Piece>*>& factors, std::size_t index,
               std::string& key, double p, PieceMap& out) {
    if (index == factors.size()) {
        out[key] += p;
        return;
    }
    const std::size_t length = key.size();
    for (const auto& [piece, q] : *factors[index]) {
        key += piece;
        enumerate(factors, index + 1, key, p * q, out);
        key.resize(length);
    }
}

// Two bytes, high one first, hold indexes up to 65535: 300 becomes 1 and 44.
void put_index(std::string& key, int value) {
    key.push_back(static_cast<char>(value >> 8));
    key.push_back(static_cast<char>(value & 0xFF));
}

// Turns genotypes (pair codes by locus) into classes of young.
YoungDistribution classify(const Model& model, const std::vector<int>& locus_of_byte,
                           const PieceMap& genotypes) {
    YoungDistribution out;
    // Maps a class key to its position in out.classes, so different genotypes with the same look
    // and hidden mutations add up in one class.
    std::unordered_map<std::string, std::size_t> index;
    double viable = 0;
    index.reserve(genotypes.size());
    for (const auto& [codes, p] : genotypes) {
        YoungClass young;
        bool lethal = false;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const LocusLook& look = model.look(locus_of_byte[i], static_cast<PairCode>(codes[i]));
            lethal = lethal || look.lethal;
            young.shown.insert(young.shown.end(), look.shown.begin(),
                               look.shown.begin() + look.shown_count);
            if (look.hidden >= 0) {
                young.hidden.push_back(look.hidden);
            }
        }
        if (lethal) {
            out.lethal += p;
            continue;
        }
        viable += p;
        // Bytes come in locus order, sex-linked loci first, so the lists are sorted by mutation
        // index to make equal birds give equal keys.
        std::sort(young.shown.begin(), young.shown.end(),
                  [](const Shown& a, const Shown& b) { return a.mutation < b.mutation; });
        std::sort(young.hidden.begin(), young.hidden.end());
        for (const Shown& shown : young.shown) {
            put_index(young.key, shown.mutation);
            young.key.push_back(shown.factor == Factor::double_ ? 'D' : 'S');
        }
        young.look_key = young.key;
        young.key.push_back('/');
        for (int hidden : young.hidden) {
            put_index(young.key, hidden);
        }
        // emplace copies the key before young is moved into the classes, so the move must come
        // after it.
        const auto [found, added] = index.emplace(young.key, out.classes.size());
        if (added) {
            young.p = p;
            out.classes.push_back(std::move(young));
        } else {
            out.classes[found->second].p += p;
        }
    }
    // Shares are taken among the viable young. If a quarter die, classes of 0.5 and 0.25 become
    // 2/3 and 1/3; if all die there are no classes and nothing to divide.
    if (viable > 0) {
        for (YoungClass& young : out.classes) {
            young.p /= viable;
        }
    }
    return out;
}

}  // namespace

Brood brood_of(const Model& model, const ParentGenes& cock, const ParentGenes& hen,
               const Phase& phase) {
    // Says which locus each key byte belongs to. It starts with the sex-linked loci because their
    // piece is the first factor below, and each autosomal locus must be added in the same step as
    // its list.
    std::vector<int> locus_of_byte = model.z_loci();
    std::vector<std::vector<Piece>> autosomal;
    for (std::size_t l = 0; l < model.loci().size(); ++l) {
        if (model.loci()[l].sex_linked || (all_wild(cock.loci[l]) && all_wild(hen.loci[l]))) {
            continue;  // a locus where both parents are wild gives wild young
        }
        locus_of_byte.push_back(static_cast<int>(l));
        autosomal.push_back(autosomal_young(cock.loci[l], hen.loci[l]));
    }
    const ZYoung z = z_young(model, cock, hen, phase);
    Brood brood;
    for (const bool sons : {true, false}) {
        // The factors point into z and autosomal, which no longer change at this point.
        std::vector<const std::vector<Piece>*> factors{sons ? &z.sons : &z.daughters};
        for (const auto& locus : autosomal) {
            factors.push_back(&locus);
        }
        PieceMap genotypes;
        std::string key;
        enumerate(factors, 0, key, 1, genotypes);
        (sons ? brood.sons : brood.daughters) = classify(model, locus_of_byte, genotypes);
    }
    return brood;
}

// The weights should add up to 1 for the result to do so. The lethal share is summed first because
// every class is rescaled by it.
YoungDistribution mix(const std::vector<std::pair<const YoungDistribution*, double>>& parts) {
    YoungDistribution out;
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& [part, weight] : parts) {
        out.lethal += part->lethal * weight;
    }
    // When no young survive there is nothing to share out, and the division below would be by
    // zero.
    if (out.lethal >= 1) {
        return out;
    }
    // Two parts of weight 0.5 with lethal shares 0.5 and 0 give a mixture with 0.25 lethal; their
    // classes are scaled by 0.25/0.75 = 1/3 and 0.5/0.75 = 2/3.
    for (const auto& [part, weight] : parts) {
        // A part's classes share its viable young; the mixture's share the mixture's.
        const double viable = (1 - part->lethal) * weight / (1 - out.lethal);
        for (const YoungClass& young : part->classes) {
            const auto [found, added] = index.emplace(young.key, out.classes.size());
            if (added) {
                out.classes.push_back(young);
                out.classes.back().p = young.p * viable;
            } else {
                out.classes[found->second].p += young.p * viable;
            }
        }
    }
    return out;
}

}  // namespace plumaris::genetics::detail
