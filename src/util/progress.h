#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

// A long operation (the validation of an archive, a restore) run away from the
// interface: it tells how far it got, and it stops when the user asks it to.
namespace plumaris {

// The user asked the operation to stop; whatever it had begun is undone before
// this reaches the caller.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("Operação cancelada.") {}
};

// Shared between the thread that runs the operation and the one that shows it.
// The operation calls step() between its parts and check() inside long ones;
// both raise Cancelled once cancel() was called.
class Progress {
  public:
    // Told the share done (0 to 1) and what is being done, on the operation's thread.
    using Listener = std::function<void(double done, const std::string& stage)>;

    Progress() = default;
    explicit Progress(Listener listener) : listener_(std::move(listener)) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // From any thread. Once the operation has passed the point where it could
    // still leave everything as it was, a cancel is no longer taken.
    void cancel() { cancelled_ = cancellable_.load(); }
    bool cancelled() const { return cancelled_; }
    bool cancellable() const { return cancellable_; }
    // The operation's side: from here on it runs to its end.
    void forbid_cancel() const { cancellable_ = false; }

    // Raises Cancelled when the user asked to stop.
    void check() const {
        if (cancelled_) {
            throw Cancelled();
        }
    }
    // Reports the share done and the stage, then checks.
    void step(double done, const std::string& stage) const {
        check();
        if (listener_) {
            listener_(done, stage);
        }
    }

  private:
    Listener listener_;
    std::atomic<bool> cancelled_{false};
    mutable std::atomic<bool> cancellable_{true};
};

// The part of a whole that a sub-step covers: `from` to `to` of the whole, so a
// step can report its own 0 to 1 without knowing where it lies.
class ProgressSpan {
  public:
    ProgressSpan() = default;
    ProgressSpan(const Progress* progress, double from, double to)
        : progress_(progress), from_(from), to_(to) {}
    void step(double done, const std::string& stage) const {
        if (progress_) {
            progress_->step(from_ + (to_ - from_) * done, stage);
        }
    }
    void check() const {
        if (progress_) {
            progress_->check();
        }
    }
    const Progress* progress() const { return progress_; }
    void forbid_cancel() const {
        if (progress_) {
            progress_->forbid_cancel();
        }
    }
    // The share `from` to `to` of this span.
    ProgressSpan part(double from, double to) const {
        return {progress_, from_ + (to_ - from_) * from, from_ + (to_ - from_) * to};
    }

  private:
    const Progress* progress_ = nullptr;
    double from_ = 0;
    double to_ = 1;
};

}  // namespace plumaris
