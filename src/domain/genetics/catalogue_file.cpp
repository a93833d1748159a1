/*
 * Parses the text of a species' catalogue line by line into a Catalogue, then passes it to
 * check_catalogue, so syntax is settled before consistency. A Reader holds the state of one parse:
 * the catalogue so far, the mutation still open and the keys already given for it. Faults found
 * while parsing travel as LineFault, and read_catalogue turns them into CatalogueError once the
 * file's name is known. load_catalogue feeds it from disk, load_catalogues does so for a folder
 * and refuses two files for one species, and catalogue_for searches the result.
 */
#include "domain/genetics/catalogue_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "domain/genetics/name_text.h"

namespace plumaris::genetics {

namespace fs = std::filesystem;

namespace {

// A fault of one line, before the file's name is put in front of it.
struct LineFault {
    std::string message;
    // Counted from 1; 0 means the fault belongs to the whole file, and with_file then leaves the
    // line out.
    int line;
};

// Being noreturn lets callers go on after a failed check without a return, as where the mode is
// dereferenced.
[[noreturn]] void fault(const std::string& message, int line) {
    throw LineFault{message, line};
}

// Keeps empty parts, so "a > > b" gives "a", "" and "b", and an empty text gives one empty part;
// series and named_sum rely on this to refuse blanks. The separator must not be empty, or the
// search would never advance.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(trim(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + separator.size();
    }
}

// Serves for one text only: read moves the catalogue out at the end.
class Reader {
  public:
    Catalogue read(std::string_view text) {
        int line_no = 0;
        for (std::string_view line : lines(text)) {
            ++line_no;
            read_line(line, line_no);
        }
        // No later "mutação" line closes the last mutation, so it is stored here, before the check
        // that there are any.
        finish_mutation();
        if (catalogue_.species.empty()) {
            fault("O catálogo não indica a espécie (uma linha «espécie: nome científico»).", 0);
        }
        if (catalogue_.mutations.empty()) {
            fault("O catálogo não define nenhuma mutação.", 0);
        }
        return std::move(catalogue_);
    }

