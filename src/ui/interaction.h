#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// Every modal interaction of the program goes through one Interaction: message
// boxes, the yes/no question, the one-line prompt, the file choosers and running
// a form dialog. Production uses QtInteraction; tests use a scripted fake that
// records what was shown and returns queued answers.
//
// Screens reach it through their constructor (never through a global); the
// feedback functions (feedback.h) add the title prefixes on top of it.
namespace plumaris::ui {

enum class BoxKind { Information, Warning, Error };

// The icon of the yes/no question; Default leaves the box's own icon.
enum class BoxIcon { Default, Information, Warning, Error, Question };

// The button Return presses in a yes/no question. A question whose yes destroys
// data defaults to no, so a stray Return never deletes.
enum class DefaultAnswer { Yes, No };

// The answer to a question that offers "Cancelar" beside "Sim" and "Não".
enum class Reply { Yes, No, Cancel };

// One entry of a chooser's file-type list, e.g. {"Backup ZIP", "*.zip"}.
struct FileType {
    QString label;
    QString pattern;
};

struct FileChooserOptions {
    QString title;
    QString initial_dir;        // empty: the folder last chosen from, else the documents folder
    QString initial_file;       // the proposed name (save choosers)
    QString default_extension;  // ".csv": added to a typed name without one (save choosers)
    QList<FileType> file_types;
};

class Interaction {
  public:
    virtual ~Interaction() = default;

    virtual void show_message(BoxKind kind, const QString& title, const QString& text,
                              QWidget* parent) = 0;
    // True for yes.
    virtual bool ask_yes_no(const QString& title, const QString& text, BoxIcon icon,
                            QWidget* parent, DefaultAnswer default_answer) = 0;
    // Sim, Não or Cancelar; Return answers yes, Escape and the box's close button cancel.
    virtual Reply ask_yes_no_cancel(const QString& title, const QString& text, BoxIcon icon,
                                    QWidget* parent) = 0;
    // The text typed, or nothing when cancelled.
    virtual std::optional<QString> ask_text(const QString& title, const QString& prompt,
                                            const QString& initial, QWidget* parent) = 0;
    // An existing file, or nothing when cancelled.
    virtual std::optional<QString> choose_open_file(const FileChooserOptions& options,
                                                    QWidget* parent) = 0;
    // A target file, or nothing when cancelled.
    virtual std::optional<QString> choose_save_file(const FileChooserOptions& options,
                                                    QWidget* parent) = 0;
    // Runs a modal dialog to its end and returns its result code (QDialog::Accepted…).
    virtual int run_dialog(QDialog& dialog) = 0;
};

}  // namespace plumaris::ui
