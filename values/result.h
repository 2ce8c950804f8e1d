// One form for "a value, or the reason there is none" below the window and flgtool, as
// LLVM's Expected: a reader that cannot read a file says why, in the words the import's
// report shows ("cut short", "not XML", "too large"), and a typed date or distance that
// cannot be a run's says why in words a command line can show. Result<> is the form of a
// step that gives nothing back: done, or the reason it failed.
//
// A failure carries two things: its kind, which code decides on (the import stops at a
// spent budget, passes over a list of something else, names a file no reader claims), and
// its words, which only people read. No code compares the words. A Result cannot be
// dropped unread ([[nodiscard]]; the build makes that an error), and TRY passes a failure
// up unchanged:
//
//     Result<Header> ReadHeader(std::string_view text);
//     Result<Runs> ReadList(std::string_view text) {
//         const Header header = TRY(ReadHeader(text));
//         ...
//     }
#pragma once

#include <string>
#include <utility>
#include <variant>

// What kind of failure it is, for the code that decides what happens next.
enum class FailureKind : unsigned char {
    Malformed,    // not what it claims to be: "not XML", "not JSON", a quote never closed
    CutShort,     // ends before what it began is complete
    TooLarge,     // past a size or count limit of its own
    NotAFormat,   // of no shape Footlog reads
    Unsupported,  // of a known form, written in a way Footlog cannot read: encrypted, another packing
    OtherList,    // a well-formed list of something other than activities
    NoActivity,   // read, and holds no activity
    Refused,      // a value outside what a run may be (a date, a distance, a time)
    BudgetSpent,  // the import's work budget is spent: the import stops here
    Cancelled,    // the user asked the work to stop
    System,       // the system refused: no such file, no room, not a regular file
    NoMemory,     // memory ran out
    TooManyRuns,  // more runs read than every database the import could write can hold: it stops here
};

// Why there is no value: its kind, and the words a report or a box shows.
struct Failure {
    FailureKind kind;
    std::string reason;
};

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    const T& operator*() const& { return std::get<0>(state_); }
    T& operator*() & { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    // The value moved out, for TRY.
    T TakeValue() && { return std::get<0>(std::move(state_)); }

    // Only on a failed Result.
    const Failure& Error() const& { return std::get<1>(state_); }
    Failure&& Error() && { return std::get<1>(std::move(state_)); }
    FailureKind Kind() const { return std::get<1>(state_).kind; }
    // The failure's words; empty when there is a value.
    std::string Reason() const { return state_.index() == 1 ? std::get<1>(state_).reason : std::string(); }
    // True when this failed with the given kind.
    bool FailedWith(FailureKind kind) const {
        return state_.index() == 1 && std::get<1>(state_).kind == kind;
    }

private:
    std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    explicit operator bool() const { return !failed_; }
    void TakeValue() && {}

    const Failure& Error() const& { return failure_; }
    Failure&& Error() && { return std::move(failure_); }
    FailureKind Kind() const { return failure_.kind; }
    std::string Reason() const { return failed_ ? failure_.reason : std::string(); }
    bool FailedWith(FailureKind kind) const { return failed_ && failure_.kind == kind; }

private:
    bool failed_ = false;
    Failure failure_{FailureKind::Malformed, {}};
};

// Evaluates a Result; on failure returns that failure from the enclosing function (which
// returns a Result of any type), else yields the value (nothing for a Result<>). A GNU
// statement expression, as GCC and Clang both take: a value-yielding TRY needs one.
#define TRY(expression)                                                     \
    ({                                                                      \
        auto try_result_ = (expression);                                    \
        if (!try_result_) return ::Failure(std::move(try_result_).Error()); \
        std::move(try_result_).TakeValue();                                 \
    })