  private:
    // The views point into the caller's text. Blank lines are kept so that the count in read
    // matches what an editor shows.
    static std::vector<std::string_view> lines(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);  // a byte-order mark some editors write
        }
        std::vector<std::string_view> out;
        std::size_t start = 0;
        // With <=, a text ending in a newline yields one last empty line, which read_line skips;
        // after the final piece start is size + 1 and the loop ends.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(start, end - start);
            // Files are opened in binary, so the carriage return of a Windows line ending is still
            // there.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            out.push_back(line);
            start = end + 1;
        }
        return out;
    }

    void read_line(std::string_view raw, int line) {
        if (!is_utf8(raw)) {
            fault("A linha não está escrita em UTF-8.", line);
        }
        const std::string text = trim(raw);
        if (text.empty() || text.front() == '#') {
            return;
        }
        // Only the first colon separates key from value: "série: cara branca: normal > cara
        // pastel" leaves "cara branca: normal > cara pastel" for series to split again.
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos) {
            fault("Falta «:» nesta linha; cada linha escreve-se «chave: valor».", line);
        }
        const std::string key = fold_name(trim(std::string_view(text).substr(0, colon)));
        const std::string value = trim(std::string_view(text).substr(colon + 1));
        if (value.empty()) {
            fault("A chave " + guillemets(key) + " não tem valor.", line);
        }
        // The mutation's keys are tried first; what they don't claim must be a catalogue key or is
        // refused as unknown.
        if (!read_mutation_key(key, value, line)) {
            read_catalogue_key(key, value, line);
        }
    }

    // Of these keys only "mutação" closes the open mutation. After a "fonte" or "série" line, a
    // "locus" line still describes the mutation before it.
    void read_catalogue_key(const std::string& key, const std::string& value, int line) {
        if (key == "espécie") {
            if (!catalogue_.species.empty()) {
                fault("A espécie já foi indicada.", line);
            }
            catalogue_.species = value;
        } else if (key == "nome comum") {
            catalogue_.common_name = value;
        } else if (key == "fonte") {
            catalogue_.sources.push_back(value);
        } else if (key == "mutação") {
            // Must come before current_ is replaced, or the previous mutation would be lost.
            finish_mutation();
            current_ = Mutation{};
            current_->name = value;
            current_->source_line = line;
            current_keys_.clear();
        } else if (key == "série") {
            catalogue_.series.push_back(series(value, line));
        } else if (key == "composto") {
            catalogue_.compounds.push_back(compound(value, line));
        } else if (key == "combinação") {
            catalogue_.combinations.push_back(combination(value, line));
        } else {
            fault("Chave desconhecida " + guillemets(key) + ".", line);
        }
    }

    // False when the key is not one of a mutation's.
    bool read_mutation_key(const std::string& key, const std::string& value, int line) {
        static const std::set<std::string> keys{"outros nomes", "locus", "modo", "factor simples",
                                                "factor duplo"};
        if (keys.count(key) == 0) {
            return false;
        }
        if (!current_) {
            fault("A chave " + guillemets(key) + " só pode vir depois de «mutação: nome».", line);
        }
        // The set both refuses a repeated key and tells finish_mutation later which keys were
        // given.
        if (!current_keys_.insert(key).second) {
            fault("A mutação " + guillemets(current_->name) + " já tem " + guillemets(key) + ".",
                  line);
        }
        Mutation& m = *current_;
        if (key == "outros nomes") {
            m.other_names = split(value, ",");
        } else if (key == "locus") {
            m.locus = value;
        } else if (key == "modo") {
            const auto mode = mode_from_text(value);
            if (!mode) {
                fault("Modo desconhecido " + guillemets(value) + "; os modos são " +
                          guillemets(mode_text(Mode::autosomal_recessive)) + ", " +
                          guillemets(mode_text(Mode::autosomal_dominant)) + ", " +
                          guillemets(mode_text(Mode::incomplete_dominant)) + " e " +
                          guillemets(mode_text(Mode::sex_linked_recessive)) + ".",
                      line);
            }
            m.mode = *mode;
        } else if (key == "factor simples") {
            // From here on the key can only be "factor duplo". Its value "letal", in any case,
            // sets the flag and leaves the name empty; another value is the name of the look.
            m.single_factor_name = value;
        } else if (fold_name(value) == "letal") {
            m.double_factor_lethal = true;
        } else {
            m.double_factor_name = value;
        }
        return true;
    }

    // Stores the open mutation, if there is one. Faults carry the line of its "mutação", since
    // what is missing has no line of its own.
    void finish_mutation() {
        if (!current_) {
            return;
        }
        // Mutation starts out as autosomal_recessive, so a forgotten "modo" would otherwise pass
        // unnoticed as that mode.
        for (const char* required : {"locus", "modo"}) {
            if (current_keys_.count(required) == 0) {
                fault("A mutação " + guillemets(current_->name) + " não indica o " +
                          std::string(required) + ".",
                      current_->source_line);
            }
        }
        catalogue_.mutations.push_back(std::move(*current_));
        // Moving from the optional leaves it engaged; without the reset the next call would store
        // an emptied mutation again.
        current_.reset();
    }

    // "azul: normal > a = b" gives the locus "azul" and the ranks {normal} and {a, b}, the last
    // two being codominant. Whether the names exist is left to check_catalogue.
    static DominanceSeries series(const std::string& value, int line) {
        const std::size_t colon = value.find(':');
        if (colon == std::string::npos) {
            fault("Uma série escreve-se «série: locus: normal > mutação».", line);
        }
        DominanceSeries s;
        s.locus = trim(std::string_view(value).substr(0, colon));
        s.source_line = line;
        for (const std::string& rank : split(std::string_view(value).substr(colon + 1), ">")) {
            s.ranks.push_back(split(rank, "="));
            for (const std::string& allele : s.ranks.back()) {
                if (allele.empty()) {
                    fault("A série do locus " + guillemets(s.locus) + " tem um alelo sem nome.",
                          line);
                }
            }
        }
        return s;
    }

    // "name = a + b + ...", the form of compounds and combinations.
    static std::pair<std::string, std::vector<std::string>> named_sum(const std::string& value,
                                                                      const char* what, int line) {
        // "isabel = canela + ágata" gives two sides, then the parts "canela" and "ágata". A
        // missing or second "=" makes the number of sides differ from two and leaves parts empty.
        const std::vector<std::string> sides = split(value, "=");
        const std::vector<std::string> parts =
            sides.size() == 2 ? split(sides[1], "+") : std::vector<std::string>{};
        const bool blank = std::any_of(parts.begin(), parts.end(),
                                       [](const std::string& part) { return part.empty(); });
        if (sides.size() != 2 || sides[0].empty() || parts.size() < 2 || blank) {
            // The text in what completes "Um", so "a combinação" reads "Uma combinação" and "
            // composto" reads "Um composto".
            fault(std::string("Um") + what + " escreve-se «nome = mutação + mutação».", line);
        }
        return {sides[0], parts};
    }

    static Compound compound(const std::string& value, int line) {
        auto [name, parts] = named_sum(value, " composto", line);
        // named_sum accepts two parts or more, which suits a combination; a compound holds exactly
        // two.
        if (parts.size() != 2) {
            fault("O composto " + guillemets(name) + " junta dois alelos do mesmo locus, não " +
                      std::to_string(parts.size()) + ".",
                  line);
        }
        return Compound{name, parts[0], parts[1], line};
    }

    static Combination combination(const std::string& value, int line) {
        auto [name, parts] = named_sum(value, "a combinação", line);
        return Combination{name, parts, line};
    }

    Catalogue catalogue_;
    // Engaged from a "mutação" line until finish_mutation stores it.
    std::optional<Mutation> current_;
    std::set<std::string> current_keys_;
};

