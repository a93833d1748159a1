/*
 * Reads amounts as users type them into doubles rounded to whole cents. The text loses euro signs
 * and white space and has its commas turned into points; it must then match a strict pattern
 * before it is converted, rounded and held against MAX_AMOUNT. The order matters: the conversion
 * counts on non-empty text that the pattern accepted, and the bound applies to the rounded amount.
 * Empty text means "no amount" to read_typed_amount but is an error to read_amount.
 */
#include "domain/finance/finance_amount.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "util/errors.h"
#include "util/utf8.h"
#include "util/validation.h"

namespace plumaris::finance {

namespace {

constexpr const char* INVALID_AMOUNT = "Valor inválido.";
constexpr std::string_view EURO = "\xE2\x82\xAC";

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Optional sign, digits with at most one point (at least one digit in all),
// optional exponent where allowed; nothing else.
bool is_decimal_number(const std::string& text, Exponent exponent) {
    // Needed before std::from_chars, which would also take "inf" and "nan". "5." and ".5" pass,
    // "." and "1e" do not; where no exponent is allowed, the "e" stays unread and fails the final
    // length test.
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < n && is_digit(text[i])) {
        ++i, ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) {
            ++i, ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (exponent == Exponent::allowed && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < n && is_digit(text[i])) {
            ++i, ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return false;
        }
    }
    return i == n;
}

// "1 234,50 €" becomes "1234.50". A point is kept as it is, so "1.234,50" becomes "1.234.50",
// which is refused later for its second point.
std::string without_separators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, EURO.size(), EURO) == 0) {
            i += EURO.size();
        } else if (const std::size_t space = utf8::white_space_at(text, i); space > 0) {
            i += space;
        } else {
            out += text[i] == ',' ? '.' : text[i];
            ++i;
        }
    }
    return out;
}

// The power of ten of the number's leading digit, to tell an overflow (a number
// too large to hold) from an underflow (one too small, which is zero).
long leading_power(const std::string& text) {
    // "123.4" gives 2, "0.05" gives -2 and "1e400" gives 400. Only the sign of the result is used,
    // so ±100000 can stand for an exponent too long to read.
    const auto exponent_at = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponent_at);
    long exponent = 0;
    if (exponent_at != std::string::npos) {
        const char* first = text.data() + exponent_at + 1;
        // std::from_chars accepts a minus sign but no plus.
        first += *first == '+' ? 1 : 0;
        if (std::from_chars(first, text.data() + text.size(), exponent).ec != std::errc()) {
            return exponent_at < text.size() && text[exponent_at + 1] == '-' ? -100000 : 100000;
        }
    }
    const auto point = mantissa.find('.');
    const auto integer_end = point == std::string::npos ? mantissa.size() : point;
    const auto leading = mantissa.find_first_of("123456789");
    if (leading == std::string::npos) {
        return -100000;  // all zeros
    }
    const long position = leading < integer_end ? static_cast<long>(integer_end - leading) - 1
                                                : -static_cast<long>(leading - integer_end);
    return position + exponent;
}

// Reads the number regardless of the process locale (the interface may set one
// whose decimal mark is a comma).
std::optional<double> parse_number(const std::string& text) {
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    double number = 0.0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), number);
    if (ec == std::errc::result_out_of_range) {
        // Too large to hold is no finite number, hence unreadable; too small
        // to hold is zero.
        if (leading_power(text) > 0) {
            // "1e400" ends here as unreadable, while "1e-400" has a negative power and becomes
            // zero.
            return std::nullopt;
        }
        return 0.0;
    }
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

// Rounds halves away from zero on the decimal digits, not on the binary value: 1.005 is stored
// slightly below itself, yet gives "1.005", whose third decimal 5 makes it 1.01.
double round_to_cents(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    // The shortest decimal form that reads back as the value: the digits as typed.
    char buffer[512];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string digits(buffer, written.ptr);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);

    const bool round_up = fraction.size() > 2 && fraction[2] >= '5';
    // Whole part and two decimals form one digit string, padded with zeros: 2.5 becomes "250".
    std::string cents = whole + (fraction + "00").substr(0, 2);
    if (round_up) {
        std::size_t i = cents.size();
        // Carries through trailing nines: 9.995 gives "999", then "000", and with the inserted 1
        // "1000", hence 10.00.
        while (i > 0 && cents[i - 1] == '9') {
            cents[--i] = '0';
        }
        if (i == 0) {
            cents.insert(cents.begin(), '1');
        } else {
            ++cents[i - 1];
        }
    }
    const std::string text =
        cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    // The digits were taken without the sign. It is put back except on zero, so -0.004 gives 0 and
    // not -0.
    return value < 0 && rounded != 0.0 ? -rounded : rounded;
}

double within_bound(double amount, const std::string& too_large_message) {
    // Negated so that NaN, for which every comparison is false, is refused as well; a plain
    // "greater than" would let it through.
    if (!(std::fabs(amount) <= MAX_AMOUNT)) {
        throw ValidationError(too_large_message);
    }
    return amount;
}

std::optional<double> read_typed_amount(const std::string& value, Exponent exponent,
                                        const AmountMessages& messages) {
    const std::string text = without_separators(value);
    if (text.empty()) {
        return std::nullopt;
    }
    if (!is_decimal_number(text, exponent)) {
        throw ValidationError(messages.invalid);
    }
    const auto number = parse_number(text);
    if (!number) {
        throw ValidationError(messages.invalid);
    }
    return within_bound(round_to_cents(*number), messages.too_large);
}

double read_amount(const std::string& value) {
    const auto amount = read_typed_amount(
        validation::clean_text(value), Exponent::allowed,
        {INVALID_AMOUNT, std::string("O valor não pode passar de ") + MAX_AMOUNT_TEXT + "."});
    if (!amount) {
        throw ValidationError(INVALID_AMOUNT);
    }
    return *amount;
}

}  // namespace plumaris::finance
