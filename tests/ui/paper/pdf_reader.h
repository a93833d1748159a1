#pragma once

#include <QString>
#include <filesystem>
#include <optional>

// Reads a PDF file back: its page count from the file itself, and its text
// through poppler's pdftotext when the machine has it (scripts/install-deps.sh
// installs it for the tests).
namespace plumaris::testing {

int pdf_page_count(const std::filesystem::path& file);
// The text of every page, or nothing when no text reader is installed.
std::optional<QString> pdf_text(const std::filesystem::path& file);
// pdfinfo's "Pages:", or nothing without it.
std::optional<int> pdfinfo_pages(const std::filesystem::path& file);

}  // namespace plumaris::testing