// Copies the UTF-8 bytes into a plain string, so accented file names fit the UTF-8 messages
// whatever the platform's own path encoding.
std::string file_name_of(const fs::path& file) {
    const std::u8string name = file.filename().u8string();
    return {name.begin(), name.end()};
}

std::string with_file(const std::string& file_name, const std::string& message, int line) {
    std::string head = "Erro no catálogo genético " + guillemets(file_name);
    if (line > 0) {
        head += ", linha " + std::to_string(line);
    }
    return head + ". " + message;
}

}  // namespace

Catalogue read_catalogue(std::string_view text, const std::string& file_name) {
    Catalogue catalogue;
    try {
        catalogue = Reader().read(text);
    } catch (const LineFault& f) {
        // LineFault is local to this source and not a std::exception, so it must not get past this
        // point.
        throw CatalogueError(with_file(file_name, f.message, f.line), f.line);
    }
    try {
        check_catalogue(catalogue);
    } catch (const CatalogueError& e) {
        // check_catalogue knows nothing of files; its message gets the file and line in front, and
        // the line number is passed on unchanged.
        throw CatalogueError(with_file(file_name, e.what(), e.line()), e.line());
    }
    return catalogue;
}

Catalogue load_catalogue(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) {
        text << in.rdbuf();
    }
    // An empty file is not a read error: it reaches read_catalogue as empty text and is refused
    // there for naming no species.
    if (!in.is_open() || in.bad()) {
        throw CatalogueError("Não foi possível ler o catálogo genético " +
                             guillemets(file_name_of(file)) + ".");
    }
    return read_catalogue(text.str(), file_name_of(file));
}

std::vector<Catalogue> load_catalogues(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(folder, ec)) {
        return {};
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The extension is compared exactly, so on any platform "X.TXT" is passed over.
        if (entry.is_regular_file() && entry.path().extension() == CATALOGUE_EXTENSION) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes it repeatable which faulty file is reported
    // first and how two clashing files are named.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<Catalogue, std::string>> read;
    for (const fs::path& file : files) {
        Catalogue catalogue = load_catalogue(file);
        // Compared folded, so species differing only in case clash. The file name is kept beside
        // each catalogue just for this message.
        for (const auto& [other, other_file] : read) {
            if (fold_name(other.species) == fold_name(catalogue.species)) {
                throw CatalogueError("Os catálogos genéticos " + guillemets(other_file) + " e " +
                                     guillemets(file_name_of(file)) + " são da mesma espécie, " +
                                     catalogue.species + ".");
            }
        }
        read.emplace_back(std::move(catalogue), file_name_of(file));
    }
    std::vector<Catalogue> catalogues;
    catalogues.reserve(read.size());
    for (auto& entry : read) {
        catalogues.push_back(std::move(entry.first));
    }
    // The order so far was that of the file names. This one compares the species as written, not
    // folded.
    std::sort(catalogues.begin(), catalogues.end(),
              [](const Catalogue& a, const Catalogue& b) { return a.species < b.species; });
    return catalogues;
}

// Returns a copy, so changes to it, such as an added mutation, leave the list untouched.
std::optional<Catalogue> catalogue_for(const std::vector<Catalogue>& catalogues,
                                       std::string_view species) {
    const std::string wanted = fold_name(trim(species));
    for (const Catalogue& catalogue : catalogues) {
        if (fold_name(catalogue.species) == wanted) {
            return catalogue;
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::genetics
