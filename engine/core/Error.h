#pragma once
// The engine's two error types. A ProgrammingError is a broken promise inside the code (a missing
// service, an index outside a list); it ends the current engine callback and is reported once.
// An InputError is bad outside input (a file, a stored value) that the caller reports and falls
// back from; nothing already stored is lost.
#include <stdexcept>
#include <string>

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

}  // namespace engine
