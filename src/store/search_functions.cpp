#include "store/search_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "util/text_fold.h"

namespace plumaris::search_functions {

namespace {

constexpr int FLAGS = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

std::string_view text_of(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)))
                : std::string_view();
}

void search_fold(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = text_of(argv[0]);
    if (text_fold::is_ascii(text) &&
        std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        sqlite3_result_value(context, argv[0]);  // folded already: no copy to make
        return;
    }
    thread_local std::string folded;
    text_fold::fold_into(text, folded);
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

void delete_pattern(void* pattern) {
    delete static_cast<std::string*>(pattern);
}

// The pattern is the same for every row of a statement: folded once, kept with
// the statement.
const std::string* folded_pattern(sqlite3_context* context, sqlite3_value* pattern) {
    if (auto* kept = static_cast<const std::string*>(sqlite3_get_auxdata(context, 0))) {
        return kept;
    }
    auto* folded = new std::string(text_fold::fold(text_of(pattern)));
    sqlite3_set_auxdata(context, 0, folded, delete_pattern);
    // SQLite may have let it go at once (no room to keep it): ask again.
    if (auto* kept = static_cast<const std::string*>(sqlite3_get_auxdata(context, 0))) {
        return kept;
    }
    return nullptr;
}

void search_like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 2) {
        sqlite3_result_error(context, "search_like(pattern, text, ...) takes a text", -1);
        return;
    }
    const std::string* pattern = folded_pattern(context, argv[0]);
    if (!pattern) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // One buffer for the texts that need folding; sqlite3_strlike wants a
    // terminated string, and ignores the case of A to Z by itself.
    thread_local std::string folded;
    for (int i = 1; i < argc; ++i) {
        const std::string_view text = text_of(argv[i]);
        const char* compared = text.data() ? text.data() : "";
        if (!text_fold::is_ascii(text)) {
            text_fold::fold_into(text, folded);
            compared = folded.c_str();
        }
        if (sqlite3_strlike(pattern->c_str(), compared, 0) == 0) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

}  // namespace

void install(sqlite3* connection) {
    if (sqlite3_create_function_v2(connection, "search_fold", 1, FLAGS, nullptr, search_fold,
                                   nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(connection, "search_like", -1, FLAGS, nullptr, search_like,
                                   nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(
            std::string("Não foi possível preparar as pesquisas da base de dados: ") +
            sqlite3_errmsg(connection));
    }
}

}  // namespace plumaris::search_functions
