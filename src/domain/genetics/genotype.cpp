/*
 * Maps register sex codes to Sex, and the status and factor enums to their Portuguese wording; the
 * returned views point at string literals, so a caller may keep them without copying.
 */
#include "domain/genetics/genotype.h"

namespace plumaris::genetics {

Sex sex_from_code(std::string_view code) {
    if (code == "M") {
        return Sex::male;
    }
    if (code == "F") {
        return Sex::female;
    }
    return Sex::unknown;
}

std::string_view status_text(Status status) {
    switch (status) {
        case Status::visual:
            return "visual";
        case Status::carrier:
            return "portador";
        case Status::possible_carrier:
            return "possível portador";
    }
    return {};
}

std::string_view factor_text(Factor factor) {
    return factor == Factor::single ? "factor simples" : "factor duplo";
}

}  // namespace plumaris::genetics
