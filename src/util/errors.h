#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace plumaris {

// Base of the program's own errors: remembers the call stack at the point where
// the error was raised, so the log can name where it arose.
class TracedError : public std::runtime_error {
  public:
    explicit TracedError(const std::string& message);
    const std::vector<std::string>& trace() const { return trace_; }

  private:
    std::vector<std::string> trace_;
};

// A rule refused a value; the message is one complete Portuguese sentence.
class ValidationError : public TracedError {
  public:
    using TracedError::TracedError;
};

// The record an operation works on no longer exists ("Casal não encontrado."):
// deleted elsewhere, for instance while its form was open. Typing again cannot
// help, so a form ends on it rather than asking once more.
class NotFoundError : public ValidationError {
  public:
    using ValidationError::ValidationError;
};

// SQLite refused an operation; the message is SQLite's own, except for the
// constraint refusals below.
class DatabaseError : public TracedError {
  public:
    // Without a detail, the message is the detail too.
    DatabaseError(const std::string& message, int code = 0, int extended_code = 0,
                  const std::string& detail = {});
    int code() const { return code_; }
    int extended_code() const { return extended_code_; }
    // The database's own text ("database is locked"), where the message is the
    // program's sentence for the user.
    const std::string& detail() const { return detail_; }

  private:
    int code_;
    int extended_code_;
    std::string detail_;
};

// A constraint (UNIQUE, CHECK, NOT NULL, FOREIGN KEY) was violated. The message
// is a Portuguese sentence for the user, saying what they can do; `detail` keeps
// the database's own text ("UNIQUE constraint failed: birds.ring_number"), which
// names the constraint, for the log and for callers that tell constraints apart.
class IntegrityError : public DatabaseError {
  public:
    // Without a detail, the message is the detail too.
    explicit IntegrityError(const std::string& message, int code = 0, int extended_code = 0,
                            const std::string& detail = {});
    // A FOREIGN KEY refusal: the record is still referred to, or refers to one that is gone.
    bool is_foreign_key() const;
};

// The readable name of a type ("plumaris::ValidationError").
std::string type_name(const std::type_info& type);

// The current call stack, one demangled frame per line (innermost first).
std::vector<std::string> capture_stack(int skip = 0);
// The same for frames captured earlier, skipping the first `skip`.
std::vector<std::string> symbolize(void* const* frames, int count, int skip = 0);

// The type, message and trace of an error as log lines: first "Type: message",
// then the frames where it was raised, then any nested errors the same way.
std::vector<std::string> describe_exception(const std::exception_ptr& error);
std::string describe_exception_text(const std::exception_ptr& error);

}  // namespace plumaris
