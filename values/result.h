// One form for "a value, or the reason there is none" below the window and flgtool, as
// LLVM's Expected: a reader that cannot read a file says why, in the words the import's
// report shows ("cut short", "not XML", "too large"), and a typed date or distance that
// cannot be a run's says why in words a command line can show. Result<> is the form of a
// step that gives nothing back: done, or the reason it failed.
#pragma once

#include <string>
#include <utility>
#include <variant>

// The reason a reader failed, to build a failed Result from.
struct Failure {
    std::string reason;
};

template <typename T = void>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure.reason)) {}

    explicit operator bool() const { return state_.index() == 0; }
    const T& operator*() const& { return std::get<0>(state_); }
    T& operator*() & { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &std::get<0>(state_); }
    // Empty when there is a value.
    std::string Reason() const { return state_.index() == 1 ? std::get<1>(state_) : std::string(); }

private:
    std::variant<T, std::string> state_;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

    explicit operator bool() const { return !failed_; }
    std::string Reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};
