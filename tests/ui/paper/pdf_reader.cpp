/*
 * Reads a PDF in two independent ways, so that one can check the other: by scanning the raw bytes
 * for page objects, and by running poppler's command-line tools. Both tools go through one helper
 * that returns their standard output or nothing, and callers have to handle the empty case.
 */
#include "ui/paper/pdf_reader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace plumaris::testing {

namespace {

std::optional<QString> run(const QString& program, const QStringList& arguments) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(found, arguments);
    // A program that fails to start, runs longer than 30 seconds or ends with an error code gives
    // the same empty result as one that is not installed.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString native(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

}  // namespace

int pdf_page_count(const std::filesystem::path& file) {
    QFile pdf(native(file));
    if (!pdf.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Every page object says "/Type /Page"; the page tree says "/Type /Pages".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into one character, so compressed streams cannot break the
    // conversion. Page objects are found only where the file stores them uncompressed.
    return static_cast<int>(QString::fromLatin1(pdf.readAll()).count(page));
}

std::optional<QString> pdf_text(const std::filesystem::path& file) {
    // The last "-" sends the text to standard output, which is what run() returns.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                             native(file), QStringLiteral("-")});
}

std::optional<int> pdfinfo_pages(const std::filesystem::path& file) {
    const auto info = run(QStringLiteral("pdfinfo"), {native(file)});
    if (!info) {
        return std::nullopt;
    }
    static const QRegularExpression pages(QStringLiteral("Pages:\\s*(\\d+)"));
    const auto match = pages.match(*info);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
}

}  // namespace plumaris::testing
