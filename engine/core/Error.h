#pragma once
// The engine's two error types. A ProgrammingError is a broken promise inside the code (a missing
// service, an index outside a list); it ends the current engine callback and is reported once.
// An InputError is bad outside input (a file, a stored value) that the caller reports and falls
// back from; nothing already stored is lost.
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct ProgrammingError : std::logic_error {
    using std::logic_error::logic_error;
};

struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws a ProgrammingError with `message` when `condition` is false.
inline void Check(bool condition, const char* message) {
    if (!condition) throw ProgrammingError(message);
}
inline void Check(bool condition, const std::string& message) {
    if (!condition) throw ProgrammingError(message);
}
// The same with a message made only when the check fails: a check on a hot path whose message
// names a type or a value costs no text while it holds.
template <class MakeMessage>
requires std::is_invocable_r_v<std::string, MakeMessage&>
void Check(bool condition, MakeMessage&& makeMessage) {
    if (!condition) throw ProgrammingError(makeMessage());
}

// Reports an error caught at an engine callback (stderr), naming where it was caught. The
// frame goes on. The count lets tests assert that a run reported nothing.
void ReportError(const std::exception& error, const char* where);
int ReportedErrorCount();

// Runs `callback`, reporting anything it throws instead of letting it end the frame.
template <class F>
void Guarded(const char* where, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        ReportError(e, where);
    }
}

}  // namespace engine
